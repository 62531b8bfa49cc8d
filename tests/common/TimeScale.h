#pragma once
// Waits in tests that drive a real program from outside, stretched in builds that run several times
// slower (the sanitizers): the program is not wrong for being slow there.
#ifndef TAMBLOR_TIME_SCALE
#define TAMBLOR_TIME_SCALE 1
#endif

namespace testutil {

constexpr int kTimeScale = TAMBLOR_TIME_SCALE;
constexpr int Scaled(int ms) { return ms * kTimeScale; }

}  // namespace testutil

#pragma once
// Widgets that stand in for a system window of a known class ("OpusApp", "_WwF", "_WwG") carry that
// class name in this dynamic property; code that looks windows up by class reads it before the C++
// class name.
namespace vcl {

constexpr char kWindowClassProperty[] = "windowClass";

}  // namespace vcl

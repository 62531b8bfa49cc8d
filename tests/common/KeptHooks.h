#pragma once
// The application's hooks as a test found them, put back when it ends: a test that registers doubles
// must not take away what a module made once per process (the menu look) from the tests after it.
#include "host/ZuAppU.h"

namespace testutil {

class KeptHooks {
public:
    KeptHooks() : kept_(ZuApp()->Hooks) {}
    ~KeptHooks() { ZuApp()->Hooks = kept_; }
    KeptHooks(const KeptHooks&) = delete;
    KeptHooks& operator=(const KeptHooks&) = delete;

private:
    TZuFormHooks kept_;
};

}  // namespace testutil

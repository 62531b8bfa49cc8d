#pragma once
// Switches Word's screen updating off for the guard's life and always on again.
#include "platform/word/Application.h"
#include "platform/word/OleError.h"

class TWordScreenUpdatingOff {
public:
    explicit TWordScreenUpdatingOff(word::Application& App) : app_(App) { app_.setScreenUpdating(false); }
    ~TWordScreenUpdatingOff()
    {
        try {
            app_.setScreenUpdating(true);
        } catch (const word::OleError&) {
            // A destructor must not throw; Word then stays as the failure left it.
        }
    }
    TWordScreenUpdatingOff(const TWordScreenUpdatingOff&) = delete;
    TWordScreenUpdatingOff& operator=(const TWordScreenUpdatingOff&) = delete;

private:
    word::Application& app_;
};

#pragma once
// The add-in module's Save-As guard: its handler of Word's before-save event, which refuses Word's Save
// As on a project's working document. The Word editor lifts it while it saves the working document
// under the project's working file name. The add-in module implements this interface next to
// IZuAddInHost; the editor finds it there.
class IZuSaveAsGuard {
public:
    virtual ~IZuSaveAsGuard() = default;
    // Attaches (On) or detaches the before-save handler.
    virtual void SetSaveAsGuard(bool On) = 0;
};

// Detaches the guard for the lifter's life and always attaches it again.
class TZuSaveAsGuardLifted {
public:
    explicit TZuSaveAsGuardLifted(IZuSaveAsGuard& Guard) : guard_(Guard) { guard_.SetSaveAsGuard(false); }
    ~TZuSaveAsGuardLifted() { guard_.SetSaveAsGuard(true); }
    TZuSaveAsGuardLifted(const TZuSaveAsGuardLifted&) = delete;
    TZuSaveAsGuardLifted& operator=(const TZuSaveAsGuardLifted&) = delete;

private:
    IZuSaveAsGuard& guard_;
};

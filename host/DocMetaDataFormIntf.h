#pragma once
// The document properties form of a Word window (the right pane), as the application controller uses it.

class IDocMetaDataForm {
public:
    virtual ~IDocMetaDataForm() = default;

    // Shows the compile-options section (also for a document that hides it) with a balloon hint on it.
    virtual void ShowCompileOptionsHint() = 0;
};

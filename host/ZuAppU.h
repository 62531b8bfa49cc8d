#pragma once
// The application controller: one process-wide object, reached through ZuApp(), that gives every
// part the shared services of the running add-in.
#include <QString>

#include <functional>

class TZuApp {
public:
    // The host Word application's version text ("14.0"); the add-in module connects it when Word
    // connects. Without it the version is unknown and reads as -1.
    void SetWordVersionSource(std::function<QString()> Source);

    // Word's native document extension for the host version: ".docx" from version 12 on, else ".doc".
    QString DefaultDocExt(bool WithDot) const;
    // The template extension: "dotx" from version 12 on, else "dot"; with a leading "." when asked.
    QString DefaultTemplateExt(bool WithDot) const;

private:
    bool IsWord2007OrLater() const;
    std::function<QString()> wordVersion_;
};

// The single instance, created on first call and never freed.
TZuApp* ZuApp();

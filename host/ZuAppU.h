#pragma once
// The application controller: one process-wide object, reached through ZuApp(), that gives every
// part the shared services of the running add-in.
#include "platform/vcl/DateTime.h"

#include <QString>

#include <functional>
#include <memory>

class TZuUserData;

class TZuApp {
public:
    TZuApp();
    ~TZuApp();

    // The host Word application's version text ("14.0"); the add-in module connects it when Word
    // connects. Without it the version is unknown and reads as -1.
    void SetWordVersionSource(std::function<QString()> Source);

    // Word's native document extension for the host version: ".docx" from version 12 on, else ".doc".
    QString DefaultDocExt(bool WithDot) const;
    // The template extension: "dotx" from version 12 on, else "dot"; with a leading "." when asked.
    QString DefaultTemplateExt(bool WithDot) const;

    // The user's own folder of the add-in ("Vellicor" under the application data, made when missing)
    // and the per-user options database in it.
    QString UserDataDir() const;
    QString UserOptionsFile() const;
    // The per-user data over UserOptionsFile, made on first request and kept.
    TZuUserData& UserData();

    // The product web site.
    QString GetWebsiteUrl() const;

    // Date-times in stored data (the backup archive's revision index), in US English whatever the
    // user's locale: "3/5/2024 2:10:42 PM", the time left out at exactly midnight. Parsing gives 0
    // for text that does not read as such a date-time.
    QString FormatDateTime(TDateTime DateTime) const;
    TDateTime ParseDateTime(const QString& Text) const;

private:
    bool IsWord2007OrLater() const;
    std::function<QString()> wordVersion_;
    std::unique_ptr<TZuUserData> userData_;
};

// The single instance, created on first call and never freed.
TZuApp* ZuApp();

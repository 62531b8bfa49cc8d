#pragma once
// The application controller: one process-wide object, reached through ZuApp(), that gives every
// part the shared services of the running add-in.
#include "model/ZuDocU.h"
#include "platform/vcl/DateTime.h"

#include <QString>

#include <functional>
#include <memory>

class TZuProject;
class TZuProjectList;
class TZuProjectOperator;
class TZuUserData;

// What the controller needs of the compile form: compile Docs, in order, into OutputDoc.
class IZuDocCompiler {
public:
    virtual ~IZuDocCompiler() = default;
    virtual bool Execute(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                         TZuCompileOptions Options, bool ShowUI) = 0;
};

// What the controller needs of a window's tab strip.
class IZuTabStrip {
public:
    virtual ~IZuTabStrip() = default;
    virtual bool ActivateDocTab(TZuDoc* Doc) = 0;   // false when no document tab shows Doc
    virtual bool OpenDocTab(TZuDoc* Doc) = 0;
};

// What the controller needs of the add-in module, which connects itself when Word connects.
// Without it no Word runs: the version is unknown, and there are no windows and open projects.
class IZuAddInHost {
public:
    virtual ~IZuAddInHost() = default;
    virtual QString WordVersion() = 0;                         // Word's Version text, "14.0"
    virtual bool GetOpenProjects(TZuProjectList& List) = 0;    // appends; true when List is not empty
    virtual IZuTabStrip* ActiveTabsForm() = 0;                 // nil without a tab strip
};

class TZuApp {
public:
    TZuApp();
    ~TZuApp();

    const QString ProductTitle;

    void SetAddInHost(IZuAddInHost* Host) { host_ = Host; }
    // The compile form is made by Create on first use and kept.
    void SetNativeDocCompilerFactory(std::function<std::unique_ptr<IZuDocCompiler>()> Create);

    // --- services made on first use and kept ---
    TZuProjectOperator* ProjectOperator();
    // The per-user data over UserOptionsFile.
    TZuUserData& UserData();
    // Throws vcl::Exception when no compile form can be made.
    IZuDocCompiler* NativeDocCompiler();

    // --- folders, files and addresses ---
    // The user's own folder of the add-in ("Vellicor" under the application data, made when missing)
    // and the per-user options database in it.
    QString UserDataDir() const;
    QString UserOptionsFile() const;
    QString GetWebsiteUrl() const;

    // --- windows and open projects ---
    IZuTabStrip* ActiveTabsForm();
    bool GetOpenProjects(TZuProjectList& List);

    // --- versions and extensions ---
    // Word's native document extension for the host version: ".docx" from version 12 on, else ".doc".
    QString DefaultDocExt(bool WithDot) const;
    // The template extension: "dotx" from version 12 on, else "dot"; with a leading "." when asked.
    QString DefaultTemplateExt(bool WithDot) const;
    bool IsDefaultDocExt(const QString& Ext) const;

    // --- dates in stored data ---
    // Date-times in stored data (the backup archive's revision index), in US English whatever the
    // user's locale: "3/5/2024 2:10:42 PM", the time left out at exactly midnight. Parsing gives 0
    // for text that does not read as such a date-time.
    QString FormatDateTime(TDateTime DateTime) const;
    TDateTime ParseDateTime(const QString& Text) const;

    // --- user interface ---
    // The busy cursor does not nest: every EndBusy restores the default cursor.
    void BeginBusy();
    void EndBusy();
    // Desktop alerts shown for 5 s, headed by Title or, when it is empty, the product title.
    void ShowInfoAlert(const QString& Message, const QString& Title = {});
    void ShowWarningAlert(const QString& Message, const QString& Title = {});
    void ShowErrorAlert(const QString& Message, const QString& Title = {});

private:
    bool IsWord2007OrLater() const;
    void ShowAlert(int Kind, const QString& Message, const QString& Title);

    IZuAddInHost* host_ = nullptr;
    std::unique_ptr<TZuProjectOperator> projectOperator_;
    std::unique_ptr<TZuUserData> userData_;
    std::unique_ptr<IZuDocCompiler> nativeDocCompiler_;
    std::function<std::unique_ptr<IZuDocCompiler>()> createDocCompiler_;
};

// The single instance, created on first call and never freed.
TZuApp* ZuApp();

// Shows the busy cursor for the guard's life.
class TZuBusyCursor {
public:
    TZuBusyCursor() { ZuApp()->BeginBusy(); }
    ~TZuBusyCursor() { ZuApp()->EndBusy(); }
    TZuBusyCursor(const TZuBusyCursor&) = delete;
    TZuBusyCursor& operator=(const TZuBusyCursor&) = delete;
};

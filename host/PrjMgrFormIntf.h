#pragma once
// The project manager form of a Word window, as the application controller and the global module
// use it: the form owns the window's open project and its database connection.
#include "platform/vcl/Exception.h"

#include <QString>

class IZuProjectObserver;
class TZuProject;

class IPrjMgrForm {
public:
    virtual ~IPrjMgrForm() = default;

    // Opens the project file in this form. Reloading replaces the open project in place after its
    // database was closed (a revert); otherwise the open project is closed first. False when the file
    // did not open (the form has reported why where it had a reason to); a file that is no readable
    // project raises vcl::Exception with the message.
    virtual bool OpenProject(const QString& FileName, bool Reloading) = 0;
    // Creates a project file of that name and opens it; false when that failed.
    virtual bool NewProject(const QString& FileName) = 0;
    // The form's own observer, told last when a project closes.
    virtual IZuProjectObserver* GetObserver() = 0;
    // The open project, or nullptr.
    virtual TZuProject* GetProject() = 0;

    // --- the search box above the project tree (a form without one does nothing) ---
    virtual void FocusSearchBox() {}
    // Replace puts Text in place of the box's text (else it is appended); SelectAll selects it.
    virtual void SetSearchText(const QString& /*Text*/, bool /*Replace*/, bool /*SelectAll*/) {}
    virtual QString GetSearchText() { return {}; }
    // Runs the current search again (after the text it found was changed).
    virtual void SearchAgain() {}
    // Replaces the search text (caret at the end) and searches for it.
    void SetSearchText(const QString& Text) { SetSearchText(Text, true, false); }
};

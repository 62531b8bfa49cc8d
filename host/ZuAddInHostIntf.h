#pragma once
// What the application controller needs of the add-in module, which connects itself when Word
// connects. Without it no Word runs: the version is unknown, and there are no windows, panes and
// open projects. "Active" is the Word window whose document Word reports as active.
#include <QString>

class IDocMetaDataForm;
class IMSWordEventObserver;
class IPrjMgrPane;
class IZuProjectObserver;
class IZuTabStrip;
class QWidget;
class TZuProject;
class TZuProjectList;

namespace word {
class Application;
}

class IZuAddInHost {
public:
    virtual ~IZuAddInHost() = default;

    virtual word::Application* WordApp() = 0;
    virtual QString WordVersion() = 0;  // Word's Version text, "14.0"

    // --- the active window's panes and forms (nullptr without one) ---
    virtual IPrjMgrPane* GetPrjMgrPaneIntf() = 0;
    virtual IZuProjectObserver* GetPrjMgrObserver() = 0;  // the project manager pane's observer
    virtual IZuTabStrip* ActiveTabsForm() = 0;
    virtual IDocMetaDataForm* ActiveDocMetaDataForm() = 0;
    // The Word top-level window of the active window: owner of shell dialogs and mails.
    virtual QWidget* GetWordFrameHandle() = 0;
    // Shows the tab strip and the document properties pane of a window that opened a project.
    virtual void ShowProjectPanes() = 0;
    virtual void ShowDocMetaDataPane() = 0;

    // --- projects open in any window ---
    // Activates the window holding the project file; false when none holds it.
    virtual bool ActivateProjectWindow(const QString& FileName) = 0;
    virtual TZuProject* FindOpenProject(const QString& FileName) = 0;
    virtual bool GetOpenProjects(TZuProjectList& List) = 0;  // appends; true when List is not empty

    // --- Word's active document ---
    virtual bool HasActiveDocument() = 0;       // Word has an accessible active document
    virtual bool ActiveDocumentIsOnDisk() = 0;  // and its full name names an existing file

    // --- what the project views ask of the module (a module without windows does nothing) ---
    // Lays the active window's editor cover over Word's document area, or takes it away.
    virtual void SetEditorCovered(bool /*Cover*/) {}
    // Show and activate one pane of the active window, or ask every pane to show.
    virtual void ShowPrjMgrPane() {}
    virtual void ShowTabsPane() {}
    virtual void ShowAllTaskPanes() {}
    // Hides the document properties pane when it is the active one, else shows it.
    virtual void ToggleDocMetaDataPane() {}
    // Closes the Word document of that full name without saving, when Word has it open.
    virtual void CloseWordDocument(const QString& /*FullName*/) {}
    // Word-event observers, told in registration order; nil and duplicates are ignored.
    virtual void AddWordEventObserver(IMSWordEventObserver* /*Observer*/) {}
    virtual void RemoveWordEventObserver(IMSWordEventObserver* /*Observer*/) {}
};

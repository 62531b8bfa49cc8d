#pragma once
// The project manager pane of a Word window (the left pane), as the rest of the add-in reaches it:
// it shows either the welcome page or the window's project manager form.
#include <QString>

class IPrjMgrForm;
class QWidget;
class TZuProject;

class IPrjMgrPane {
public:
    virtual ~IPrjMgrPane() = default;

    // The pane's project manager form, created (without owner) when missing.
    virtual IPrjMgrForm* GetPrjMgrForm() = 0;
    // True when this pane is the active Word window's project manager pane.
    virtual bool IsActivePane() = 0;
    // Adds the project manager form to the project's observers and creates the editor cover when missing.
    virtual void AttachProject(TZuProject* Project) = 0;
    // Hides the welcome page and shows the project manager form in the pane.
    virtual void ShowPrjMgr() = 0;
    // Hides the project manager form and shows the welcome page; Update repaints it at once, Refresh
    // reloads its start page.
    virtual void ShowWelcome(bool Update, bool Refresh) = 0;
    virtual void SetCaption(const QString& Text) = 0;

    // The cover laid over Word's document area, on which tab windows are placed (made when missing);
    // nullptr when the pane has none.
    virtual QWidget* GetEditorCover() { return nullptr; }
    // Fits the cover to Word's document area again, later (posted).
    virtual void RefitEditorCover() {}
};

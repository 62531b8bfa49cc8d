#pragma once
// The base of every window shown in a tab of the tab strip: how such a window is created and placed,
// and the operations through which the tab strip and the document tab drive it.
//
// Creation runs in two phases, because a constructor cannot reach a subclass's virtual Init:
//
//     auto* w = TfrmTabWindowBase::Create<TfrmTabWindowCorkboard>(sheet, cover, project, -1, doc, 0);
//
// makes the window hidden, places it over the whole of the parent, lets the owner free it, and runs
// the subclass's Init before it returns. Every subclass carries Q_OBJECT: its class name is the name
// saved with a tab (TZuTabInfo::TabTypeName) and looked up by the tab window registry.
#include "platform/vcl/Exception.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class IDocsDb;
class IZuTabStrip;
class TZuDoc;
class TZuProject;

// The kinds of tab window other parts look for by type.
enum TZuTabType : uint8_t {
    ttNone = 0,
    ttWordEditor = 1,
    ttMultiColOutline = 2,
    ttCorkboard = 3,
};

class TfrmTabWindowBase : public QWidget {
    Q_OBJECT
public:
    // Owner frees the window when it goes (nullptr: only the parent does); AParent is the control it
    // is placed on and must not be nullptr. TabId is the saved tab whose settings the window restores
    // (-1 for a new tab); Mode is the opener's value for the subclass. Throws vcl::Exception for a nil
    // AParent before anything is created; an exception from Init frees the window and goes on.
    template <class T>
    static T* Create(QObject* Owner, QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode)
    {
        RequireParent(AParent);
        std::unique_ptr<T> window(new T());
        window->Place(Owner, AParent);
        window->Init(AParent, Project, TabId, Doc, Mode);
        return window.release();
    }

    ~TfrmTabWindowBase() override;

    // --- the operations a subclass overrides ---
    // Makes the window visible; false when it could not be activated.
    virtual bool Activate();
    // Hides the window.
    virtual void Deactivate();
    // The tab's icon in the application's image list; -1 for none.
    virtual int GetImageIndex();
    virtual TZuTabType GetTabType();
    // Leaves Caption as the caller passed it (empty).
    virtual void GetCaption(QString& Caption);
    virtual void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode);
    // A subclass writes its state into the tab settings of the saved tab TabId.
    virtual void SaveSettings(IDocsDb* Db, int32_t TabId);
    // The window is shown on the cover over Word's document area.
    virtual bool CoversWordEditor();
    virtual bool AcceptsDoc(TZuDoc* Doc);
    virtual bool IsOfType(TZuTabType Type);
    // The tab is saved with the project and restored when it is next loaded.
    virtual bool IsPersistent();

    // The class name saved with the tab.
    QString ClassName() const;

    // Covers (or uncovers) Word's document area; nothing without an add-in host.
    static void SetEditorCovered(bool Cover);

    // When the active tab strip holds a tab for this window, its caption (or image) is set from
    // GetCaption (or GetImageIndex); nothing happens otherwise.
    void UpdateTabCaption();
    void UpdateTabImage();

protected:
    TfrmTabWindowBase();

    // How a window that lies over Word's editor becomes active: shown by the base Activate (its
    // result), the editor covered, and in front of the other windows on the cover.
    bool ActivateOverEditor();

    // The document whose id a restored tab saved under Setting; none for a new tab (TabId -1),
    // without a project, and for a value that is no number, -1 or an id no longer below the root.
    static TZuDoc* SavedTabDoc(TZuProject* Project, int32_t TabId, const QString& Setting);
    // Where a tab over a branch starts: the saved document, else Doc, else the project's current
    // document, else the project root (Doc itself without a project).
    static TZuDoc* InitialTabRoot(TZuProject* Project, int32_t TabId, const QString& Setting, TZuDoc* Doc);

    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    static void RequireParent(const QWidget* AParent);
    // Hidden, on AParent's whole client area, freed with Owner.
    void Place(QObject* Owner, QWidget* AParent);
    void FitToParent();
    // The active tab strip when it holds a tab for this window (Index its index), else nullptr.
    IZuTabStrip* StripHoldingTab(int& Index);

    QWidget* watchedParent_ = nullptr;
};

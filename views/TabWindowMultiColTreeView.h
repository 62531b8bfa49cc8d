#pragma once
// The tab window of a multi-column outline of one branch of the project. It serves as a tab of its
// own (saved and restored with the project) and as the inner view of a document tab that shows a
// folder. It passes the project's notices on to its outline, remembers the outline's root per tab
// and shows a one-line hint above an empty branch.
#include "host/TabWindowBaseForm.h"
#include "model/ZuProjectU.h"

class QFrame;
class QLabel;
class TfrmMultiColPrjTreeView;

class TfrmTabWindowMultiColTreeView : public TfrmTabWindowBase, public IZuProjectObserver {
    Q_OBJECT
public:
    static constexpr int ImageIndex = 55;

    TfrmTabWindowMultiColTreeView();
    ~TfrmTabWindowMultiColTreeView() override;

    QFrame* pnlHint;
    QLabel* lblIcon;
    QLabel* lblHint;
    QWidget* pnlMain;
    TfrmMultiColPrjTreeView* Outline() const { return FOutline; }

    // --- tab window ---
    // The root: the saved "MultiColTreeViewRootDoc" of a restored tab, else Doc, else the project's
    // current document, else the project's root.
    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override;
    bool Activate() override;
    void Deactivate() override;
    void SetFocus();
    int GetImageIndex() override { return ImageIndex; }
    TZuTabType GetTabType() override { return ttMultiColOutline; }
    void GetCaption(QString& Caption) override;
    void SaveSettings(IDocsDb* Db, int32_t TabId) override;
    bool CoversWordEditor() override { return true; }
    bool AcceptsDoc(TZuDoc*) override { return true; }
    bool IsOfType(TZuTabType Type) override { return Type == ttMultiColOutline; }
    bool IsPersistent() override;

    void SetViewRootDoc(TZuDoc* Doc);
    // Shows the hint above a branch without visible children.
    void UpdateHint();

    // --- project notices ---
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterDocTrashed(TZuDoc* Doc) override;
    void AfterProjectSelectionChanged(TZuProject* Project) override;
    void AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                       TZuDoc* OldPrevSibling) override;
    void AfterNewDocInserted(TZuDoc* Doc) override;
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void AfterDocAddedToInbox(TZuProject* Project) override;
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info) override;
    void BeforeProjectClose(bool& Cancel) override;
    void BeforeDocRemove(TZuDoc* Doc, bool& Cancel) override;
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override { return FActive; }
    void AfterSearchTextChanged(TZuProject* Project, const QString& SearchText) override;
    QString GetObserverName() override;
    void AfterAttached(TZuProject* Project) override;
    void AfterDetached(TZuProject* Project) override;
    void SetActive(bool Value) override { FActive = Value; }

private:
    void CreateControls();
    TZuDoc* Root() const;

    TZuProject* FProject = nullptr;
    TfrmMultiColPrjTreeView* FOutline = nullptr;  // a child of pnlMain
    bool FActive = false;
};

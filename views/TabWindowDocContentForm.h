#pragma once
// The document tab: the tab in which the writer works on the current document. It follows the
// project tree's selection and shows the selected item in whichever inner view suits it: the Word
// editor for a Word document, the empty-project hint for a folder of a project without documents,
// the multi-column outline for anything else. The inner views are not project observers: the tab
// passes every notice on to the view in use.
#include "host/TabWindowBaseForm.h"
#include "model/ZuProjectU.h"

#include <QList>
#include <QPointer>

class QLabel;

class TfrmTabWindowDocContent : public TfrmTabWindowBase, public IZuProjectObserver {
    Q_OBJECT
public:
    // A document tab sends this source to the inner view it has just switched to.
    static constexpr TZuSelectSource ssDocTabSwitch = TZuSelectSource(4);

    TfrmTabWindowDocContent();
    ~TfrmTabWindowDocContent() override;

    // --- tab window ---
    // The document: Doc for a new tab, the saved "DocId" for a restored one, else the project's
    // current document, else the root's first child; raises when there is none.
    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override;
    bool Activate() override;
    void Deactivate() override;
    void SetFocus();
    int GetImageIndex() override;
    void GetCaption(QString& Caption) override;
    void SaveSettings(IDocsDb* Db, int32_t TabId) override;
    bool CoversWordEditor() override;
    bool AcceptsDoc(TZuDoc* Doc) override;
    bool IsPersistent() override;

    // --- inner views ---
    // Shows the first inner view of Type that accepts Doc, else the first inner view; false
    // without Doc.
    bool ShowInnerViewOfType(TZuDoc* Doc, TZuTabType Type);
    bool ShowWordEditor() { return ShowInnerViewOfType(FDoc, ttWordEditor); }
    // Re-roots the inner outline on Doc when the outline is the view in use.
    void ShowFolderInOutline(TZuDoc* Doc);
    TfrmTabWindowBase* InnerView() const { return FInnerView; }
    const QList<QPointer<TfrmTabWindowBase>>& InnerViews() const { return FInnerViews; }
    TZuDoc* Doc() const { return FDoc; }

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
    void AfterAttached(TZuProject* Project) override { FProject = Project; }
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool Value) override { FActive = Value; }

private:
    TZuDoc* InitialDoc(int32_t TabId, TZuDoc* Doc) const;
    void CreateInnerViews(QWidget* AParent, int32_t TabId);
    bool ViewAccepts(TfrmTabWindowBase* View, TZuDoc* Doc, bool Strict) const;
    // Picks the view for Doc (Strict: the selection came from the project tree); false without Doc.
    bool ChooseInnerView(TZuDoc* Doc, bool Strict);
    void SwitchTo(TfrmTabWindowBase* View, TZuDoc* Doc);
    void CoverWordEditor();
    // The view in use as an observer; nullptr when it is none.
    IZuProjectObserver* InnerObserver() const;
    template <class F>
    void PassOn(F&& Notice);

    QList<QPointer<TfrmTabWindowBase>> FInnerViews;  // owned as children of this tab
    QPointer<TfrmTabWindowBase> FInnerView;
    TZuProject* FProject = nullptr;
    TZuDoc* FDoc = nullptr;
    bool FActive = false;
    QLabel* lblInvisibleHint_ = nullptr;
};

#pragma once
// The start page: what a new tab shows first. Three tiles replace it by a corkboard, an outline or a
// file explorer tab; selecting a document in the project tree replaces the active tab by a document
// tab for it.
#include "host/TabWindowBaseForm.h"
#include "model/ZuProjectU.h"

class QLabel;
class TfraNewTab;
namespace vcl {
struct TMessage;
}

class TfrmTabWindowStartPage : public TfrmTabWindowBase, public IZuProjectObserver {
    Q_OBJECT
public:
    static constexpr unsigned WM_CORKBOARD = 0x400 + 1;
    static constexpr unsigned WM_OUTLINE = 0x400 + 2;
    static constexpr unsigned WM_FILE_EXPLORER = 0x400 + 3;
    static constexpr int ImageIndex = 52;

    TfrmTabWindowStartPage();

    QLabel* imgHeading;
    QLabel* lblHeading;
    QLabel* lblSelectType;
    TfraNewTab* fraCorkboard;
    TfraNewTab* fraMultiColOutliner;
    TfraNewTab* fraFileExplorer;

    // --- tab window ---
    bool Activate() override;
    int GetImageIndex() override { return ImageIndex; }
    void GetCaption(QString& Caption) override;
    bool CoversWordEditor() override { return true; }
    bool AcceptsDoc(TZuDoc*) override { return true; }

    // --- project notices: only a selection in the project tree matters ---
    void AfterProjectLoaded(TZuProject*) override {}
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc*, TZuDocChanges) override {}
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject*, bool) override {}
    void AfterProjectCreated(TZuProject*) override {}
    void ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) override {}
    void BeforeProjectClose(bool&) override {}
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    void BeforeSavingToDb(bool) override {}
    bool GetActive() override { return isVisible(); }
    void AfterSearchTextChanged(TZuProject*, const QString&) override {}
    QString GetObserverName() override { return QString::fromLatin1(metaObject()->className()); }
    void AfterAttached(TZuProject*) override {}
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool) override {}

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    TfraNewTab* AddTile(const char* Title, const char* Description, int Image, unsigned Message);
    void WndProc(vcl::TMessage& Message);
    // The active project's current document in a new tab of TabClass, in this page's place.
    void ReplaceBy(const QString& TabClass);
    // A tile whose tab class is not available is disabled.
    void UpdateTiles();
};

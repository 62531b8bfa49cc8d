#pragma once
// The corkboard tab: the children of one project document (the board root) as index cards on an
// aligned corkboard. A card's title, synopsis and stamp come from its document; edits go back through
// the project operator; dropping a card reorders the documents; deleting a card moves its document to
// the Trash; a free-form card position and the board's mode are kept in the documents.
#include "host/TabWindowBaseForm.h"
#include "host/ZuNullObserverU.h"

class QAction;
class QLabel;
class QMenu;
class TCorkBoardAligned;
class TZuCard;
class TZuCardList;

class TfrmTabWindowCorkboard : public TfrmTabWindowBase, public TZuNullProjectObserver {
    Q_OBJECT
public:
    // The tab setting that names the board root.
    static inline const QString BoardRootSetting = QStringLiteral("BoardRootDoc");

    TfrmTabWindowCorkboard();
    ~TfrmTabWindowCorkboard() override;

    TZuDoc* BoardRootDoc() const { return FBoardRootDoc; }
    TCorkBoardAligned* Corkboard() const { return Corkboard_; }
    QLabel* HintLabel() const { return lblHint_; }
    QMenu* PopupMenu() const { return pmCorkboad_; }

    // --- tab window ---
    bool Activate() override;
    void Deactivate() override;
    int GetImageIndex() override { return 59; }
    TZuTabType GetTabType() override { return ttCorkboard; }
    void GetCaption(QString& Caption) override;
    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override;
    void SaveSettings(IDocsDb* Db, int32_t TabId) override;
    bool CoversWordEditor() override { return true; }
    bool AcceptsDoc(TZuDoc*) override { return true; }
    bool IsOfType(TZuTabType Type) override { return Type == ttCorkboard; }
    bool IsPersistent() override { return false; }
    void SetFocus();

    // --- project notices ---
    void AfterDocTrashed(TZuDoc* Doc) override;
    void AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                       TZuDoc* OldPrevSibling) override;
    void AfterNewDocInserted(TZuDoc* Doc) override;
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    void BeforeProjectClose(bool& Cancel) override;
    void BeforeDocRemove(TZuDoc* Doc, bool& Cancel) override;
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override { return FActive; }
    QString GetObserverName() override { return ClassName(); }
    void SetActive(bool Value) override { FActive = Value; }

    // --- commands ---
    // The document whose children a board opened on Doc shows.
    static TZuDoc* ChooseBoardRoot(TZuDoc* Doc);
    void ReloadBoard();
    void SetBoardRoot(TZuDoc* Doc);
    void OpenCardStack();
    void UpOneLevel();
    void ToggleFreeForm();
    void UpdateHint();
    void UpdateActions();

    QAction* actOpenCardStack = nullptr;
    QAction* actUpOnelevel = nullptr;
    QAction* actEditTitle = nullptr;
    QAction* actEditSynopsis = nullptr;
    QAction* actEditDoc = nullptr;
    QAction* actAppendCard = nullptr;
    QAction* actMoveCardLeft = nullptr;
    QAction* actMoveCardRight = nullptr;
    QAction* actMoveCardUp = nullptr;
    QAction* actMoveCardDown = nullptr;
    QAction* actToggleFreeForm = nullptr;
    QAction* actTrashCard = nullptr;

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    void CreateActions();
    void BindBoard();
    static TZuDoc* DocOf(const TZuCard* Card);
    TZuDoc* SelectedDoc() const;
    bool RootTakesCards() const;
    // The board's events.
    void AddCardDoc(void*& Obj, bool& EditTitle, const QPoint& Pos);
    void CardsReordered(const TZuCardList& Changed, TZuCard* InsertAfter);
    void CardMoving(TZuCard* Card, const QRect& NewLoc);
    void StoreArrangedPositions();
    bool TrashCardDoc(TZuDoc* Doc);
    void SelectCurrentDoc();
    void EditDocText();
    void ShowPopup(const QPoint& At);

    TZuProject* FProject = nullptr;
    TZuDoc* FBoardRootDoc = nullptr;
    bool FActive = false;
    TCorkBoardAligned* Corkboard_ = nullptr;  // owned by this form
    QLabel* lblHint_ = nullptr;               // owned by the board's viewport
    QMenu* pmCorkboad_ = nullptr;             // owned by this form
};

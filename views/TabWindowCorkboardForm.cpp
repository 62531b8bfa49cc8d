/*
 * A tab window that shows the visible children of one root document as cards on a board, in grid
 * or free-form layout. BindBoard wires the board's callbacks so that edits, moves, additions,
 * reorders and deletions of cards go to the project operator as changes to the cards' documents.
 * Project notices then reload, repaint or prune the board, or close the tab when its root goes.
 * The root and the project are shared state every handler checks, and both are cleared when the
 * project closes. After each reload a posted message selects the project's current document once
 * the board is rebuilt.
 */
#include "views/TabWindowCorkboardForm.h"

#include "host/TabWindowClassesU.h"
#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/KzWindowsU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/ZuTabStripIntf.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Messages.h"
#include "views/CorkBoardAligned.h"
#include "views/TabsForm.h"
#include "views/ZuDragDropHelperU.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Posted after a reload or a trash, so selection happens after the board update has ended.
constexpr unsigned WM_SELECT_CURRENT = vcl::WM_USER + 1;
constexpr int kMinBoardSize = 192;
constexpr QRgb kStampColor = 0x280000FF;  // a faint blue watermark

// Every document change on this board goes through the application's project operator.
TZuProjectOperator& Operator() { return *ZuApp()->ProjectOperator(); }

}  // namespace

// Controls come first: the actions fill the board's menu and connect to the board, and BindBoard
// sets the board's callbacks.
TfrmTabWindowCorkboard::TfrmTabWindowCorkboard()
{
    setObjectName(QStringLiteral("frmTabWindowCorkboard"));
    CreateControls();
    CreateActions();
    BindBoard();
    setFocusProxy(Corkboard_);  // the tab takes the keys on its board, which shows that it has them
}

TfrmTabWindowCorkboard::~TfrmTabWindowCorkboard()
{
    // The board's handlers reach into this form: none may run while the children go.
    if (Corkboard_)
        Corkboard_->CommitEdits();
}

void TfrmTabWindowCorkboard::CreateControls()
{
    // A white panel filling the tab holds the board.
    auto* pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    QPalette white = pnlMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlMain->setPalette(white);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnlMain);

    Corkboard_ = new TCorkBoardAligned(pnlMain);
    Corkboard_->setObjectName(QStringLiteral("Corkboard"));
    Corkboard_->setMinimumSize(kMinBoardSize, kMinBoardSize);
    Corkboard_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* inner = new QVBoxLayout(pnlMain);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(Corkboard_);

    // Child of the board's viewport, so it sits over the card area; double-clicking it adds a
    // card, through eventFilter.
    lblHint_ = new QLabel(GetLangStr(QStringLiteral("sCorkboardHint")), Corkboard_->viewport());
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    lblHint_->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(27);
    lblHint_->setFont(font);
    // A style sheet, so that the application's own style cannot darken it.
    lblHint_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Sized to its text now so that CenterLabel has a size to center.
    lblHint_->adjustSize();
    lblHint_->hide();
    lblHint_->installEventFilter(this);

    pmCorkboad_ = new QMenu(this);
    pmCorkboad_->setObjectName(QStringLiteral("pmCorkboad"));
}

void TfrmTabWindowCorkboard::CreateActions()
{
    TdmImages* images = dmImages();
    // Builds an action: an image of -1 means no icon, and each run goes through the guarded runner
    // under a name of the form TfrmTabWindowCorkboard.<action name>.
    auto make = [&](const char* name, const char* caption, int image, const QKeySequence& key, auto execute) {
        auto* action = new QAction(GetLangStr(QString::fromLatin1(caption)), this);
        action->setObjectName(QString::fromLatin1(name));
        if (image >= 0 && images)
            action->setIcon(images->lstCommon.Icon(image));
        // Shown in the menu only: the board handles its keys itself, also while an editor is open.
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        // The name captured is a string literal, so the pointer stays valid for the action's life.
        connect(action, &QAction::triggered, this, [this, name, execute] {
            ZuRunGuarded(this, QStringLiteral("TfrmTabWindowCorkboard.%1").arg(QLatin1String(name)), execute);
        });
        return action;
    };
    actOpenCardStack = make("actOpenCardStack", "sCbOpenCardStack", 1, Qt::Key_Return, [this] { OpenCardStack(); });
    actUpOnelevel = make("actUpOnelevel", "sCbUpOneLevel", 60, Qt::ALT | Qt::Key_Up, [this] { UpOneLevel(); });
    actEditTitle = make("actEditTitle", "sCbEditTitle", 22, Qt::Key_F2,
                        [this] { Corkboard_->EditTitle(Corkboard_->LastSelectedCard()); });
    actEditSynopsis = make("actEditSynopsis", "sCbEditSynopsis", -1, Qt::Key_Space,
                           [this] { Corkboard_->EditText(Corkboard_->LastSelectedCard()); });
    actEditDoc = make("actEditDoc", "sCbEditDoc", -1, {}, [this] { EditDocText(); });
    actAppendCard = make("actAppendCard", "sCbAppendCard", 13, Qt::Key_Insert, [this] {
        Corkboard_->AddCard();
        UpdateHint();
    });
    using Move = TCorkBoardAligned::TCardMove;
    // Returns a command bound to one direction, shared by the four move actions.
    const auto move = [this](Move Where) { return [this, Where] { Corkboard_->MoveCurrentCard(Where); }; };
    actMoveCardLeft = make("actMoveCardLeft", "sCbMoveCardLeft", -1, Qt::CTRL | Qt::Key_Left, move(Move::Left));
    actMoveCardRight = make("actMoveCardRight", "sCbMoveCardRight", -1, Qt::CTRL | Qt::Key_Right, move(Move::Right));
    actMoveCardUp = make("actMoveCardUp", "sCbMoveCardUp", -1, Qt::CTRL | Qt::Key_Up, move(Move::Up));
    actMoveCardDown = make("actMoveCardDown", "sCbMoveCardDown", -1, Qt::CTRL | Qt::Key_Down, move(Move::Down));
    actToggleFreeForm = make("actToggleFreeForm", "sCbToggleFreeForm", -1, {}, [this] { ToggleFreeForm(); });
    // Its check mark mirrors free-form mode and is set in UpdateActions.
    actToggleFreeForm->setCheckable(true);
    actTrashCard = make("actTrashCard", "sCbTrashCard", 14, Qt::Key_Delete,
                        [this] { Corkboard_->DeleteSelectedCards(true); });

    pmCorkboad_->addActions({actOpenCardStack, actUpOnelevel});
    pmCorkboad_->addSeparator();
    pmCorkboad_->addActions({actEditTitle, actEditSynopsis, actEditDoc, actAppendCard});
    pmCorkboad_->addSeparator();
    pmCorkboad_->addActions({actMoveCardLeft, actMoveCardRight, actMoveCardUp, actMoveCardDown});
    pmCorkboad_->addSeparator();
    pmCorkboad_->addAction(actToggleFreeForm);
    pmCorkboad_->addSeparator();
    pmCorkboad_->addAction(actTrashCard);
    // Actions are enabled and shown to match the selected card each time the menu opens.
    connect(pmCorkboad_, &QMenu::aboutToShow, this, &TfrmTabWindowCorkboard::UpdateActions);
    connect(Corkboard_, &QWidget::customContextMenuRequested, this, &TfrmTabWindowCorkboard::ShowPopup);
}

void TfrmTabWindowCorkboard::BindBoard()
{
    TCorkBoardAligned& b = *Corkboard_;
    // The board asks for each card's title and text through these callbacks; a card with no
    // document leaves the text unchanged.
    b.OnGetCardTitle = [](TZuCard* Card, QString& Text) {
        if (TZuDoc* doc = DocOf(Card))
            Text = doc->Title;
    };
    b.OnGetCardText = [](TZuCard* Card, QString& Text) {
        if (TZuDoc* doc = DocOf(Card))
            Text = doc->Synopsis;
    };
    // An empty folder still counts as a stack, so it can be opened as a board.
    b.OnCheckIsCardStack = [](TZuCard* Card, bool& IsStack) {
        if (TZuDoc* doc = DocOf(Card))
            IsStack = doc->HasChildren(false) || doc->IsFolder();
    };
    // With stamps turned off the text is cleared; otherwise a document with status 0 gets no
    // stamp, and any other status gets its status name.
    b.OnGetCardStampTextEvent = [this](TZuCard* Card, QString& Text, QRgb& Color) {
        if (!(Corkboard_->CardDisplayOptions & doShowStampText)) {
            Text.clear();
            return;
        }
        TZuDoc* doc = DocOf(Card);
        if (!FProject || !doc)
            return;
        Text = doc->Status != 0 ? FProject->StatusList.GetStatusName(doc->Status) : QString();
        Color = kStampColor;
    };
    // Text equal to the document's own leaves Accepted as the board set it. Otherwise the board's
    // refusal is kept, and an accepted text becomes whether the operator stored it. Titles are
    // trimmed; synopses are stored as typed.
    auto textChanged = [this](TZuCard* Card, const QString& Text, bool& Accepted, bool Title) {
        TZuDoc* doc = DocOf(Card);
        if (!doc || !FProject || Text == (Title ? doc->Title : doc->Synopsis))
            return;
        // The board refuses a title of blanks, as the project tree does: nothing is written then.
        if (!Accepted)
            return;
        Accepted = Title ? Operator().SetDocTitle(this, FProject, doc, Text.trimmed())
                         : Operator().SetDocSynopsis(this, FProject, doc, Text);
    };
    b.OnCardTitleChanged = [textChanged](TZuCard* C, const QString& T, bool& A) { textChanged(C, T, A, true); };
    b.OnCardTextChanged = [textChanged](TZuCard* C, const QString& T, bool& A) { textChanged(C, T, A, false); };
    // The first selected card's document becomes current with source ssCorkboard; AfterDocSelected
    // acts only on ssPrjMgrTree, so this selection does not reload the board.
    b.AfterCardsSelected = [this](const TZuCardList& Cards) {
        TZuDoc* doc = Cards.IsEmpty() ? nullptr : DocOf(Cards.first());
        if (doc && FProject)
            Operator().SetCurrentDoc(this, FProject, doc, ssCorkboard, false, true);
    };
    b.OnCardMoving = [this](TZuCard* Card, const QRect&, QRect& NewLoc, bool, Qt::KeyboardModifiers) {
        CardMoving(Card, NewLoc);
    };
    // After an automatic arrange, each card's laid-out position is copied into its document.
    b.AfterCardsArranged = [this] { StoreArrangedPositions(); };
    b.OnAddCard = [this](void*& Obj, bool& EditTitle, const QPoint& Pos) { AddCardDoc(Obj, EditTitle, Pos); };
    b.AfterCardGridPosChanged = [this](const TZuCardList& Changed, TZuCard* After) { CardsReordered(Changed, After); };
    // Out of the board a card is its document, dragged as the project tree drags one.
    b.OnCardDragOut = [this](TZuCard* Card) {
        if (TZuDoc* doc = DocOf(Card); doc && FProject)
            TZuDragDropHelper::GetInstance().StartDragOut(FProject, doc, TZuDragDropHelper::doDrag, Corkboard_);
    };
    // A card with no document keeps the board's Accepted value.
    b.BeforeDeleteCard = [this](TZuCard* Card, bool& Accepted) {
        if (TZuDoc* doc = DocOf(Card))
            Accepted = TrashCardDoc(doc);
    };
    // The hint goes as soon as the board holds a card, however it was added.
    b.AfterCardAdded = [this](TZuCard*) { UpdateHint(); };
    b.AfterCardDeleted = [this](void*) { UpdateHint(); };
    // Only unmodified Return or Enter and Alt+Up are handled here. Actions are updated first
    // because QAction::trigger does nothing on a disabled action.
    b.OnKeyDown = [this](QKeyEvent* Event) {
        QAction* action = nullptr;
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && Event->modifiers() == Qt::NoModifier)
            action = actOpenCardStack;
        else if (Event->key() == Qt::Key_Up && Event->modifiers() == Qt::AltModifier)
            action = actUpOnelevel;
        if (!action)
            return;
        UpdateActions();
        action->trigger();
        Event->accept();
    };
    // Keeps the hint centered as the board resizes.
    b.OnResize = [this] {
        if (lblHint_->isVisible())
            TKzWindows::CenterLabel(lblHint_, true, true);
    };
}

// --- tab window --------------------------------------------------------------------------------------

void TfrmTabWindowCorkboard::Init(QWidget* /*AParent*/, TZuProject* Project, int32_t TabId, TZuDoc* Doc,
                                  int32_t /*Mode*/)
{
    // Starts inactive, so the first Activate loads the board.
    FActive = false;
    FProject = Project;
    // The root comes from the tab's stored setting or the given document, adjusted so that a leaf
    // document shows among its siblings.
    if (TZuDoc* candidate = InitialTabRoot(Project, TabId, BoardRootSetting, Doc))
        FBoardRootDoc = ChooseBoardRoot(candidate);
    if (dmGlobal)
        dmGlobal->AdvMenuStyler.Apply(*pmCorkboad_);
}

// A document with children, or a folder, is its own root. A leaf under a visible parent gives that
// parent, so the leaf appears as a card among its siblings. A document with no parent, or a hidden
// one, stays as it is.
TZuDoc* TfrmTabWindowCorkboard::ChooseBoardRoot(TZuDoc* Doc)
{
    if (!Doc || Doc->HasChildren(false) || Doc->IsFolder() || !Doc->Parent || !Doc->Parent->IsVisible())
        return Doc;
    return Doc->Parent;
}

bool TfrmTabWindowCorkboard::Activate()
{
    const bool wasActive = FActive;
    FActive = true;
    const bool result = ActivateOverEditor();
    // The board is rebuilt only on the change from inactive to active, not on every activation.
    if (!wasActive)
        ReloadBoard();
    SetFocus();
    return result;
}

void TfrmTabWindowCorkboard::Deactivate()
{
    FActive = false;
    TfrmTabWindowBase::Deactivate();
}

void TfrmTabWindowCorkboard::SetFocus()
{
    if (Corkboard_->isEnabled() && Corkboard_->isVisible())
        Corkboard_->setFocus();
}

void TfrmTabWindowCorkboard::GetCaption(QString& Caption)
{
    if (FBoardRootDoc)
        Caption = FBoardRootDoc->Title;
}

void TfrmTabWindowCorkboard::SaveSettings(IDocsDb* Db, int32_t TabId)
{
    TfrmTabWindowBase::SaveSettings(Db, TabId);
    // Stores the root's document id under the tab, for InitialTabRoot to read back; tab id -1
    // stores nothing.
    if (TabId != -1 && FBoardRootDoc)
        Db->SetTabSetting(TabId, BoardRootSetting, QString::number(FBoardRootDoc->GetDocId()));
}

bool TfrmTabWindowCorkboard::event(QEvent* Event)
{
    vcl::TMessage* m = vcl::AsMessage(Event);
    if (!m)
        return TfrmTabWindowBase::event(Event);
    // The only message acted on; all vcl messages are consumed.
    if (m->Msg == WM_SELECT_CURRENT)
        ZuRunGuarded(this, QStringLiteral("TfrmTabWindowCorkboard.WndProc"), [this] {
            SelectCurrentDoc();
            UpdateHint();
        });
    return true;
}

bool TfrmTabWindowCorkboard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == lblHint_ && Event->type() == QEvent::MouseButtonDblClick) {
        ZuRunGuarded(this, QStringLiteral("TfrmTabWindowCorkboard.lblHintDblClick"), [this] {
            Corkboard_->AddCard();
            UpdateHint();
        });
        return true;
    }
    return TfrmTabWindowBase::eventFilter(Watched, Event);
}

// --- project notices ---------------------------------------------------------------------------------

void TfrmTabWindowCorkboard::AfterDocTrashed(TZuDoc* Doc)
{
    // Passes the board's grid mode, so a grid board can close the gap the card leaves.
    Corkboard_->DeleteCardOf(Doc, true, Corkboard_->AlignToGrid);
}

// Any move in the project may change this root's children, so the board is rebuilt whatever moved.
void TfrmTabWindowCorkboard::AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) { ReloadBoard(); }

void TfrmTabWindowCorkboard::AfterNewDocInserted(TZuDoc* Doc)
{
    if (Doc && FBoardRootDoc && Doc->Parent == FBoardRootDoc)
        ReloadBoard();
}

// Follows selections made in the project tree only while active: a document under another root
// switches the board, otherwise its card is selected.
void TfrmTabWindowCorkboard::AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source)
{
    if (!FActive || Source != ssPrjMgrTree || !Doc)
        return;
    TZuDoc* root = ChooseBoardRoot(Doc);
    if (root && root != FBoardRootDoc) {
        FBoardRootDoc = root;
        ReloadBoard();
    } else {
        Corkboard_->SelectCardOf(Doc);
    }
    UpdateTabCaption();
}

void TfrmTabWindowCorkboard::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    // Repaints only for changes a card shows, and only when the document has a card here.
    if ((Mask & (chTitle | chSynopsis | chStatus | chLabel)) && Corkboard_->FindCardOf(Doc))
        Corkboard_->Repaint();
    if (Doc == FBoardRootDoc && (Mask & chTitle))
        UpdateTabCaption();
}

void TfrmTabWindowCorkboard::AfterProjectClosed(TZuProject* Project, bool /*Reopening*/)
{
    if (Project != FProject)
        return;
    {
        // Scoped so the board's update ends before the root and project are dropped.
        TCorkBoardUpdate update(*Corkboard_);
        Corkboard_->Clear();
    }
    // The documents go with the project.
    FBoardRootDoc = nullptr;
    FProject = nullptr;
}

void TfrmTabWindowCorkboard::BeforeProjectClose(bool& /*Cancel*/) { Corkboard_->CommitEdits(); }

// Walks up from the root: if Doc is the root or one of its ancestors, the tab is closed, and the
// removal is cancelled when it cannot be. Otherwise Doc's card, if any, is deleted, and the
// removal is cancelled when the board refuses.
void TfrmTabWindowCorkboard::BeforeDocRemove(TZuDoc* Doc, bool& Cancel)
{
    bool holdsRoot = false;
    for (TZuDoc* d = FBoardRootDoc; d && !holdsRoot; d = d->Parent)
        holdsRoot = d == Doc;
    if (holdsRoot) {
        // The board's root (or a folder holding it) goes: so does this tab.
        auto* tabs = dynamic_cast<TfrmTabs*>(ZuApp()->ActiveTabsForm());
        const bool closed = tabs && tabs->CloseTab(tabs->IndexOfTabWindow(this));
        Cancel = !closed;
        if (closed)
            FBoardRootDoc = nullptr;
        return;
    }
    if (Corkboard_->FindCardOf(Doc))
        Cancel = !Corkboard_->DeleteCardOf(Doc, true, Corkboard_->AlignToGrid);
}

// Open title or synopsis edits are committed so the save includes them.
void TfrmTabWindowCorkboard::BeforeSavingToDb(bool /*Closing*/) { Corkboard_->CommitEdits(); }

// --- loading the board -------------------------------------------------------------------------------

void TfrmTabWindowCorkboard::ReloadBoard()
{
    if (!FBoardRootDoc)
        return;
    {
        TCorkBoardUpdate update(*Corkboard_);
        // The root's free-form flag picks the layout mode for its children.
        Corkboard_->AlignToGrid = !FBoardRootDoc->CorkboardFreeformMode;
        Corkboard_->Clear();
        // Animation is off while cards are added, so they appear in place rather than moving
        // there.
        Corkboard_->EnableAnimatedMove = false;
        if (FBoardRootDoc->HasChildren(false)) {
            for (TZuDoc* doc = FBoardRootDoc->GetFirstVisibleChild(); doc; doc = doc->GetNextVisibleSibling())
                Corkboard_->AddCardObj(doc, QPointF(std::max(0, doc->CardXPos), std::max(0, doc->CardYPos)), false);
            Corkboard_->UpdateBitmapSize();
            // In grid mode the arrangement replaces the stored positions.
            if (Corkboard_->AlignToGrid)
                Corkboard_->Arrange(false);
            Corkboard_->EnableAnimatedMove = true;
        }
    }
    vcl::PostMessage(this, WM_SELECT_CURRENT);
}

void TfrmTabWindowCorkboard::SelectCurrentDoc()
{
    // The root itself has no card, so selecting it is skipped.
    TZuDoc* current = FProject ? FProject->CurrentDoc : nullptr;
    if (current && current != FBoardRootDoc)
        Corkboard_->SelectCardOf(current);
}

void TfrmTabWindowCorkboard::SetBoardRoot(TZuDoc* Doc)
{
    if (!Doc || Doc == FBoardRootDoc)
        return;
    FBoardRootDoc = Doc;
    ReloadBoard();
    UpdateTabCaption();
}

// The root must accept dragged documents for cards to be added to it; the hint and AddCardDoc both
// depend on this.
bool TfrmTabWindowCorkboard::RootTakesCards() const { return FBoardRootDoc && FBoardRootDoc->CanDrag(true); }

void TfrmTabWindowCorkboard::UpdateHint()
{
    // Skipped during a batch update; the posted select message updates the hint again afterwards.
    if (Corkboard_->IsUpdating())
        return;
    const bool show = Corkboard_->Cards().IsEmpty() && RootTakesCards();
    lblHint_->setVisible(show);
    if (show)
        TKzWindows::CenterLabel(lblHint_, true, true);
}

// --- cards and documents -----------------------------------------------------------------------------

TZuDoc* TfrmTabWindowCorkboard::DocOf(const TZuCard* Card)
{
    // Each card's data object is the document it shows, set when the card is added.
    return Card ? static_cast<TZuDoc*>(Card->DataSourceObj) : nullptr;
}

TZuDoc* TfrmTabWindowCorkboard::SelectedDoc() const { return DocOf(Corkboard_->LastSelectedCard()); }

void TfrmTabWindowCorkboard::AddCardDoc(void*& Obj, bool& EditTitle, const QPoint& Pos)
{
    // The new document goes after the last card's document; if NewDoc fails, Obj stays as given,
    // yet the board is still told to edit the title.
    if (!FProject || !RootTakesCards())
        return;
    TZuDoc* after = DocOf(Corkboard_->LastCard());
    if (TZuDoc* doc = Operator().NewDoc(FProject, FBoardRootDoc, after, false)) {
        // Placed before it is stored, so that the free-form position is written with it.
        doc->CardXPos = Pos.x();
        doc->CardYPos = Pos.y();
        Operator().SaveDoc(this, FProject, doc, nullptr, true);
        Obj = doc;
        Operator().SetCurrentDoc(this, FProject, doc, ssCorkboard, false, true);
    }
    EditTitle = true;
    UpdateHint();
}

// Without an anchor card the documents go above the root's first visible child. With one, they go
// below its document. Moved cards travel as copy paths, as in a tree drop.
void TfrmTabWindowCorkboard::CardsReordered(const TZuCardList& Changed, TZuCard* InsertAfter)
{
    if (!FProject || !FBoardRootDoc)
        return;
    TZuDoc* target = DocOf(InsertAfter);
    TZuDropMode mode = dmBelow;
    if (!target) {
        target = FBoardRootDoc->GetFirstVisibleChild();
        mode = dmAbove;
    }
    if (!target)
        return;
    // The cards' documents dropped next to the target, as a drop on the project tree would drop them.
    QStringList lines;
    for (TZuCard* card : Changed)
        if (TZuDoc* doc = DocOf(card))
            lines << doc->GetNamedCopyPath();
    // A target that left the board's root behind its back would take the documents with it.
    const bool dropped = target->Parent == FBoardRootDoc &&
                         TZuDragDropHelper::GetInstance().DropNodes(this, FProject, deMove, Qt::NoModifier, mode,
                                                                    target, lines);
    // The board shows an order the project must have: when it has not, show the project's.
    if (!dropped)
        ReloadBoard();
}

void TfrmTabWindowCorkboard::CardMoving(TZuCard* Card, const QRect& NewLoc)
{
    TZuDoc* doc = DocOf(Card);
    // Positions that did not change are ignored, so plain clicks mark nothing modified.
    if (!doc || !FProject || NewLoc.topLeft() == QPoint(doc->CardXPos, doc->CardYPos))
        return;
    doc->CardXPos = NewLoc.left();
    doc->CardYPos = NewLoc.top();
    doc->ModifiedTime = vcl::Now();
    doc->RowDirty = true;  // written with the next save
    FProject->SetModified(true);
}

// Fields are set here without marking the project modified.
void TfrmTabWindowCorkboard::StoreArrangedPositions()
{
    for (TZuCard* card : Corkboard_->Cards())
        if (TZuDoc* doc = DocOf(card)) {
            doc->CardXPos = card->GetLeft();
            doc->CardYPos = card->GetTop();
        }
}

// Returns whether the user confirmed. Focus comes back to the board after the dialog. A current
// document hands the selection to a neighbour before it goes to the trash.
bool TfrmTabWindowCorkboard::TrashCardDoc(TZuDoc* Doc)
{
    const bool confirmed = ZuApp()->ConfirmTrash(Doc);
    SetFocus();
    if (!confirmed || !FProject)
        return confirmed;
    {
        TCorkBoardUpdate update(*Corkboard_);
        if (Doc == FProject->CurrentDoc)
            if (TZuDoc* neighbour = Doc->GetSelectionNeighbour(true))
                Operator().SetCurrentDoc(this, FProject, neighbour, ssCorkboard, false, true);
        Operator().MoveDocToTrash(this, FProject, FProject->Db, Doc);
    }
    vcl::PostMessage(this, WM_SELECT_CURRENT);
    return true;
}

// --- commands ----------------------------------------------------------------------------------------

void TfrmTabWindowCorkboard::OpenCardStack()
{
    TZuCard* card = Corkboard_->LastSelectedCard();
    // Only stacks open: the stack becomes the root, and its first visible child becomes current.
    if (!card || !card->IsStack())
        return;
    TZuDoc* doc = DocOf(card);
    SetBoardRoot(doc);
    if (TZuDoc* child = doc->GetFirstVisibleChild(); child && FProject)
        Operator().SetCurrentDoc(nullptr, FProject, child, ssCorkboard, false, true);
}

void TfrmTabWindowCorkboard::UpOneLevel()
{
    // Stops below the project's root, so a top-level document stays the highest board.
    if (!FBoardRootDoc || !FBoardRootDoc->Parent || FBoardRootDoc->Parent->IsRoot())
        return;
    SetBoardRoot(FBoardRootDoc->Parent);
    if (TZuDoc* child = FBoardRootDoc->GetFirstVisibleChild(); child && FProject)
        Operator().SetCurrentDoc(nullptr, FProject, child, ssCorkboard, false, true);
}

void TfrmTabWindowCorkboard::ToggleFreeForm()
{
    // Switching to grid arranges the cards; switching to free-form marks every card's document
    // dirty, so its grid position is saved as its free-form one.
    Corkboard_->AlignToGrid = !Corkboard_->AlignToGrid;
    if (Corkboard_->AlignToGrid)
        Corkboard_->Arrange(false);
    else
        // The grid positions become the free-form ones, also for the next session.
        for (TZuCard* card : Corkboard_->Cards())
            if (TZuDoc* doc = DocOf(card))
                doc->RowDirty = true;
    if (FBoardRootDoc && FProject) {
        // The mode is stored on the root, so ReloadBoard restores it.
        FBoardRootDoc->CorkboardFreeformMode = !Corkboard_->AlignToGrid;
        FBoardRootDoc->ModifiedTime = vcl::Now();
        FBoardRootDoc->RowDirty = true;
        FProject->SetModified(true);
    }
    UpdateActions();
}

void TfrmTabWindowCorkboard::EditDocText()
{
    TZuDoc* doc = SelectedDoc();
    IZuTabStrip* tabs = ZuApp()->ActiveTabsForm();
    // Reuses the document's open tab when there is one, otherwise opens a new tab.
    if (doc && tabs && !tabs->ActivateDocTab(doc))
        tabs->OpenDocTab(doc);
}

void TfrmTabWindowCorkboard::UpdateActions()
{
    TZuCard* card = Corkboard_->LastSelectedCard();
    // A disabled action is also hidden, so the menu lists only what applies now.
    auto set = [](QAction* action, bool enabled) {
        action->setEnabled(enabled);
        action->setVisible(enabled);
    };
    set(actOpenCardStack, card && card->IsStack());
    set(actUpOnelevel, FBoardRootDoc && FBoardRootDoc->Parent && !FBoardRootDoc->Parent->IsRoot());
    set(actEditTitle, card != nullptr);
    set(actEditSynopsis, card != nullptr);
    set(actEditDoc, card != nullptr);
    set(actTrashCard, card != nullptr);
    using Move = TCorkBoardAligned::TCardMove;
    set(actMoveCardLeft, Corkboard_->MoveTarget(Move::Left) >= 0);
    set(actMoveCardRight, Corkboard_->MoveTarget(Move::Right) >= 0);
    set(actMoveCardUp, Corkboard_->MoveTarget(Move::Up) >= 0);
    set(actMoveCardDown, Corkboard_->MoveTarget(Move::Down) >= 0);
    actToggleFreeForm->setChecked(!Corkboard_->AlignToGrid);
}

void TfrmTabWindowCorkboard::ShowPopup(const QPoint& At)
{
    UpdateActions();
    pmCorkboad_->popup(Corkboard_->viewport()->mapToGlobal(At));
}

namespace {
// A static registrar built during static initialization, with this window class as its template
// argument.
const TZuTabWindowClassRegistrar<TfrmTabWindowCorkboard> registrar;
}  // namespace

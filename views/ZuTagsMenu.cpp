/*
 * Builds the menu's fixed items once, in the constructor, and refills the tag check boxes on each
 * Open through the shared tags menu controller, which also does the filtering, the highlighting
 * and the mapping from item index to tag id. Each handler for the search text, key presses, check
 * clicks, Create New and Manage Tags runs inside ZuRunGuarded with a widget and a caption. Tags
 * change only through the operator, and only while Project and TargetDoc both answer non-null,
 * asked again at each change. Each change is followed by OnTagsChanged. This object filters the
 * search field's key presses, so arrows and Enter move the menu's highlight instead of the line
 * edit's cursor.
 */
#include "views/ZuTagsMenu.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "views/TagsMenuControllerU.h"
#include "views/ZuStickyMenu.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int kTagGroup = 1;
// Passed to FillTagItems as the first tag item. Item 0 is the search row and item 1 the first
// splitter, so index 2 lies between the two splitters.
constexpr int kFirstTagItem = 2;
// Indices into the common image list.
constexpr int kSearchImage = 26;
constexpr int kCreateImage = 13;
constexpr int kManageImage = 22;
constexpr int kCreateButtonWidth = 80;

TTagsMenuController* Tags() { return TTagsMenuController::GetInstance(); }

}  // namespace

TZuTagsMenu::TZuTagsMenu(QWidget* Owner, TZuProjectOperator* Operator) : QObject(Owner), operator_(Operator)
{
    Menu = new TZuStickyMenu(Owner);
    Menu->setObjectName(QStringLiteral("TagsMenu"));
    // Reads OnClose when the menu closes, not when the constructor runs, so the owner may set it
    // later.
    Menu->OnClose = [this] {
        if (OnClose)
            OnClose();
    };
    BuildItems();
}

// The menu's items and its closing call back into this object: the menu goes first, without a word.
TZuTagsMenu::~TZuTagsMenu()
{
    Menu->OnClose = nullptr;
    delete Menu;
}

QWidget* TZuTagsMenu::BuildSearchRow()
{
    auto* search = new QWidget;
    auto* row = new QHBoxLayout(search);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    edtSearchTag = new QLineEdit(search);
    edtSearchTag->setObjectName(QStringLiteral("edtSearchTag"));
    edtSearchTag->setPlaceholderText(QStringLiteral("Search Tag"));
    edtSearchTag->addAction(dmImages()->lstCommon.Icon(kSearchImage), QLineEdit::LeadingPosition);
    // Lets SearchKeyPress see keys before the line edit handles them.
    edtSearchTag->installEventFilter(this);
    btnCreateTag = new QToolButton(search);
    btnCreateTag->setObjectName(QStringLiteral("btnCreateTag"));
    btnCreateTag->setText(QStringLiteral("Create New"));
    btnCreateTag->setFixedWidth(kCreateButtonWidth);
    // Stays hidden until the search text holds something other than blanks; UpdateSearchTagButton
    // shows it.
    btnCreateTag->hide();
    row->addWidget(edtSearchTag, 1);
    row->addWidget(btnCreateTag);
    search->setFocusProxy(edtSearchTag);  // the menu focuses the row; typing goes to the search box
    connect(edtSearchTag, &QLineEdit::textChanged, this,
            [this] { ZuRunGuarded(edtSearchTag, edtSearchTag->objectName(), [this] { SearchTextChanged(); }); });
    connect(btnCreateTag, &QToolButton::clicked, this,
            [this] { ZuRunGuarded(btnCreateTag, btnCreateTag->text(), [this] { CreateTagFromSearchText(); }); });
    return search;
}

void TZuTagsMenu::BuildItems()
{
    TZuStickyMenuItem control;
    control.Style = TZuMenuItemStyle::Control;
    control.Caption = QStringLiteral("Search Tag");
    control.ImageIndex = kSearchImage;
    control.Control = BuildSearchRow();
    Menu->Add(control);
    TZuStickyMenuItem splitter;
    splitter.Style = TZuMenuItemStyle::Splitter;
    // The same splitter is added twice, and the tag items are filled in between the two copies.
    Menu->Add(splitter);
    Menu->Add(splitter);
    TZuStickyMenuItem create;
    create.Caption = QStringLiteral("Create New");
    create.ImageIndex = kCreateImage;
    create.Visible = false;
    create.OnClick = [this] {
        ZuRunGuarded(Menu, QStringLiteral("Create New"), [this] { CreateTagFromSearchText(); });
    };
    Menu->Add(create);
    TZuStickyMenuItem manage;
    manage.Caption = QStringLiteral("Manage Tags");
    manage.ImageIndex = kManageImage;
    manage.OnClick = [this] {
        ZuRunGuarded(Menu, QStringLiteral("Manage Tags"), [this] {
            // Closed before OnManageTags runs, so the handler finds the menu already shut.
            Menu->close();
            if (OnManageTags)
                OnManageTags();
        });
    };
    Menu->Add(manage);
    // By the time this call runs, the item's Checked already holds its new state, and CheckClick
    // takes it as add or remove.
    Menu->OnCheckClick = [this](int index) {
        ZuRunGuarded(Menu, Menu->Item(index).Caption, [this, index] { CheckClick(index); });
    };
}

bool TZuTagsMenu::HasDoc() const { return Project && TargetDoc && Project() && TargetDoc(); }

void TZuTagsMenu::Open(const QPoint& ScreenPos)
{
    if (!HasDoc())
        return;
    edtSearchTag->clear();
    // Marks as checked the tags the target document has.
    Tags()->FillTagItems(Project()->Tags, TargetDoc(), kTagGroup, kFirstTagItem, Menu);
    // "Manage Tags", the last item, only where a tag manager is installed.
    Menu->Item(Menu->Count() - 1).Visible = ZuApp()->Hooks.ManageTags.Registered();
    Menu->Changed();
    Menu->SetHotIndex(-1);
    // The search field was just emptied, so this hides the Create New button.
    UpdateSearchTagButton();
    Menu->Popup(ScreenPos);
}

void TZuTagsMenu::UpdateSearchTagButton() { btnCreateTag->setVisible(!edtSearchTag->text().trimmed().isEmpty()); }

void TZuTagsMenu::SearchTextChanged()
{
    // First, so that the menu is laid out with the search row's Create New button.
    UpdateSearchTagButton();
    // clear() in Open also emits textChanged before Popup. The menu is not open yet, so no
    // filtering happens then.
    if (!Menu->IsOpen())
        return;
    Tags()->FilterItems(Menu, edtSearchTag->text().trimmed(), kTagGroup);
    // Keeps a highlight that is still visible after filtering; otherwise moves it to the first
    // visible tag.
    if (Tags()->HighlightedIndex(Menu, kTagGroup) == -1)
        Tags()->SetHighlightedIndex(Menu, Tags()->FirstVisibleItem(Menu, kTagGroup));
}

bool TZuTagsMenu::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != edtSearchTag || Event->type() != QEvent::KeyPress)
        return QObject::eventFilter(Watched, Event);
    bool consumed = false;
    ZuRunGuarded(edtSearchTag, edtSearchTag->objectName(),
                 [&] { consumed = SearchKeyPress(static_cast<QKeyEvent*>(Event)); });
    // True keeps the key from reaching the line edit.
    return consumed;
}

bool TZuTagsMenu::SearchKeyPress(QKeyEvent* Key)
{
    // The keypad bit is dropped so that keypad Enter and the keypad arrows count as unmodified.
    const Qt::KeyboardModifiers modifiers = Key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && (Key->key() == Qt::Key_Delete || Key->key() == Qt::Key_Backspace)) {
        edtSearchTag->clear();
        return true;
    }
    // Other modified keys, such as Shift with a letter, go on to the line edit as typing.
    if (modifiers != Qt::NoModifier)
        return false;
    const int current = Tags()->HighlightedIndex(Menu, kTagGroup);
    switch (Key->key()) {
    case Qt::Key_Escape:
        // Escape with text empties the field; a second Escape, with the field empty, closes the
        // menu.
        if (edtSearchTag->text().isEmpty())
            Menu->close();
        else
            edtSearchTag->clear();
        return true;
    case Qt::Key_Down:
        Tags()->HighlightNext(Menu, current, kTagGroup);
        return true;
    case Qt::Key_Up:
        Tags()->HighlightPrev(Menu, current, kTagGroup);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplyHighlightedTag();
        return true;
    default:
        return false;
    }
}

void TZuTagsMenu::ApplyHighlightedTag()
{
    if (!HasDoc())
        return;
    const int index = Tags()->HighlightedIndex(Menu, kTagGroup);
    // With nothing highlighted, Enter creates a tag from the text, which does nothing if the text
    // is empty or the name is taken.
    if (index == -1) {
        CreateTagFromSearchText();
        return;
    }
    const int tagId = Tags()->TagIdOfItem(Menu, index);
    if (tagId != -1)
        ChangeTag(tagId, !Menu->Item(index).Checked);
    Menu->close();
}

void TZuTagsMenu::CreateTagFromSearchText()
{
    const QString name = edtSearchTag->text().trimmed();
    if (!HasDoc() || name.isEmpty() || Project()->TagExists(name))
        return;
    operator_->AddNewTagToDoc(Project(), name, TargetDoc());
    // The menu closes before OnTagsChanged, so the handler sees it already shut.
    Menu->close();
    if (OnTagsChanged)
        OnTagsChanged();
}

void TZuTagsMenu::CheckClick(int Index)
{
    const int tagId = Tags()->TagIdOfItem(Menu, Index);
    if (tagId == -1)
        return;
    // Checked is already the new state here, unlike in ApplyHighlightedTag, which toggles the
    // state itself.
    ChangeTag(tagId, Menu->Item(Index).Checked);
    // A box toggled from the keyboard closes the menu; one clicked with the mouse keeps it open.
    if (!Tags()->IsMouseOverMenu(Menu))
        Menu->close();
}

void TZuTagsMenu::ChangeTag(int TagId, bool Add)
{
    // Checked again because the document may be gone by the time a click arrives.
    if (!HasDoc())
        return;
    if (Add)
        operator_->AddDocTag(Project(), TargetDoc(), TagId);
    else
        operator_->RemoveDocTag(Project(), TargetDoc(), TagId);
    if (OnTagsChanged)
        OnTagsChanged();
}

/*
 * Fills, filters and steps through one group of check-box tag items in a sticky menu, through a
 * single shared instance. An item counts as a tag item only if it is in the group and has the
 * CheckBox style. Each change is wrapped in a TMenuUpdate, so BeginUpdate and EndUpdate are paired
 * even when an exception leaves early. Stepping moves only across visible tag items and wraps at
 * the ends, so it is meant to follow FilterItems. BuildTagMenu is separate: it makes plain
 * QActions carrying the tag ids.
 */
#include "views/TagsMenuControllerU.h"

#include "host/ZuGuardU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "host/MenuOwnerDrawModule.h"
#include "views/ZuStickyMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

TTagsMenuController* TTagsMenuController::GetInstance()
{
    // A function-local static is built on first call (thread-safe since C++11) and lives until the
    // program exits.
    static TTagsMenuController instance;
    return &instance;
}

namespace {

// Begin and end of a menu update, also when filling fails half-way.
class TMenuUpdate {
public:
    explicit TMenuUpdate(TZuStickyMenu* menu) : menu_(menu) { menu_->BeginUpdate(); }
    ~TMenuUpdate() { menu_->EndUpdate(); }
    TMenuUpdate(const TMenuUpdate&) = delete;
    TMenuUpdate& operator=(const TMenuUpdate&) = delete;

private:
    TZuStickyMenu* menu_;
};

}  // namespace

bool TTagsMenuController::IsTagItem(const TZuStickyMenu* Menu, int Index, int Group) const
{
    // Out-of-range indices, including -1 from an empty highlight, are never tag items.
    if (Index < 0 || Index >= Menu->Count())
        return false;
    const TZuStickyMenuItem& item = Menu->Item(Index);
    // The style check leaves out other items that share the group index.
    return item.GroupIndex == Group && item.Style == TZuMenuItemStyle::CheckBox;
}

bool TTagsMenuController::IsVisibleTagItem(const TZuStickyMenu* Menu, int Index, int Group) const
{
    return IsTagItem(Menu, Index, Group) && Menu->Item(Index).Visible;
}

void TTagsMenuController::FillTagItems(const TZuTagArray& Tags, const TZuDoc* Doc, int Group, int InsertAt,
                                       TZuStickyMenu* Menu)
{
    TMenuUpdate update(Menu);
    // The loop deletes backwards so the indices it has yet to visit stay valid. It removes every
    // item of the group, not only check boxes.
    for (int i = Menu->Count() - 1; i >= 0; --i)
        if (Menu->Item(i).GroupIndex == Group)
            Menu->Delete(i);
    for (const TZuTag& tag : Tags) {
        TZuStickyMenuItem item;
        item.Style = TZuMenuItemStyle::CheckBox;
        item.GroupIndex = Group;
        item.AutoClose = false;
        // Without a document every tag starts unchecked.
        item.Checked = Doc && Doc->HasTag(tag.TagId);
        item.Tag = tag.TagId;
        item.Caption = tag.TagName;
        // InsertAt counts positions in the menu after the group's items were deleted; the
        // post-increment keeps the tags in their array order.
        Menu->Insert(InsertAt++, item);
    }
}

void TTagsMenuController::FilterItems(TZuStickyMenu* Menu, const QString& Text, int Group)
{
    TMenuUpdate update(Menu);
    for (int i = 0; i < Menu->Count(); ++i)
        if (IsTagItem(Menu, i, Group))
            Menu->Item(i).Visible = Text.isEmpty() || KzHelper.ContainsText(Menu->Item(i).Caption, Text, false);
    // Changed() follows the visibility edits so the menu redraws the filtered list.
    Menu->Changed();
}

int TTagsMenuController::FirstVisibleItem(const TZuStickyMenu* Menu, int Group) const
{
    for (int i = 0; i < Menu->Count(); ++i)
        if (IsVisibleTagItem(Menu, i, Group))
            return i;
    return -1;
}

int TTagsMenuController::LastVisibleItem(const TZuStickyMenu* Menu, int Group) const
{
    for (int i = Menu->Count() - 1; i >= 0; --i)
        if (IsVisibleTagItem(Menu, i, Group))
            return i;
    return -1;
}

int TTagsMenuController::Step(const TZuStickyMenu* Menu, int Current, int Group, int Delta) const
{
    // The wrap target is the first visible item when stepping forward and the last when stepping
    // back; it is -1 when no tag item is visible. Example: visible items at 2, 4 and 7: from 7
    // forward the loop finds none and wraps to 2; from 4 back it returns 2.
    const int wrapTo = Delta > 0 ? FirstVisibleItem(Menu, Group) : LastVisibleItem(Menu, Group);
    if (Current < 0)
        return wrapTo;
    // The scan skips hidden items, other groups and non-check-box items. Current itself need not
    // be a tag item.
    for (int i = Current + Delta; i >= 0 && i < Menu->Count(); i += Delta)
        if (IsVisibleTagItem(Menu, i, Group))
            return i;
    return wrapTo;
}

void TTagsMenuController::HighlightNext(TZuStickyMenu* Menu, int Current, int Group)
{
    SetHighlightedIndex(Menu, Step(Menu, Current, Group, +1));
}

void TTagsMenuController::HighlightPrev(TZuStickyMenu* Menu, int Current, int Group)
{
    SetHighlightedIndex(Menu, Step(Menu, Current, Group, -1));
}

void TTagsMenuController::SetHighlightedIndex(TZuStickyMenu* Menu, int Index)
{
    TMenuUpdate update(Menu);
    // An Index of -1 from Step, when nothing is visible, passes straight to SetHotIndex.
    Menu->SetHotIndex(Index);
}

int TTagsMenuController::HighlightedIndex(const TZuStickyMenu* Menu, int Group) const
{
    const int index = Menu->HotIndex();
    // The hot item may belong to another group or be filtered out; then the answer is -1.
    return IsVisibleTagItem(Menu, index, Group) ? index : -1;
}

int TTagsMenuController::TagIdOfItem(const TZuStickyMenu* Menu, int Index) const
{
    // The item's Tag field holds the tag id set by FillTagItems; an out-of-range index gives -1.
    return Index < 0 || Index >= Menu->Count() ? -1 : int(Menu->Item(Index).Tag);
}

bool TTagsMenuController::IsMouseOverMenu(const TZuStickyMenu* Menu) const
{
    // QCursor::pos() is global, and a popup menu's frame geometry is in screen coordinates as a
    // top-level window.
    return Menu->isVisible() && Menu->frameGeometry().contains(QCursor::pos());
}

void TTagsMenuController::BuildTagMenu(TZuProject* Project, QMenu* PopupMenu,
                                       const std::function<void(QAction* Item)>& OnClick, QMenu* ParentItem)
{
    // Every action has PopupMenu as its QObject parent, even when it is added to the submenu.
    QMenu* target = ParentItem ? ParentItem : PopupMenu;
    target->clear();
    for (const TZuTag& tag : Project->Tags) {
        // "&&" shows a tag name's "&" instead of taking it as a mnemonic.
        QAction* item = new QAction(QString(tag.TagName).replace(u'&', QLatin1String("&&")), PopupMenu);
        item->setData(tag.TagId);
        target->addAction(item);
        if (OnClick)
            QObject::connect(item, &QAction::triggered, item,
                             [OnClick, item] { ZuRunGuarded(item, item->text(), [&] { OnClick(item); }); });
    }
    // The owner-draw look goes on the submenu item when there is one, otherwise on the whole
    // popup.
    if (ParentItem)
        dmMenuOwnerDraw()->ApplyToMenuItem(ParentItem);
    else
        dmMenuOwnerDraw()->ApplyToMenu(PopupMenu);
}

#pragma once
// The one shared object that fills, filters and steps through the tag items of a sticky tag menu (a
// check box per tag, in one group), and builds the plain tag menus used for filtering.
#include "model/ZuDocU.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;
class TZuProject;
class TZuStickyMenu;

class TTagsMenuController {
public:
    static TTagsMenuController* GetInstance();

    // Replaces the group's items by one check box per tag, from InsertAt on, checked where Doc has
    // the tag; clicks leave the menu open.
    void FillTagItems(const TZuTagArray& Tags, const TZuDoc* Doc, int Group, int InsertAt, TZuStickyMenu* Menu);
    // Shows the group's check boxes whose caption holds Text (any case); all of them for an empty Text.
    void FilterItems(TZuStickyMenu* Menu, const QString& Text, int Group);
    int FirstVisibleItem(const TZuStickyMenu* Menu, int Group) const;
    int LastVisibleItem(const TZuStickyMenu* Menu, int Group) const;
    // Steps to the next or previous visible tag item, wrapping at the ends; Current -1 starts at the
    // first (next) or last (previous) one. Hidden items are stepped over, so the highlight never rests
    // on a tag the filter hides.
    void HighlightNext(TZuStickyMenu* Menu, int Current, int Group);
    void HighlightPrev(TZuStickyMenu* Menu, int Current, int Group);
    void SetHighlightedIndex(TZuStickyMenu* Menu, int Index);
    // The highlighted item when it is a visible tag item of the group, else -1.
    int HighlightedIndex(const TZuStickyMenu* Menu, int Group) const;
    int TagIdOfItem(const TZuStickyMenu* Menu, int Index) const;
    bool IsMouseOverMenu(const TZuStickyMenu* Menu) const;

    // One item per project tag (caption the name, data the id) in ParentItem, or in PopupMenu when
    // ParentItem is nil, each running OnClick; then the two-line menu look.
    void BuildTagMenu(TZuProject* Project, QMenu* PopupMenu, const std::function<void(QAction* Item)>& OnClick,
                      QMenu* ParentItem);

private:
    bool IsTagItem(const TZuStickyMenu* Menu, int Index, int Group) const;
    bool IsVisibleTagItem(const TZuStickyMenu* Menu, int Index, int Group) const;
    int Step(const TZuStickyMenu* Menu, int Current, int Group, int Delta) const;
};

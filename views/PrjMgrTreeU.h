#pragma once
// What the project manager form asks of the project tree it embeds: the one place where the form
// meets the tree view's class.
#include <QWidget>

#include <memory>

class IZuProjectObserver;
class TZuDoc;
class TZuProject;

class IZuPrjMgrTree {
public:
    virtual ~IZuPrjMgrTree() = default;

    virtual QWidget* Widget() = 0;
    virtual IZuProjectObserver* Observer() = 0;
    virtual void Rebuild() = 0;
    // The row of Doc, when it is not the focused one already, becomes focused without the tree's
    // own selection handling and is scrolled into view.
    virtual void FocusDoc(TZuDoc* Doc) = 0;
    // Marks every node open; the rows open at the tree's next rebuild (a search notice brings one).
    virtual void ExpandAll() = 0;
    virtual void AddDocument(bool AsSibling) = 0;
    virtual void SelectNextDoc() = 0;
    virtual void SelectPrevDoc() = 0;
    // Shows the pane, focuses the tree when it can take the focus and repaints it at once.
    virtual void Focus() = 0;
    // Focuses the tree on the first search-hit row (the first row when the tree shows no hit), as the
    // tree's own selection does.
    virtual void FocusFirstHit() = 0;
    virtual void CompileDrafts() = 0;
    // Ends an in-place edit; puts the screen's hint font back when the tree shows document hints.
    virtual void PaneExited() = 0;
};

// The project tree of Project for the form Owner (the widget is Owner's child).
std::unique_ptr<IZuPrjMgrTree> CreatePrjMgrTree(QWidget* Owner, TZuProject* Project);

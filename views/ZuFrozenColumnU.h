#pragma once
// The fixed columns of a tree, kept in view while the tree scrolls sideways: a second tree laid
// over the first one's left edge, sharing its model and selection and showing only the fixed
// columns. It scrolls, expands and sizes its columns with the tree; mouse input on it goes to the
// tree (as if the tree were not scrolled sideways), so do drags and drops, and the fixed cells are
// edited in it.
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class TZuStringTree;

class TZuFrozenColumn : public QObject {
    Q_OBJECT
public:
    explicit TZuFrozenColumn(TZuStringTree* Tree);

    TZuStringTree* Overlay() const { return overlay_; }
    // Takes the tree's painting and measuring events and settings again (after the owner set them).
    void CopyOwnerEvents();
    // Shows the overlay while the tree has a fixed column, with the tree's column sizes.
    void Update();
    // Expands in the overlay what is expanded in the tree (after the tree was rebuilt quietly).
    void SyncExpansion(const QModelIndex& Parent);
    // What is dragged over the overlay goes to Handler, placed in the tree's viewport (Qt gives a
    // drag's events to the widget it entered, so they cannot be passed on as events); unset, the
    // overlay takes no drops.
    void SetDragInput(std::function<bool(QEvent*)> Handler);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SyncColumns();
    void SyncExpanded(TZuStringTree* From, TZuStringTree* To, const QModelIndex& Index, bool Expanded);
    void KeepFixedColumnsFirst();
    bool ForwardMouse(QEvent* Event);
    bool ForwardDrag(QEvent* Event);
    QPoint InTree(const QPointF& Pos) const;

    TZuStringTree* tree_;
    QPointer<TZuStringTree> overlay_;
    QObject* treeViewport_ = nullptr;
    QObject* overlayViewport_ = nullptr;
    bool syncing_ = false;
    std::function<bool(QEvent*)> dragInput_;
};

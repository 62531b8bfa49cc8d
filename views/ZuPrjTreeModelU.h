#pragma once
// The item model of the project trees: a QAbstractItemModel over a TZuDoc tree, read in place. The
// internal id of an index is the node itself; a search-hit row carries a record owned by the model,
// tagged in the id's low bit; a top-level row of the owner's own kind (add row, totals row) carries
// its kind, tagged in the id's second bit. The children of a document row are first its search hits,
// then its visible children.
//
// The model keeps the child lists it has shown, per parent: they are the rows the views were told
// of. The project's notices come after a link changed, too late for beginInsertRows and its kin, so
// ApplyTreeChanges compares the kept lists with the tree and tells the difference as moves, inserts
// and removals, one range at a time; the views then keep their expansion, selection and scroll
// position by themselves. Between a change and that call the views go on seeing the kept lists. A
// reset (SetRootDoc, Clear) is for a whole reload only. Kept lists also spare walking a folder of
// thousands of children once per row. Hit counts are kept until the reset (a search filling
// SearchResults meanwhile changes nothing the views were told).
#include "views/ZuTreeNodeDataU.h"

#include <QAbstractItemModel>
#include <QList>
#include <QVariant>

#include <unordered_map>
#include <vector>

class TZuDoc;

// Roles beyond Qt's own that the tree's delegate reads.
enum TZuTreeRole : int {
    StaticTextRole = Qt::UserRole + 1,  // text drawn after the cell text, in grey
    StaticColorRole,                    // its colour
    GhostedRole,                        // the icon is drawn faded (a cut document)
    MultiLineRole,                      // the row's texts wrap
    MarkupTextRole,                     // what the markup renderer draws, when it is not the cell text
    FrameRole,                          // a 1-pixel frame of this colour around the cell
};

// What the cells show: supplied by the view that owns the tree.
class IZuTreeCellSource {
public:
    // How many top-level rows there are: the root's visible children, then rows of the owner's own
    // kinds (an add row, a totals row), whose kinds ExtraRootRowKind tells.
    virtual int GetRootChildCount() = 0;
    virtual TZuNodeKind ExtraRootRowKind(int Index)
    {
        (void)Index;
        return nkNone;
    }
    virtual QVariant CellData(const TZuTreeNodeData& Node, int Column, int Role) = 0;
    virtual bool IsCellEditable(const TZuTreeNodeData& Node, int Column) = 0;
    // An accepted in-place edit; false leaves the cell as it was.
    virtual bool CellTextEdited(const TZuTreeNodeData& Node, int Column, const QString& Text) = 0;

protected:
    ~IZuTreeCellSource() = default;
};

class TZuPrjTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TZuPrjTreeModel(int ColumnCount, IZuTreeCellSource* Cells, QObject* Parent = nullptr);
    ~TZuPrjTreeModel() override;

    // The node whose visible children are the top-level rows; none shows no rows. Every call drops
    // the rows and kept child lists and reads the tree afresh.
    void SetRootDoc(TZuDoc* Root);
    // Tells the views how the tree under the root changed since they were last told: rows moved,
    // inserted and removed, as ranges. Run after every notice of a structural change.
    void ApplyTreeChanges();
    TZuDoc* RootDoc() const { return root_; }
    // The tree shows nothing until the next Reset (the project is going away).
    void Clear();

    TZuTreeNodeData NodeData(const QModelIndex& Index) const;
    // The document row of Doc, or an invalid index when Doc has no row (hidden, or outside the root).
    QModelIndex IndexOfDoc(const TZuDoc* Doc, int Column = 0) const;
    // Tells the views that Doc's row changed; nothing when it has none.
    void DocChanged(const TZuDoc* Doc);
    // The top-level row of the owner's own Kind (add row, totals row); invalid when there is none.
    QModelIndex IndexOfExtraRow(TZuNodeKind Kind, int Column = 0) const;
    // Tells the views that the rows of the owner's own kinds changed (a total moved).
    void ExtraRowsChanged();

    void SetHeader(int Column, const QString& Text, const QVariant& Icon = {});

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    bool hasChildren(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

private:
    struct HitRecord {
        TZuDoc* doc;
        int hit;
    };
    using DocList = std::vector<TZuDoc*>;

    // The kept child list of Doc; read from the tree the first time, leaving out documents the views
    // were told of elsewhere (a move not yet told).
    const DocList& ChildrenOf(const TZuDoc* Doc) const;
    int HitCount(const TZuDoc* Doc) const;
    // The row of a document of a kept list; invalid for the root.
    QModelIndex RowIndex(const TZuDoc* Doc, int Column = 0) const;
    int FirstDocRow(const TZuDoc* Parent) const { return HitCount(Parent); }
    void Renumber(const TZuDoc* Parent, size_t From) const;
    // --- ApplyTreeChanges (ZuPrjTreeModelChanges.cpp) ---
    void KeepMoveTargets(TZuDoc* Parent);
    void KeepChain(TZuDoc* Parent);
    struct Placed {
        TZuDoc* parent;
        size_t count;  // its visible children: the kept list's length once the change is told
    };
    void PlaceChildren(TZuDoc* Parent, std::vector<Placed>& Done);
    void BringTo(TZuDoc* Parent, size_t Pos, TZuDoc* Doc);
    void InsertNew(TZuDoc* Parent, size_t Pos, const DocList& Docs);
    void Remove(TZuDoc* Parent, size_t Pos, size_t Count);
    void ForgetBelow(const TZuDoc* Doc);
    void ForgetUnplaced(const std::vector<Placed>& Done);
    void UpdateExtraRows();
    static DocList VisibleChildren(const TZuDoc* Doc);
    HitRecord* HitRecordOf(TZuDoc* Doc, int Hit) const;
    static quintptr DocId(const TZuDoc* Doc) { return quintptr(Doc); }
    static bool IsHitId(quintptr Id) { return Id & 1u; }
    static bool IsExtraId(quintptr Id) { return Id & 2u; }
    static quintptr ExtraId(TZuNodeKind Kind) { return (quintptr(Kind) << 3) | 2u; }
    int TopLevelRowCount() const;
    int ExtraRowCount() const;
    void DropCaches();

    int columns_;
    IZuTreeCellSource* cells_;
    TZuDoc* root_ = nullptr;
    bool cleared_ = false;
    mutable std::unordered_map<const TZuDoc*, DocList> children_;
    // Where each document of a kept list stands: its parent and its position among the docs there.
    mutable std::unordered_map<const TZuDoc*, TZuDoc*> parentOf_;
    mutable std::unordered_map<const TZuDoc*, int> rowOf_;
    mutable int extraRows_ = -1;  // top-level rows of the owner's own kinds, asked once per change
    // Hit records per document, made when its row count is first read and kept until the reset or
    // until its row goes; a document's list never grows, so indexes may point into it.
    mutable std::unordered_map<const TZuDoc*, std::vector<HitRecord>> hits_;
    QList<QString> headerTexts_;
    QList<QVariant> headerIcons_;
};

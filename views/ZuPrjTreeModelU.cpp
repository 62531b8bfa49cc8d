/*
 * Serves a tree of TZuDoc nodes to Qt views, reading the documents in place and caching what it
 * has shown. ChildrenOf fills children_, parentOf_ and rowOf_ lazily as views ask, and HitCount
 * fills hits_ with one record per search result. index() packs a document pointer, a tagged
 * hit-record pointer or a tagged row kind into the internal id, and NodeData unpacks it. Under a
 * document, its hits come first and then its kept children; at top level, the root's kept children
 * come first, followed by rows whose kinds the cell source reports. SetRootDoc and Clear drop
 * every cache inside a model reset, since hit ids point into those caches.
 */
#include "views/ZuPrjTreeModelU.h"

#include "model/ZuDocU.h"

TZuPrjTreeModel::TZuPrjTreeModel(int ColumnCount, IZuTreeCellSource* Cells, QObject* Parent)
    : QAbstractItemModel(Parent),
      columns_(ColumnCount),
      cells_(Cells)
{
    // Sized to the column count, so SetHeader and headerData can index by column directly.
    headerTexts_.resize(ColumnCount);
    headerIcons_.resize(ColumnCount);
}

TZuPrjTreeModel::~TZuPrjTreeModel() = default;

void TZuPrjTreeModel::SetRootDoc(TZuDoc* Root)
{
    // The caches are dropped between the begin and end of the reset, so views re-read every row
    // and keep no index into freed hit records.
    beginResetModel();
    root_ = Root;
    cleared_ = false;
    DropCaches();
    endResetModel();
}

void TZuPrjTreeModel::Clear()
{
    beginResetModel();
    // root_ is kept; cleared_ alone makes index, rowCount and IndexOfDoc answer as empty until
    // SetRootDoc.
    cleared_ = true;
    DropCaches();
    endResetModel();
}

void TZuPrjTreeModel::DropCaches()
{
    children_.clear();
    parentOf_.clear();
    rowOf_.clear();
    // -1 marks the extra-row count as unknown, so ExtraRowCount asks the cell source again.
    extraRows_ = -1;
    hits_.clear();
}

const TZuPrjTreeModel::DocList& TZuPrjTreeModel::ChildrenOf(const TZuDoc* Doc) const
{
    auto found = children_.find(Doc);
    if (found != children_.end())
        return found->second;
    DocList kids;
    // Visible children are taken in order, but any document already placed in another kept list is
    // skipped, so parentOf_ keeps a single answer per document.
    for (TZuDoc* c = Doc->GetFirstVisibleChild(); c; c = c->GetNextVisibleSibling())
        if (!parentOf_.count(c))
            kids.push_back(c);
    // The list is stored before the loop because Renumber reads it back from children_ with at().
    DocList& kept = children_[Doc] = std::move(kids);
    for (TZuDoc* c : kept)
        parentOf_[c] = const_cast<TZuDoc*>(Doc);
    // rowOf_ counts documents only; RowIndex adds the parent's hit count. For example, a kept list
    // [A, B, C] under a document with 2 hits gives rowOf_ values 0, 1, 2 and model rows 2, 3, 4.
    Renumber(Doc, 0);
    return kept;
}

void TZuPrjTreeModel::Renumber(const TZuDoc* Parent, size_t From) const
{
    const DocList& kept = children_.at(Parent);
    for (size_t i = From; i < kept.size(); ++i)
        rowOf_[kept[i]] = int(i);
}

int TZuPrjTreeModel::HitCount(const TZuDoc* Doc) const
{
    // The root has no row, so its hits are never shown and the top-level rows start with its
    // children.
    if (Doc == root_)
        return 0;
    auto found = hits_.find(Doc);
    if (found == hits_.end()) {
        // The first read fixes the count. Hits found later get no records until a reset, so the
        // row count the views saw stays true, and the vector never reallocates under the hit ids.
        auto& records = hits_[Doc];
        TZuDoc* doc = const_cast<TZuDoc*>(Doc);
        const int count = Doc->GetSearchResultCount();
        records.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            records.push_back(HitRecord{doc, i});
        return count;
    }
    return int(found->second.size());
}

QModelIndex TZuPrjTreeModel::RowIndex(const TZuDoc* Doc, int Column) const
{
    if (Doc == root_)
        return {};
    auto found = parentOf_.find(Doc);
    if (found == parentOf_.end())
        return {};
    // The model row is the parent's hit count plus the document's place in its kept list.
    return createIndex(FirstDocRow(found->second) + rowOf_.at(Doc), Column, DocId(Doc));
}

TZuPrjTreeModel::HitRecord* TZuPrjTreeModel::HitRecordOf(TZuDoc* Doc, int Hit) const
{
    // HitCount also creates the records, so at() below finds the list.
    if (Hit < 0 || Hit >= HitCount(Doc))
        return nullptr;
    return &hits_.at(Doc).at(size_t(Hit));
}

TZuTreeNodeData TZuPrjTreeModel::NodeData(const QModelIndex& Index) const
{
    if (!Index.isValid() || Index.model() != this)
        return {};
    const quintptr id = Index.internalId();
    // An extra id holds the kind above bit 3, with the 2 bit set. For example, a kind of value 4
    // is stored as (4<<3)|2 = 34 and read back as 34>>3 = 4.
    if (IsExtraId(id))
        return {TZuNodeKind(id >> 3), nullptr, -1};
    if (IsHitId(id)) {
        // Clearing the tag bit restores the record's address inside hits_.
        auto* rec = reinterpret_cast<HitRecord*>(id & ~quintptr(1));
        return {nkSearchHit, rec->doc, rec->hit};
    }
    return {nkDoc, reinterpret_cast<TZuDoc*>(id), -1};
}

QModelIndex TZuPrjTreeModel::IndexOfDoc(const TZuDoc* Doc, int Column) const
{
    if (!Doc || !root_ || cleared_ || Doc == root_)
        return {};
    if (!parentOf_.count(Doc)) {
        // Not shown yet: it may stand in a list no view has read.
        const TZuDoc* parent = Doc->Parent;
        // If the parent's list is already kept and lacks Doc, no row is made up for it here.
        if (!parent || !Doc->IsVisible() || children_.count(parent))
            return {};
        // The recursion builds the lists from the root down, so ChildrenOf runs only for a parent
        // that has a row itself.
        if (parent != root_ && !IndexOfDoc(parent).isValid())
            return {};
        ChildrenOf(parent);
        if (!parentOf_.count(Doc))
            return {};
    }
    return RowIndex(Doc, Column);
}

void TZuPrjTreeModel::DocChanged(const TZuDoc* Doc)
{
    const QModelIndex first = IndexOfDoc(Doc, 0);
    if (first.isValid())
        emit dataChanged(first, first.siblingAtColumn(columns_ - 1));
}

QModelIndex TZuPrjTreeModel::IndexOfExtraRow(TZuNodeKind Kind, int Column) const
{
    if (!root_ || cleared_)
        return {};
    const int docs = int(ChildrenOf(root_).size());
    const int rows = TopLevelRowCount();
    // Extra rows follow the documents, and row - docs is the index the cell source takes. For
    // example, with 5 documents and 2 extra rows, rows 5 and 6 ask for kinds 0 and 1.
    for (int row = docs; row < rows; ++row)
        if (cells_->ExtraRootRowKind(row - docs) == Kind)
            return createIndex(row, Column, ExtraId(Kind));
    return {};
}

void TZuPrjTreeModel::ExtraRowsChanged()
{
    if (!root_ || cleared_)
        return;
    const int docs = int(ChildrenOf(root_).size());
    const int rows = TopLevelRowCount();
    if (rows > docs)
        emit dataChanged(index(docs, 0), index(rows - 1, columns_ - 1));
}

int TZuPrjTreeModel::TopLevelRowCount() const { return int(ChildrenOf(root_).size()) + ExtraRowCount(); }

int TZuPrjTreeModel::ExtraRowCount() const
{
    // The owner's count, never fewer rows than there are documents to show; asked once per reset or
    // change, since the owner may count the root's children to answer.
    if (extraRows_ < 0) {
        const int docs = int(ChildrenOf(root_).size());
        // For example, a count of 7 from the source with 5 kept children gives 2 extra rows.
        extraRows_ = cells_ ? qMax(0, cells_->GetRootChildCount() - docs) : 0;
    }
    return extraRows_;
}

void TZuPrjTreeModel::SetHeader(int Column, const QString& Text, const QVariant& Icon)
{
    headerTexts_[Column] = Text;
    headerIcons_[Column] = Icon;
    emit headerDataChanged(Qt::Horizontal, Column, Column);
}

QModelIndex TZuPrjTreeModel::index(int Row, int Column, const QModelIndex& Parent) const
{
    if (Row < 0 || Column < 0 || Column >= columns_)
        return {};
    const TZuTreeNodeData parent = NodeData(Parent);
    // Hit rows and extra rows have no children.
    if (Parent.isValid() && parent.Kind != nkDoc)
        return {};
    TZuDoc* doc = Parent.isValid() ? parent.Doc : root_;
    if (!doc || cleared_)
        return {};
    const int hits = HitCount(doc);
    if (Row < hits)
        return createIndex(Row, Column, quintptr(HitRecordOf(doc, Row)) | 1u);
    const DocList& kids = ChildrenOf(doc);
    if (size_t(Row - hits) < kids.size())
        return createIndex(Row, Column, DocId(kids[size_t(Row - hits)]));
    // Only the root has extra rows, and they come after its documents.
    if (Parent.isValid() || Row >= TopLevelRowCount())
        return {};
    const TZuNodeKind kind = cells_->ExtraRootRowKind(Row - int(kids.size()));
    return kind == nkNone ? QModelIndex() : createIndex(Row, Column, ExtraId(kind));
}

QModelIndex TZuPrjTreeModel::parent(const QModelIndex& Child) const
{
    const TZuTreeNodeData node = NodeData(Child);
    if (!node.Doc)
        return {};  // a top-level row of the owner's own kind, or none
    // A hit's parent is the document row that holds it.
    if (node.Kind == nkSearchHit)
        return RowIndex(node.Doc);
    auto found = parentOf_.find(node.Doc);
    return found == parentOf_.end() ? QModelIndex() : RowIndex(found->second);
}

int TZuPrjTreeModel::rowCount(const QModelIndex& Parent) const
{
    if (Parent.column() > 0 || cleared_)
        return 0;
    const TZuTreeNodeData node = NodeData(Parent);
    if (Parent.isValid() && node.Kind != nkDoc)
        return 0;
    const TZuDoc* doc = Parent.isValid() ? node.Doc : root_;
    if (!doc)
        return 0;
    // At top level the count is the root's documents plus the extra rows; the root's hits are
    // never counted.
    if (!Parent.isValid())
        return TopLevelRowCount();
    return HitCount(doc) + int(ChildrenOf(doc).size());
}

int TZuPrjTreeModel::columnCount(const QModelIndex&) const { return columns_; }

bool TZuPrjTreeModel::hasChildren(const QModelIndex& Parent) const
{
    if (!Parent.isValid())
        return rowCount() > 0;
    const TZuTreeNodeData node = NodeData(Parent);
    if (Parent.column() != 0 || node.Kind != nkDoc)
        return false;
    // A folder whose children are all hidden keeps its button until it is opened and found empty.
    const TZuDoc* doc = node.Doc;
    return HitCount(doc) > 0 || !ChildrenOf(doc).empty() || (doc->FirstChild && !doc->Expanded);
}

QVariant TZuPrjTreeModel::data(const QModelIndex& Index, int Role) const
{
    const TZuTreeNodeData node = NodeData(Index);
    if (node.Kind == nkNone || !cells_)
        return {};
    return cells_->CellData(node, Index.column(), Role);
}

bool TZuPrjTreeModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    const TZuTreeNodeData node = NodeData(Index);
    // Only edit-role changes go to the cell source, which decides whether the edit is kept.
    if (Role != Qt::EditRole || node.Kind == nkNone || !cells_)
        return false;
    return cells_->CellTextEdited(node, Index.column(), Value.toString());
}

Qt::ItemFlags TZuPrjTreeModel::flags(const QModelIndex& Index) const
{
    const TZuTreeNodeData node = NodeData(Index);
    if (node.Kind == nkNone)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only document rows can be dragged.
    if (node.Kind == nkDoc)
        f |= Qt::ItemIsDragEnabled;
    if (cells_ && cells_->IsCellEditable(node, Index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TZuPrjTreeModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= columns_)
        return {};
    if (Role == Qt::DisplayRole)
        return headerTexts_.at(Section);
    if (Role == Qt::DecorationRole)
        return headerIcons_.at(Section);
    return {};
}

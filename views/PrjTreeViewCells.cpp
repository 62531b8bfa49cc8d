// The project tree view: cell texts, icons, fonts, colours, row heights and the painting around rows.
#include "views/PrjTreeViewForm.h"

#include "host/ImagesModule.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Colour values in vcl::TColor form, turned into QColor through vcl::ToQColor where they are used;
// the first one marks system and folder rows while document type icons are hidden.
constexpr vcl::TColor kSystemFolderColor = 21714;  // orange-brown
constexpr vcl::TColor kShapeBottomColor = 15921390;
constexpr vcl::TColor kShapeFrameColor = 14079444;
constexpr vcl::TColor kContextFrameColor = 0xFF0000;  // blue

// DocIcon uses this to leave label and status icons off folder-kind documents.
bool IsBuiltInFolder(const TZuDoc* Doc) { return Doc->IsFolderKind(); }

}  // namespace

// --- texts ---------------------------------------------------------------------------------------

void TfrmPrjTreeView::GetCellText(const TZuTreeNodeData& Node, int Column, QString& Text, TZuCellTextType TextType)
{
    // Cleared first, so any node, column and text type that no branch matches yields empty text,
    // which DocRowData turns into an empty QVariant for the static role.
    Text.clear();
    if (Node.Kind == nkDoc) {
        // Static text is the search result count shown after the title, in the title column only:
        // a document with 3 results gives "(3)".
        if (TextType == cttStatic) {
            if (Column == FTitleColumn && Node.Doc->HasSearchResults())
                Text = QStringLiteral("(%1)").arg(Node.Doc->GetSearchResultCount());
        } else if (Column == FTitleColumn) {
            Text = Node.Doc->Title;
        } else if (Column == FLabelColumn || Column == FStatusColumn || Column == FMenuColumn) {
            Text = QStringLiteral(" ");  // keeps a long title from spilling into these cells
        }
    } else if (Node.Kind == nkSearchHit && TextType == cttNormal && Column == FTitleColumn) {
        // A search hit row has text only in the title column, and only when HitOf finds its hit;
        // otherwise it stays empty.
        if (HitOf(Node))
            Text = Node.Doc->SearchHitContext(Node.HitIndex);
    }
}

// Only the title column can be edited; IsCellEditable and CellTextEdited both check this.
bool TfrmPrjTreeView::IsColumnEditable(int Column) { return Column == FTitleColumn; }

bool TfrmPrjTreeView::IsMenuColumn(int Column) { return Column == FMenuColumn; }

// The fill that AfterItemErase paints under the hot row.
QColor TfrmPrjTreeView::GetHotRowColor() { return vcl::ToQColor(15137535); }

bool TfrmPrjTreeView::IsCellEditable(const TZuTreeNodeData& Node, int Column)
{
    // Search hit rows and system-kind documents are never editable, whatever the column.
    return Node.IsDoc() && !Node.Doc->IsSystemKind() && IsColumnEditable(Column);
}

// Rows of any other kind give an empty QVariant for every role.
QVariant TfrmPrjTreeView::CellData(const TZuTreeNodeData& Node, int Column, int Role)
{
    if (Node.Kind == nkDoc)
        return DocRowData(Node.Doc, Column, Role);
    if (Node.Kind == nkSearchHit)
        return HitRowData(Node, Column, Role);
    return {};
}

QVariant TfrmPrjTreeView::DocRowData(TZuDoc* Doc, int Column, int Role)
{
    // A document node with hit index -1, so GetCellText can serve document rows too.
    const TZuTreeNodeData node{nkDoc, Doc, -1};
    QString text;
    switch (Role) {
    case Qt::DisplayRole:
        GetCellText(node, Column, text, cttNormal);
        return text;
    case Qt::EditRole:
        // The editor starts from the raw title, and only the title column has edit data.
        return Column == FTitleColumn ? QVariant(Doc->Title) : QVariant();
    case StaticTextRole:
        GetCellText(node, Column, text, cttStatic);
        // Empty static text becomes a null QVariant, so no count is shown.
        return text.isEmpty() ? QVariant() : QVariant(text);
    case StaticColorRole:
        return vcl::ToQColor(vcl::clGrayText);
    case Qt::DecorationRole: {
        const QIcon icon = DocIcon(Doc, Column);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case GhostedRole:
        // Documents marked Cut are ghosted in the title column only.
        return Column == FTitleColumn && Doc->Cut;
    case MultiLineRole:
        return FWordWrapping;
    case Qt::FontRole: {
        QFont font = treePrj->font();
        // Documents in the trash are struck out; folders are bold only while the document type
        // icons are hidden.
        font.setStrikeOut(Doc->IsInTrash());
        font.setBold(!FShowDocTypeIcon && Doc->IsFolder());
        return font;
    }
    case Qt::ForegroundRole:
        // The row's model index lets DocTextColor check whether the row sits on a light fill.
        return DocTextColor(Doc, model_->IndexOfDoc(Doc));
    default:
        return {};
    }
}

QVariant TfrmPrjTreeView::HitRowData(const TZuTreeNodeData& Node, int Column, int Role)
{
    QString text;
    switch (Role) {
    case Qt::DisplayRole:
        GetCellText(Node, Column, text, cttNormal);
        return text;
    case Qt::ForegroundRole: {
        // The hit row is hot only when the hot index maps to a hit with the same document and hit
        // index; a hot row on a light fill gets black text.
        const TZuTreeNodeData hot = model_->NodeData(FHotNode);
        const bool isHot = hot.Kind == nkSearchHit && hot.Doc == Node.Doc && hot.HitIndex == Node.HitIndex;
        return isHot && IsOnLightFill(FHotNode) ? QColor(Qt::black) : treePrj->palette().color(QPalette::Text);
    }
    default:
        return {};
    }
}

// Texts on the light row fills stay dark whatever the palette, so a dark palette stays readable.
bool TfrmPrjTreeView::IsOnLightFill(const QModelIndex& Node) const
{
    // The focused row is never on a light fill: AfterItemErase paints neither the gradient nor the
    // hot fill under it.
    if (!Node.isValid() || Node.siblingAtColumn(0) == treePrj->FocusedNode())
        return false;
    // These are the rows AfterItemErase fills: the hot row, and in visual style 1 every document
    // row under its gradient.
    return Node.siblingAtColumn(0) == FHotNode || (FVisualStyle == 1 && model_->NodeData(Node).Kind == nkDoc);
}

QColor TfrmPrjTreeView::DocTextColor(TZuDoc* Doc, const QModelIndex& Node)
{
    // Later rules override earlier ones: a folder that fails the filter, with icons hidden, takes
    // the system folder colour, not grey.
    QColor color = IsOnLightFill(Node) ? QColor(Qt::black) : treePrj->palette().color(QPalette::Text);
    if (!Doc->MatchesFilter)
        color = vcl::ToQColor(vcl::clGrayText);
    if (!FShowDocTypeIcon && Doc->IsSystemOrFolderKind())
        color = vcl::ToQColor(kSystemFolderColor);
    return color;
}

// --- icons ---------------------------------------------------------------------------------------

QIcon TfrmPrjTreeView::DocIcon(TZuDoc* Doc, int Column)
{
    // The title column shows the document type image from the controller, and nothing while type
    // icons are hidden.
    if (Column == FTitleColumn) {
        if (!FShowDocTypeIcon)
            return {};
        TPngImageList* list = nullptr;
        int index = -1;
        TZuPrjTreeControllerBase::GetDocImage(Doc, list, index);
        // A null list or an out-of-range index gives a null icon, which DocRowData returns as no
        // decoration.
        return list && index >= 0 && index < list->Count() ? list->Icon(index) : QIcon();
    }
    if (Column == FLabelColumn || Column == FStatusColumn) {
        if (IsBuiltInFolder(Doc) || !FProject)
            return {};
        TPngImageList* list = Column == FLabelColumn ? FProject->GetLabelImages() : FProject->GetStatusImages();
        // The document's Label or Status value indexes the project's label or status image list.
        const int index = Column == FLabelColumn ? Doc->Label : Doc->Status;
        return list && index >= 0 && index < list->Count() ? list->Icon(index) : QIcon();
    }
    if (Column == FMenuColumn) {
        // The menu column shows one common image on the hot row, another on the other rows while
        // hot tracking is on, and none otherwise.
        const bool hot = FHotNode.isValid() && FHotNode == model_->IndexOfDoc(Doc);
        if (hot)
            return dmImages()->lstCommon.Icon(43);
        if (treePrj->HotTrack)
            return dmImages()->lstCommon.Icon(49);
    }
    return {};
}

// --- row heights ---------------------------------------------------------------------------------

int TfrmPrjTreeView::MeasureRow(const QModelIndex& Node)
{
    const TZuTreeNodeData data = model_->NodeData(Node);
    // Rows keep the default height unless word wrapping is on, the row is a document and the title
    // column is visible.
    if (!FWordWrapping || !data.IsDoc() || treePrj->isColumnHidden(FTitleColumn))
        return DefaultRowHeight;
    int depth = 0;
    // Depth counts ancestors: a top-level row has depth 0.
    for (QModelIndex up = Node.parent(); up.isValid(); up = up.parent())
        ++depth;
    int width = treePrj->columnWidth(FTitleColumn) - 2 * treePrj->TextMargin;
    // The indentation comes off only when the title column carries the tree's branch lines. For
    // example, a 200 pixel column with margin 4, indentation 20, depth 1 and icons shown leaves
    // 200-8-40-24 = 128 pixels.
    if (FTitleColumn == treePrj->treePosition())
        width -= treePrj->indentation() * (depth + 1);
    if (FShowDocTypeIcon)
        width -= 16 + 2 * treePrj->TextMargin;
    // The width never goes below 16, so a very narrow column still gets a positive width to
    // measure with.
    width = qMax(width, 16);
    const QFont font = treePrj->font();
    // The height is capped at that of three lines of sample text, so a long title grows its row by
    // at most three lines. One pixel is added, and the result never drops below the default
    // height.
    const int h = qMin(KzHelper.CalcTextHeight(data.Doc->Title, font, width),
                       KzHelper.CalcTextHeight(QStringLiteral("Ap1\r\nAp2\r\nAp3"), font, width));
    return qMax(DefaultRowHeight, h + 1);
}

// --- painting around rows --------------------------------------------------------------------------

QRect TfrmPrjTreeView::GetShapeRect(const TZuStringTree& Tree, const QModelIndex& Node, const QRect& RowRect)
{
    // No title content means no shape; the callers check isValid before painting.
    const QRect text = Tree.ContentRect(Node, FTitleColumn);
    if (text.isEmpty())
        return {};
    // Over the fixed columns the shape goes on past the view's right edge, into the tree beside it.
    const bool overlay = Tree.FrozenOverlay() == nullptr && &Tree != treePrj;
    const int scrollWidth = Tree.header()->length() - Tree.header()->offset();
    // In the main tree the shape ends a fixed distance short of the header content's right end in
    // viewport coordinates. It starts 20 pixels left of the title text and is inset 1 pixel at top
    // and bottom.
    const int right = overlay ? RowRect.right() + Tree.SelectionCurveRadius + 1 : scrollWidth - 22 - 1;
    return QRect(QPoint(text.left() - 20, RowRect.top() + 1), QPoint(right, RowRect.bottom() - 1));
}

void TfrmPrjTreeView::AfterItemErase(const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node,
                                     const QRect& RowRect)
{
    // The focused row gets neither the gradient nor the hot fill; the tree's selection painting
    // covers it.
    const bool focused = Node.siblingAtColumn(0) == treePrj->FocusedNode();
    if (focused)
        return;
    const bool docRow = model_->NodeData(Node).Kind == nkDoc;
    if (FVisualStyle == 1 && docRow) {
        if (const QRect shape = GetShapeRect(Tree, Node, RowRect); shape.isValid()) {
            QLinearGradient gradient(shape.topLeft(), shape.bottomLeft());
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, vcl::ToQColor(kShapeBottomColor));
            Canvas.fillRect(shape, gradient);
        }
    }
    // The hot fill is painted after the gradient and covers the whole row, so on a hot row in
    // style 1 the hot colour wins.
    if (Node.siblingAtColumn(0) == FHotNode)
        Canvas.fillRect(RowRect, GetHotRowColor());
}

void TfrmPrjTreeView::AfterItemPaint(const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node,
                                     const QRect& RowRect)
{
    // Only document rows get frames.
    if (model_->NodeData(Node).Kind != nkDoc)
        return;
    // save and restore keep the antialiasing, pen and brush from reaching later painting.
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setBrush(Qt::NoBrush);
    const qreal radius = treePrj->SelectionCurveRadius;
    if (FVisualStyle == 1) {
        if (const QRect shape = GetShapeRect(Tree, Node, RowRect); shape.isValid()) {
            Canvas.setPen(vcl::ToQColor(kShapeFrameColor));
            // The half-pixel inset puts a 1 pixel pen on pixel centres inside the shape.
            Canvas.drawRoundedRect(QRectF(shape).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
    }
    // The row the context menu was opened on is framed for as long as the popup stays open.
    if (FPopupOpen && Node.siblingAtColumn(0) == FContextNode) {
        Canvas.setPen(vcl::ToQColor(kContextFrameColor));
        Canvas.drawRoundedRect(QRectF(RowRect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    Canvas.restore();
}

void TfrmPrjTreeView::SetVisualStyle(int Style)
{
    FVisualStyle = Style;
    // The frozen overlay may not exist; the null entry is skipped.
    for (TZuStringTree* tree : {treePrj, treePrj->FrozenOverlay()}) {
        if (!tree)
            continue;
        // Horizontal grid lines show only in style 0; style 1 marks document rows with its shapes.
        tree->ShowHorzGridLines = Style == 0;
        tree->viewport()->update();
    }
}

void TfrmPrjTreeView::SetShowDocTypeIcon(bool Value)
{
    FShowDocTypeIcon = Value;
    // The icon changes the title width that MeasureRow works with, so every row height has to be
    // measured again.
    treePrj->InvalidateRowHeights();
    treePrj->viewport()->update();
}

void TfrmPrjTreeView::SetWordWrapping(bool Value)
{
    FWordWrapping = Value;
    // Rows of one height let the tree skip measuring them: the common case of large projects.
    treePrj->setUniformRowHeights(!Value);
    Rebuild(true);
}

// The multi-column outline: cell texts, markup, pictures, fonts and frames.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ImagesModule.h"
#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// Indexes into lstCommon: the output column's two states and the add row's title icon.
constexpr int kIncludedImage = 50;
constexpr int kNotIncludedImage = 51;
constexpr int kAddRowImage = 52;
constexpr vcl::TColor kBelowTargetColor = 255;  // red
// Markup colour codes for the secondary title lines and for the tags text.
const QString kGreyMarkup = QStringLiteral("$0099A8AC");
const QString kTagsMarkup = QStringLiteral("$00E7A263");

// Wraps Text in this markup's font-color tag, e.g. Coloured(kGreyMarkup, " (3)").
QString Coloured(const QString& Color, const QString& Text)
{
    return QStringLiteral("<font-color=%1>%2</font-color>").arg(Color, Text);
}

// The markup has no escapes: a "<" of the user's own text is drawn as a look-alike, so that the rest
// of the text is not taken for a tag.
QString MarkupSafe(const QString& Text)
{
    QString safe = Text;
    return safe.replace(u'<', QChar(0xFF1C));
}

// Only documents and folders fill the property columns; other nodes show just their title.
bool ShowsProperties(const TZuDoc* Doc) { return Doc->IsDocument() || Doc->IsFolder(); }

// A target of zero or less never counts: a count of 900 is below a target of 1000, but not below a
// target of 0.
bool BelowTarget(int Count, int Target) { return Target > 0 && Count < Target; }

}  // namespace

// --- texts ---------------------------------------------------------------------------------------

void TfrmMultiColPrjTreeView::GetCellText(const TZuTreeNodeData& Node, int Column, QString& Text,
                                          TZuCellTextType TextType)
{
    // Cleared first, so every early return leaves the text empty.
    Text.clear();
    if (!Project())
        return;
    if (Node.IsHit()) {
        TfrmPrjTreeView::GetCellText(Node, Column, Text, TextType);  // the snippet, in the title column
        return;
    }
    if (Node.IsDoc()) {
        TZuDoc* doc = Node.Doc;
        // Static text is a separate extra text; for documents it is only the collapsed child
        // count, in the title column.
        if (TextType == cttStatic) {
            if (Column == colTitle && ShowsChildCount(doc))
                Text = QStringLiteral("(%1)").arg(doc->GetVisibleChildCount(false));
            return;
        }
        if (Column == colTitle) {
            Text = doc->Title;
            return;
        }
        if (!ShowsProperties(doc))
            return;
        switch (Column) {
        case colLabel:
            // A label or status of 0 or less means none and gives empty text.
            Text = doc->Label > 0 ? Project()->LabelList.GetLabelName(doc->Label) : QString();
            break;
        case colStatus:
            Text = doc->Status > 0 ? Project()->StatusList.GetStatusName(doc->Status) : QString();
            break;
        case colSynopsis:
            Text = doc->Synopsis;
            break;
        case colNotes:
            Text = doc->Notes;
            break;
        case colWordsTarget:
            Text = QString::number(doc->GetTargetWordCount());
            break;
        case colCharsTarget:
            Text = QString::number(doc->GetTargetCharCount());
            break;
        case colBreak:
            Text = doc->BreakBefore != bbNoBreak ? doc->GetBreakBeforeName() : QString();
            break;
        default:
            // Any other column gets a single space rather than empty text.
            Text = QStringLiteral(" ");
            break;
        }
    } else if (Node.Kind == nkAddNewRow) {
        if (TextType == cttNormal && Column == colTitle)
            Text = GetLangStr(QStringLiteral("sClickToAdd"));
    } else if (Node.Kind == nkTotalsRow && RootDoc()) {
        // The totals row shows its count as static text and its name as normal text. Its target
        // columns get a space, because their figures come from markup in ExtraRowData.
        if (TextType == cttStatic && Column == colTitle)
            Text = QStringLiteral("(%1)").arg(RootDoc()->GetVisibleChildCount(true));
        else if (TextType == cttNormal && Column == colTitle)
            Text = GetLangStr(QStringLiteral("sTotalDocs"));
        else if (TextType == cttNormal && (Column == colWordsTarget || Column == colCharsTarget))
            Text = QStringLiteral(" ");
    }
}

QString TfrmMultiColPrjTreeView::TitleCellText(TZuDoc* Doc, bool Markup)
{
    // The title goes through MarkupSafe before the bold tags are added, so a "<" in it cannot open
    // a tag.
    const QString title = Markup ? QStringLiteral("<b>%1</b>").arg(MarkupSafe(Doc->Title)) : Doc->Title;
    QStringList lines{title};
    if (ShowsChildCount(Doc)) {
        const QString count = QStringLiteral(" (%1)").arg(Doc->GetVisibleChildCount(false));
        lines[0] += Markup ? Coloured(kGreyMarkup, count) : count;
    }
    // Tags are looked up only for a document whose id is 0 or more, and only in an open project.
    const QString tags = Project() && Doc->GetDocId() >= 0
                             ? Project()->Db->GetDocTagsText(Doc->GetDocId(), QStringLiteral(","))
                             : QString();
    if (!tags.isEmpty()) {
        const QString caption = GetLangStr(QStringLiteral("Tags"));
        lines << (Markup ? Coloured(kGreyMarkup, caption) + u' ' + Coloured(kTagsMarkup, MarkupSafe(tags))
                         : caption + u' ' + tags);
    }
    // Adds a Modified line and then a Created line, each with a friendly date.
    for (const auto& [name, time] : {std::pair{QStringLiteral("Modified"), Doc->ModifiedTime},
                                     std::pair{QStringLiteral("Created"), Doc->CreatedTime}}) {
        const QString line = GetLangStr(name) + u' ' + KzHelper.FriendlyDateTime(time);
        lines << (Markup ? Coloured(kGreyMarkup, line) : line);
    }
    // Example: "Ch 1", collapsed with 3 children and no tags, gives "Ch 1 (3)" followed by the
    // Modified and Created lines. The lines are joined by newlines, or by "<br>" with markup.
    return lines.join(Markup ? QStringLiteral("<br>") : QStringLiteral("\n"));
}

// A collapsed row counts its children. Expanded is what this outline shows: the project tree may
// have closed the same document in its own pane.
bool TfrmMultiColPrjTreeView::ShowsChildCount(TZuDoc* Doc)
{
    if (!Doc->HasChildren(false))
        return false;
    const QModelIndex row = Model()->IndexOfDoc(Doc);
    // A document without a row in this outline falls back to its own Expanded flag.
    return row.isValid() ? !treePrj->isExpanded(row) : !Doc->Expanded;
}

QString TfrmMultiColPrjTreeView::RatioCellText(int Count, int Target)
{
    // 0 and -1 both mean unset, so (0, -1) gives an empty cell. Otherwise the cell reads
    // count/target, such as "800/1000", and the count's colour code depends on BelowTarget.
    const bool none = (Count == 0 || Count == -1) && (Target == 0 || Target == -1);
    if (none)
        return {};
    const QString color = BelowTarget(Count, Target) ? QStringLiteral("$0000ff") : QStringLiteral("$000000");
    return QStringLiteral("<font-color=%1>%2</font-color>/<font-color=$000000>%3</font-color>")
        .arg(color)
        .arg(Count)
        .arg(Target);
}

bool TfrmMultiColPrjTreeView::DrawsMarkup(const QModelIndex& Node, int Column)
{
    // Tells the tree which cells go through the markup renderer: hit titles, document titles and
    // target ratios, and the totals row's ratios.
    const TZuTreeNodeData data = Model()->NodeData(Node);
    if (data.IsHit())
        return Column == colTitle;  // the match in bold
    if (data.IsDoc())
        return Column == colTitle || Column == colWordsTarget || Column == colCharsTarget;
    return data.Kind == nkTotalsRow && (Column == colWordsTarget || Column == colCharsTarget);
}

// --- cell data -----------------------------------------------------------------------------------

QVariant TfrmMultiColPrjTreeView::CellData(const TZuTreeNodeData& Node, int Column, int Role)
{
    // The add and totals rows have no document behind them, so their data comes from ExtraRowData.
    if (Node.Kind == nkAddNewRow || Node.Kind == nkTotalsRow)
        return ExtraRowData(Node, Column, Role);
    if (Node.IsDoc())
        return DocCellData(Node.Doc, Column, Role);
    return TfrmPrjTreeView::CellData(Node, Column, Role);
}

QVariant TfrmMultiColPrjTreeView::DocCellData(TZuDoc* Doc, int Column, int Role)
{
    switch (Role) {
    case MultiLineRole:
        // Document rows may wrap over several lines; the extra rows stay single-line.
        return true;
    // The editor starts from the raw values, not the markup shown in the cell; the targets are
    // plain numbers.
    case Qt::EditRole:
        switch (Column) {
        case colTitle:
            return Doc->Title;
        case colSynopsis:
            return Doc->Synopsis;
        case colNotes:
            return Doc->Notes;
        case colWordsTarget:
            return QString::number(Doc->GetTargetWordCount());
        case colCharsTarget:
            return QString::number(Doc->GetTargetCharCount());
        default:
            return {};
        }
    case MarkupTextRole:
        switch (Column) {
        case colTitle:
            return TitleCellText(Doc, true);
        case colWordsTarget:
            return RatioCellText(Doc->GetWordCount(), Doc->GetTargetWordCount());
        case colCharsTarget:
            return RatioCellText(Doc->GetCharCount(), Doc->GetTargetCharCount());
        default:
            return {};
        }
    case StaticTextRole:
        return {};  // the collapsed child count is part of the title's markup
    case Qt::DecorationRole:
        if (Column == colOutput)
            return dmImages()->lstCommon.Icon(Doc->IncludedInOutput ? kIncludedImage : kNotIncludedImage);
        break;
    case Qt::ForegroundRole:
        // Word and character counts below their targets are drawn in kBelowTargetColor.
        if ((Column == colWords && BelowTarget(Doc->GetWordCount(), Doc->GetTargetWordCount())) ||
            (Column == colChars && BelowTarget(Doc->GetCharCount(), Doc->GetTargetCharCount())))
            return vcl::ToQColor(kBelowTargetColor);
        break;
    case FrameRole:
        // Only the cell being edited, in this document's row and column, gets the frame.
        if (const TZuStringTreeEditLink* link = treePrj->EditLink();
            link && Model()->NodeData(link->Node).Doc == Doc && link->Column == Column)
            return vcl::ToQColor(FrameColor);
        return {};
    default:
        break;
    }
    // Roles not answered above go to the base class, with node data built for this document.
    return TfrmPrjTreeView::CellData(TZuTreeNodeData{nkDoc, Doc, -1}, Column, Role);
}

QVariant TfrmMultiColPrjTreeView::ExtraRowData(const TZuTreeNodeData& Node, int Column, int Role)
{
    const bool totals = Node.Kind == nkTotalsRow;
    QString text;
    switch (Role) {
    case Qt::DisplayRole:
        GetCellText(Node, Column, text, cttNormal);
        return text;
    case StaticTextRole:
        GetCellText(Node, Column, text, cttStatic);
        // An empty static text gives an invalid QVariant, so nothing extra is drawn.
        return text.isEmpty() ? QVariant() : QVariant(text);
    case StaticColorRole:
        return vcl::ToQColor(vcl::clGrayText);
    case Qt::EditRole:
        return QString();
    case MarkupTextRole:
        // The totals row's ratios come from the root's sums, e.g. 4200 words against a 5000-word
        // target read "4200/5000".
        if (totals && RootDoc() && Column == colWordsTarget)
            return RatioCellText(RootDoc()->SumWordCount(true), RootDoc()->SumTargetWordCount(true));
        if (totals && RootDoc() && Column == colCharsTarget)
            return RatioCellText(RootDoc()->SumCharCount(true), RootDoc()->SumTargetCharCount(true));
        return {};
    case Qt::FontRole: {
        QFont font = treePrj->font();
        // The totals row is bold; the add row uses the tree's normal font.
        font.setBold(totals);
        return font;
    }
    case Qt::DecorationRole:
        if (!totals && Column == colTitle)
            return dmImages()->lstCommon.Icon(kAddRowImage);
        return {};
    case MultiLineRole:
        return false;
    case FrameRole: {
        // The add row's editable cells are framed while nothing is edited; an edited cell keeps its frame.
        const TZuStringTreeEditLink* link = treePrj->EditLink();
        const bool edited = link && Model()->NodeData(link->Node).Kind == nkAddNewRow && link->Column == Column;
        // An edit open in any other cell, in any row, removes all of these frames.
        if (!totals && IsColumnEditable(Column) && (!link || edited))
            return vcl::ToQColor(FrameColor);
        return {};
    }
    default:
        return {};
    }
}

/*
 * Builds, finds and rewrites tables of contents in the main text. A table of contents has no
 * object of its own: each of its entry paragraphs carries the same TableOfContentsSettings in
 * TableOfContentsProperty. TocSpans groups adjacent paragraphs with the same id into spans, and a
 * TableOfContents handle keeps only the id, finding its paragraphs again on each call. Writing
 * collects heading paragraphs by their style's outline level, optionally gives each heading an
 * anchor to link to, and writes one styled paragraph per heading. Page numbers are filled in last.
 */
#include "platform/word/TablesOfContents.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/PageFlow.h"
#include "platform/word/TabLeaders.h"
#include "platform/word/TextEditing.h"
#include "platform/word/TextStatistics.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

// Written when no heading matches, so a table of contents always keeps at least one marked
// paragraph and can still be found by its id.
const QString NoEntries = QStringLiteral("No table of contents entries found.");

// A run of adjacent paragraphs, numbered firstBlock through lastBlock inclusive, that all carry
// the same settings.
struct TocSpan {
    TableOfContentsSettings settings;
    int firstBlock = 0;
    int lastBlock = 0;
};

std::optional<TableOfContentsSettings> TocOf(const QTextBlock& block)
{
    const QVariant value = block.blockFormat().property(TableOfContentsProperty);
    // A paragraph without the property gives a QVariant that does not convert, so it is not an
    // entry.
    if (!value.canConvert<TableOfContentsSettings>())
        return std::nullopt;
    return value.value<TableOfContentsSettings>();
}

QList<TocSpan> TocSpans(const QTextDocument& text)
{
    QList<TocSpan> spans;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const auto settings = TocOf(block);
        if (!settings)
            continue;
        // A paragraph joins the last span only when its id matches and it directly follows that
        // span. The same id broken by other text starts a new span, so blocks 4, 5 and 7 with id 2
        // give spans 4–5 and 7–7.
        if (!spans.isEmpty() && spans.last().settings.id == settings->id &&
            spans.last().lastBlock == block.blockNumber() - 1)
            spans.last().lastBlock = block.blockNumber();
        else
            spans.append({*settings, block.blockNumber(), block.blockNumber()});
    }
    return spans;
}

struct Heading {
    QTextBlock block;
    int level = 0;
    QString text;
};

QString HeadingText(const QTextBlock& block)
{
    QString text = block.text();
    // Breaks and object replacement characters are dropped and line separators become spaces, so
    // an entry's text fits on one line.
    text.remove(QChar(BreakCharacter)).remove(QChar(QChar::ObjectReplacementCharacter));
    text.replace(QChar(QChar::LineSeparator), u' ');
    return text.trimmed();
}

QList<Heading> Headings(const DocumentContent& content, const TableOfContentsSettings& settings)
{
    QList<Heading> headings;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next()) {
        // Entry paragraphs are skipped, so a rebuilt table of contents never lists its own
        // entries.
        if (TocOf(block))
            continue;
        const StyleDefinition* style = FindStyle(content.styles,
                                                 block.blockFormat().property(ParagraphStyleProperty).toString());
        // Paragraphs whose style is unknown, or whose outline level lies outside
        // upperHeadingLevel..lowerHeadingLevel, are skipped.
        if (!style || style->outlineLevel < settings.upperHeadingLevel ||
            style->outlineLevel > settings.lowerHeadingLevel)
            continue;
        const QString text = HeadingText(block);
        // A heading that is empty after cleanup gives no entry.
        if (!text.isEmpty())
            headings.append({block, style->outlineLevel, text});
    }
    return headings;
}

// The heading's anchor name, given to its first character when it has none yet.
QString HeadingAnchor(QTextDocument& text, const QTextBlock& heading)
{
    QTextCursor cursor(&text);
    cursor.setPosition(heading.position());
    cursor.setPosition(heading.position() + 1, QTextCursor::KeepAnchor);
    // An existing _Toc name on the heading's first character is reused, so repeated updates keep
    // the same link targets.
    for (const QString& name : cursor.charFormat().anchorNames())
        if (name.startsWith(QLatin1String("_Toc")))
            return name;
    // The new name combines the text's hash with the paragraph's position, written as 8
    // zero-padded hex digits.
    const QString name = QStringLiteral("_Toc%1").arg(qHash(heading.text()) ^ uint(heading.position()), 8, 16,
                                                      QLatin1Char('0'));
    QTextCharFormat format;
    format.setAnchor(true);
    // The new name is added to the character's existing anchor names instead of replacing them.
    format.setAnchorNames(cursor.charFormat().anchorNames() << name);
    cursor.mergeCharFormat(format);
    return name;
}

// The page number stands at the right edge of the text, the space before it filled with dots.
QTextBlockFormat PageNumberTab(const DocumentContent& content, const QTextBlock& entry)
{
    double width = TextWidth(content.lastSection.pageSetup);
    // The text width of the section that holds the entry is used; if no section span contains it,
    // the last section's page setup is used.
    for (const SectionSpan& span : SectionSpans(content))
        if (entry.position() >= span.start && entry.position() < span.end)
            width = TextWidth(span.properties.pageSetup);
    const QTextBlockFormat look = entry.blockFormat();
    // A pixel short of the edge, or the number would not fit on the line.
    const double right = width * PixelsPerPoint - look.leftMargin() - look.rightMargin() - 1;
    QTextBlockFormat tab;
    tab.setTabPositions({RightTabWithLeader(right)});
    return tab;
}

// Writes one entry at the cursor as a paragraph of its own in the TOC style of its level, linked to
// the heading's anchor when there is one; returns the entry's paragraph.
QTextBlock WriteEntry(DocumentContent& content, QTextCursor& cursor, const TableOfContentsSettings& settings,
                      const QString& entryText, int level, const QString& anchor)
{
    const int start = cursor.position();
    // insertText followed by insertBlock leaves cursor at the start of the next paragraph, ready
    // for the next entry. entry is a second cursor moved back to the written paragraph.
    cursor.insertText(entryText);
    cursor.insertBlock();
    QTextCursor entry(content.text.get());
    entry.setPosition(start);
    // TOC styles are looked up by built-in number, counting down from StyleToc1 by level, so level
    // 3 asks for StyleToc1 - 2. If that style is missing, Normal is used.
    const StyleDefinition* style = FindBuiltInStyle(content.styles, StyleToc1 - (level - 1));
    if (!style)
        style = FindBuiltInStyle(content.styles, StyleNormal);
    ApplyParagraphStyle(entry, content.styles, *style);
    QTextBlockFormat marker;
    // Every entry paragraph carries the settings; this is how TocSpans finds the table of contents
    // later.
    marker.setProperty(TableOfContentsProperty, QVariant::fromValue(settings));
    entry.mergeBlockFormat(marker);
    if (settings.includePageNumbers)
        entry.mergeBlockFormat(PageNumberTab(content, entry.block()));
    if (!anchor.isEmpty()) {
        // The selection covers the whole entry text, including the tab and the page-number
        // placeholder, so the entire line links to the anchor.
        entry.setPosition(start + int(entryText.size()), QTextCursor::KeepAnchor);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QLatin1Char('#') + anchor);
        link.setProperty(HyperlinkSubAddressProperty, anchor);
        entry.mergeCharFormat(link);
    }
    return entry.block();
}

// Puts each heading's page in place of the "0" at the end of its entry, once all entries are in
// (they move the headings down).
void FillPageNumbers(DocumentContent& content, const QList<std::pair<QTextBlock, QTextBlock>>& entries)
{
    // One PageLayout is built before any number is written and is used for every entry. The
    // QTextBlock handles follow their paragraphs through the edits, so positions are read again
    // for each entry.
    const PageLayout layout(content);
    for (const auto& [entry, heading] : entries) {
        QTextCursor number(content.text.get());
        // length() counts the paragraph separator, so the span from length - 2 to length - 1
        // selects the entry's last character, the placeholder 0.
        number.setPosition(entry.position() + entry.length() - 2);
        number.setPosition(entry.position() + entry.length() - 1, QTextCursor::KeepAnchor);
        number.insertText(QString::number(layout.pageOf(heading.position())));
    }
}

// Writes the entries as paragraphs in front of the paragraph starting at `at`; returns the number of
// paragraphs written.
int WriteEntries(DocumentContent& content, int at, const TableOfContentsSettings& settings)
{
    QTextDocument& text = *content.text;
    // An upperHeadingLevel of 0 marks a table of contents made without heading styles. It collects
    // no headings and writes the no-entries line.
    const QList<Heading> headings = settings.upperHeadingLevel >= 1 ? Headings(content, settings) : QList<Heading>();
    QTextCursor cursor(&text);
    cursor.setPosition(at);
    if (headings.isEmpty()) {
        WriteEntry(content, cursor, settings, NoEntries, 1, QString());
        return 1;
    }
    QList<std::pair<QTextBlock, QTextBlock>> written;  // entry, heading
    for (const Heading& heading : headings) {
        const QString anchor = settings.useHyperlinks ? HeadingAnchor(text, heading.block) : QString();
        // The tab and a placeholder 0 reserve the place of the page number, which FillPageNumbers
        // writes once every entry is in.
        const QString entryText = settings.includePageNumbers ? heading.text + QStringLiteral("\t0") : heading.text;
        written.append({WriteEntry(content, cursor, settings, entryText, heading.level, anchor), heading.block});
    }
    if (settings.includePageNumbers)
        FillPageNumbers(content, written);
    return int(written.size());
}

}  // namespace

Range TableOfContents::range()
{
    doc_->enter("TableOfContents.range");
    // Only the first span with this id is used. The range runs from the start of its first
    // paragraph to the end of its last one, separator included.
    for (const TocSpan& span : TocSpans(*doc_->textDocument()))
        if (span.settings.id == id_) {
            const QTextBlock first = doc_->textDocument()->findBlockByNumber(span.firstBlock);
            const QTextBlock last = doc_->textDocument()->findBlockByNumber(span.lastBlock);
            return Range(doc_, doc_->newAnchor(MainTextStory, 0, first.position(), last.position() + last.length()));
        }
    throw OleError(OleError::ObjectDeleted, QStringLiteral("The table of contents no longer exists."));
}

void TableOfContents::update()
{
    doc_->enter("TableOfContents.update");
    for (const TocSpan& span : TocSpans(*doc_->textDocument()))
        if (span.settings.id == id_) {
            QTextDocument& text = *doc_->textDocument();
            // The insertion point is read before the old paragraphs are removed; the paragraph
            // that followed them starts there afterwards.
            const int at = text.findBlockByNumber(span.firstBlock).position();
            QTextCursor edit(&text);
            // Removal and rewriting form one edit block, so update undoes in one step. The span's
            // settings are written again, so the new entries keep the same id and format.
            edit.beginEditBlock();
            RemoveParagraphs(text, span.firstBlock, span.lastBlock);
            WriteEntries(doc_->data(), at, span.settings);
            edit.endEditBlock();
            return;
        }
    throw OleError(OleError::ObjectDeleted, QStringLiteral("The table of contents no longer exists."));
}

int TablesOfContents::count()
{
    doc_->enter("TablesOfContents.count");
    // Spans are counted, so one id split into two runs counts twice.
    return int(TocSpans(*doc_->textDocument()).size());
}

TableOfContents TablesOfContents::item(int index)
{
    doc_->enter("TablesOfContents.item");
    const QList<TocSpan> spans = TocSpans(*doc_->textDocument());
    CheckIndex(index, spans.size());
    return TableOfContents(doc_, spans[index - 1].settings.id);
}

TableOfContents TablesOfContents::add(const Range& range, const TocOptions& options)
{
    doc_->enter("TablesOfContents.add");
    if (range.document() != doc_ || range.storyType() != MainTextStory)
        throw OleError(OleError::BadParameter, QStringLiteral("A table of contents can only go into the main text."));
    if (options.upperHeadingLevel < 1 || options.lowerHeadingLevel > 9 ||
        options.upperHeadingLevel > options.lowerHeadingLevel)
        throw OleError(OleError::BadParameter, QStringLiteral("The heading levels are out of range."));
    QTextDocument& text = *doc_->textDocument();
    const int at = qMin(range.start(), text.characterCount() - 1);
    if (InTable(text, at))
        throw OleError(OleError::NotAvailable, QStringLiteral("A table of contents cannot go into a table."));
    TableOfContentsSettings settings;
    // The new id ends up above every id already in use.
    for (const TocSpan& span : TocSpans(text))
        settings.id = qMax(settings.id, span.settings.id);
    ++settings.id;
    if (!options.useHeadingStyles)
        settings.upperHeadingLevel = 0;  // nothing to collect
    else {
        settings.upperHeadingLevel = options.upperHeadingLevel;
        settings.lowerHeadingLevel = options.lowerHeadingLevel;
    }
    settings.useHyperlinks = options.useHyperlinks;
    settings.includePageNumbers = options.includePageNumbers;
    // A new table of contents takes the format of the first existing one.
    const QList<TocSpan> others = TocSpans(text);
    if (!others.isEmpty())
        settings.format = others.first().settings.format;

    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    RemoveSpan(text, at, range.end());
    cursor.setPosition(at);
    // Entries must start a paragraph of their own, so a position in the middle of a paragraph is
    // split first.
    if (!cursor.atBlockStart())
        cursor.insertBlock();
    WriteEntries(doc_->data(), cursor.position(), settings);
    cursor.endEditBlock();
    return TableOfContents(doc_, settings.id);
}

int TablesOfContents::format()
{
    doc_->enter("TablesOfContents.format");
    const QList<TocSpan> spans = TocSpans(*doc_->textDocument());
    // The document's format is read from its first table of contents; when there is none, it is
    // TocTemplate.
    return spans.isEmpty() ? TocTemplate : spans.first().settings.format;
}

void TablesOfContents::setFormat(int format)
{
    doc_->enter("TablesOfContents.setFormat");
    // Accepted values are those from TocTemplate through TocSimple.
    if (format < TocTemplate || format > TocSimple)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a table of contents format.").arg(format));
    QTextDocument& text = *doc_->textDocument();
    QTextCursor edit(&text);
    edit.beginEditBlock();
    // Every entry paragraph of every table of contents gets the new format and keeps the rest of
    // its own settings.
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        if (auto settings = TocOf(block)) {
            settings->format = format;
            QTextBlockFormat marker;
            marker.setProperty(TableOfContentsProperty, QVariant::fromValue(*settings));
            edit.setPosition(block.position());
            // mergeBlockFormat sets only this property, so the paragraph's style and tab stops
            // stay as they were.
            edit.mergeBlockFormat(marker);
        }
    edit.endEditBlock();
}

}  // namespace word

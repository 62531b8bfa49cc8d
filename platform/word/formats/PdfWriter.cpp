/*
 * Turns a document into PDF by first laying out each section's text as separate text documents.
 * The text is split at page breaks, and each piece is sized to its section's text area, so the
 * total page count is known before any page is drawn. The notes follow as one more piece in the
 * last section. Printing walks the sections and pieces in order, sets the page layout before each
 * new page, and draws each page slice with its section's header and footer. The same layout, with
 * nothing printed, gives each page's margin text.
 */
#include "platform/word/formats/PdfWriter.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/HiddenText.h"
#include "platform/word/TextOverlays.h"
#include "platform/word/NoteContent.h"
#include "platform/word/PageFlow.h"
#include "platform/word/PageMargins.h"
#include "platform/word/ReferenceMarks.h"

#include "platform/word/FileCodec.h"
#include "platform/word/formats/SaveOnlyCodec.h"
#include "platform/word/formats/FormatError.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>

#include <vector>

namespace word::formats {

namespace {

constexpr int kPointsPerInch = 72;  // the writer's resolution: one device unit is one point

QPageLayout LayoutOf(const PageSetup& p)
{
    // The page keeps its stored width and height; orientation only names which side is longer.
    return QPageLayout(QPageSize(QSizeF(p.pageWidth, p.pageHeight), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin),
                       QPageLayout::Point);
}

// Text of [start, end) as a document of its own, with the pictures it shows.
std::unique_ptr<QTextDocument> TextPiece(const QTextDocument& text, int start, int end)
{
    // The cursor only selects [start, end); the const_cast is needed because QTextCursor takes a
    // non-const document.
    QTextCursor source(const_cast<QTextDocument*>(&text));
    source.setPosition(start);
    source.setPosition(end, QTextCursor::KeepAnchor);
    auto piece = std::make_unique<QTextDocument>();
    piece->setDocumentMargin(0);
    QTextCursor(piece.get()).insertFragment(QTextDocumentFragment(source));
    // Hidden text is removed from the copy only; the source document keeps it.
    RemoveHiddenText(*piece);
    for (QTextBlock block = piece->begin(); block.isValid(); block = block.next()) {
        // Printed at its own section's width, a paragraph needs none of the window's layout margin.
        if (block.blockFormat().hasProperty(LayoutRightMarginProperty))
            QTextCursor(block).setBlockFormat(WithLayoutMargin(block.blockFormat(), 0));
        // Each picture in the copy is added to the piece's own resources under the name its format
        // uses, with the bytes taken from the source document.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                piece->addResource(QTextDocument::ImageResource, name,
                                   text.resource(QTextDocument::ImageResource, name));
            }
    }
    return piece;
}

// A section's text in pieces that each begin on a new page: a break ends its page.
std::vector<std::unique_ptr<QTextDocument>> PagePieces(const QTextDocument& text, const SectionSpan& span)
{
    std::vector<std::unique_ptr<QTextDocument>> pieces;
    const QString raw = text.toRawText();
    // The section's own break, or the text's closing mark, is not shown.
    const int end = span.breakPosition >= 0 ? span.breakPosition : std::min(span.end, text.characterCount()) - 1;
    int start = span.start;
    // For a section [0, 40) with no break of its own, end is 39. Break characters at 10 and 25
    // then give the pieces [0,10), [11,25) and [26,39), with each break left out; breaks at or
    // after end are ignored.
    for (int at = int(raw.indexOf(QChar(BreakCharacter), start)); at >= 0 && at < end;
         at = int(raw.indexOf(QChar(BreakCharacter), at + 1))) {
        pieces.push_back(TextPiece(text, start, at));
        start = at + 1;
    }
    // The last piece is always added, even when it is empty, as when a break is the last character
    // before end.
    pieces.push_back(TextPiece(text, start, end));
    return pieces;
}

// The notes' texts after the main text, footnotes first, each after its label.
std::unique_ptr<QTextDocument> NotesPiece(const DocumentContent& content, const QHash<int, QString>& labels)
{
    auto piece = std::make_unique<QTextDocument>();
    piece->setDocumentMargin(0);
    QTextCursor cursor(piece.get());
    bool first = true;
    // Footnotes come first, then endnotes, each in the order NoteReferences gives. A new block
    // comes before every note but the first.
    for (const NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote})
        for (const NoteReference& ref : NoteReferences(content, kind)) {
            if (!first)
                cursor.insertBlock();
            first = false;
            QTextCharFormat label;
            label.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            // The label is looked up by note id; an id with no label gives an empty superscript.
            cursor.insertText(labels.value(ref.id), label);
            cursor.insertText(QStringLiteral(" "), QTextCharFormat());
            QTextCursor body(FindNote(content, ref.id)->text.get());
            body.select(QTextCursor::Document);
            cursor.insertFragment(QTextDocumentFragment(body));
        }
    // With no notes at all the result is nullptr, so the caller adds no empty piece.
    return first ? nullptr : std::move(piece);
}

// The pages of a document: its pieces laid out first, so that every page knows how many there are.
class PdfPages {
public:
    PdfPages(QPdfWriter& writer, const DocumentContent& content)
        : writer_(writer),
          content_(content),
          marks_([this](int, const QTextFormat& format) { return labels_.value(format.intProperty(NoteIdProperty)); },
                 nullptr)
    {
        // The labels come keyed by the position of each reference and are keyed again by note id,
        // which is what the marks callback and NotesPiece look up.
        const QHash<int, QString> byPosition = NoteLabels(content, false);
        for (const NoteReference& ref : AllNoteReferences(*content.text))
            labels_.insert(ref.id, byPosition.value(ref.position));
        const QList<SectionSpan> sections = SectionSpans(content);
        for (qsizetype i = 0; i < sections.size(); ++i) {
            // The section is pushed before its pieces, because add indexes sections_ by i.
            sections_.push_back(Section{sections[i], {}, 0});
            for (std::unique_ptr<QTextDocument>& piece : PagePieces(*content_.text, sections[i]))
                add(std::move(piece), i);
        }
        // The notes on pages of the last section's size after the text.
        if (std::unique_ptr<QTextDocument> notes = NotesPiece(content_, labels_))
            add(std::move(notes), sections.size() - 1);
    }

    // Each page: its section (from 0), its page in the section (from 0), its page numbers.
    struct Page {
        int section = 0, pageInSection = 0;
        PageNumbers numbers;
    };
    QList<Page> pages() const
    {
        QList<Page> pages;
        // For sections of 2 and 3 pages, the fourth page is section 1, page 1 within it, with
        // numbers {4, 5, 3}: the overall number, the total, and the section's page count.
        for (int s = 0; s < int(sections_.size()); ++s)
            for (int i = 0; i < sections_[s].pageCount; ++i)
                pages.append(Page{s, i, PageNumbers{int(pages.size()) + 1, pageCount_, sections_[s].pageCount}});
        return pages;
    }

    const SectionProperties& section(int index) const { return sections_[index].span.properties; }

    bool print()
    {
        QPainter painter(&writer_);
        int number = 0;
        for (int s = 0; s < int(sections_.size()); ++s) {
            const PageSetup& p = sections_[s].span.properties.pageSetup;
            int pageInSection = 0;
            for (const std::unique_ptr<QTextDocument>& piece : sections_[s].pieces)
                for (int page = 0; page < piece->pageCount(); ++page, ++pageInSection) {
                    // The first page uses the layout that NewWriter set from the first section.
                    if (number++ > 0) {
                        writer_.setPageLayout(LayoutOf(p));  // applies to the next page
                        writer_.newPage();
                    }
                    drawPage(painter, *piece, AreaOf(p), page);
                    drawHeadersAndFooters(painter, s, pageInSection,
                                          PageNumbers{number, pageCount_, sections_[s].pageCount});
                }
        }
        // WritePdf checks this result to report a failed write.
        return painter.end();
    }

private:
    struct Section {
        SectionSpan span;
        std::vector<std::unique_ptr<QTextDocument>> pieces;
        int pageCount = 0;
    };

    static QSizeF AreaOf(const PageSetup& p)
    {
        return QSizeF(p.pageWidth - p.leftMargin - p.rightMargin, p.pageHeight - p.topMargin - p.bottomMargin);
    }

    // Lays the piece out on pages of its section's size.
    void add(std::unique_ptr<QTextDocument> piece, qsizetype section)
    {
        // The marks, paint device and character spacing are set before the page size, and the page
        // count is read only after the size is set, because pagination depends on all of them.
        ReferenceMarks::installOn(piece->documentLayout(), &marks_);
        piece->documentLayout()->setPaintDevice(&writer_);
        FitCharacterSpacing(*piece, writer_.resolution());
        // The page size is the text area, the page less its margins, so one page of the piece is
        // exactly what fits between the margins.
        piece->setPageSize(AreaOf(sections_[section].span.properties.pageSetup));
        sections_[section].pageCount += piece->pageCount();
        pageCount_ += piece->pageCount();
        sections_[section].pieces.push_back(std::move(piece));
    }

    void drawPage(QPainter& painter, QTextDocument& part, const QSizeF& area, int page)
    {
        painter.save();
        // Shifting up by whole text-area heights brings the wanted page to the origin: with a
        // height of 648, page 2 is translated by -1296 and shows y from 1296 to 1944.
        painter.translate(0, -page * area.height());
        const QRectF shown(QPointF(0, page * area.height()), area);
        part.drawContents(&painter, shown);
        // The overlays are clipped to this page's slice so that those of the pages next to it do
        // not spill onto it.
        painter.setClipRect(shown);
        PaintTextOverlays(painter, part, shown);
        painter.restore();
    }

    // The painter's origin is the top left corner of the text area; headers lie above it.
    void drawHeadersAndFooters(QPainter& painter, int s, int pageInSection, const PageNumbers& numbers)
    {
        const SectionProperties& properties = section(s);
        const PageSetup& p = properties.pageSetup;
        // The band runs from the header distance below the top of the page to the footer distance
        // above its bottom, measured from the text area. A 792-point page with a top margin of 72
        // and both distances 36 gives y -36 and height 720.
        const QRectF across(0, p.headerDistance - p.topMargin, AreaOf(p).width(),
                            p.pageHeight - p.footerDistance - p.headerDistance);
        for (const bool footer : {false, true})
            if (const auto story = MarginStoryForPage(properties, footer, pageInSection == 0, numbers))
                DrawMarginStory(painter, *story, across, footer, &writer_);
    }

    QPdfWriter& writer_;
    const DocumentContent& content_;
    std::vector<Section> sections_;
    int pageCount_ = 0;
    QHash<int, QString> labels_;  // by note id
    ReferenceMarks marks_;
};

QPdfWriter* NewWriter(QBuffer& buffer, const DocumentContent& content)
{
    // The caller owns the writer, and the buffer must outlive it. At 72 dots per inch the layout's
    // points are the device units.
    auto* writer = new QPdfWriter(&buffer);
    writer->setResolution(kPointsPerInch);
    writer->setTitle(content.properties.title);
    writer->setCreator(QStringLiteral("Tamblor"));
    // Only the first section's page setup is set here; print sets the layout for each later page.
    writer->setPageLayout(LayoutOf(SectionSpans(content).first().properties.pageSetup));
    return writer;
}

}  // namespace

QByteArray WritePdf(const DocumentContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const std::unique_ptr<QPdfWriter> writer(NewWriter(buffer, content));
    // A painter that fails to end becomes a write error, so no partial bytes are returned.
    if (!PdfPages(*writer, content).print())
        ThrowWriteError(QStringLiteral("The PDF file cannot be written."));
    return bytes;
}

QStringList PdfMarginTexts(const DocumentContent& content, bool footer)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const std::unique_ptr<QPdfWriter> writer(NewWriter(buffer, content));
    // This only lays the pages out: the writer supplies the resolution and page sizes, nothing is
    // printed, and the buffer is thrown away.
    const PdfPages pages(*writer, content);
    QStringList texts;
    for (const PdfPages::Page& page : pages.pages()) {
        const auto story = MarginStoryForPage(pages.section(page.section), footer, page.pageInSection == 0,
                                              page.numbers);
        // A page with no story gives an empty string, so the list keeps one entry per page; the
        // minus one leaves out the story's closing paragraph mark.
        texts.append(story ? WordText(*story, 0, story->characterCount() - 1) : QString());
    }
    return texts;
}

namespace {

// The call runs during static initialization; the flag exists only so that it runs.
const bool registered = RegisterCodec(
    std::make_unique<SaveOnlyCodec>(QStringLiteral("PDF"), QStringList{QStringLiteral("pdf")}, FormatPdf, WritePdf));

}  // namespace

}  // namespace word::formats

#include "platform/word/formats/PdfWriter.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/DoubleStrikes.h"
#include "platform/word/TabLeaders.h"
#include "platform/word/NoteContent.h"
#include "platform/word/PageFlow.h"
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

constexpr int kPointsPerInch = 72;   // the writer's resolution: one device unit is one point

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
    QTextCursor source(const_cast<QTextDocument*>(&text));
    source.setPosition(start);
    source.setPosition(end, QTextCursor::KeepAnchor);
    auto piece = std::make_unique<QTextDocument>();
    piece->setDocumentMargin(0);
    QTextCursor(piece.get()).insertFragment(QTextDocumentFragment(source));
    for (QTextBlock block = piece->begin(); block.isValid(); block = block.next()) {
        // Printed at its own section's width, a paragraph needs none of the window's layout margin.
        if (block.blockFormat().hasProperty(LayoutRightMarginProperty))
            QTextCursor(block).setBlockFormat(WithLayoutMargin(block.blockFormat(), 0));
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat()) {
                const QUrl name(format.toImageFormat().name());
                piece->addResource(QTextDocument::ImageResource, name, text.resource(QTextDocument::ImageResource, name));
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
    for (int at = int(raw.indexOf(QChar(BreakCharacter), start)); at >= 0 && at < end;
         at = int(raw.indexOf(QChar(BreakCharacter), at + 1))) {
        pieces.push_back(TextPiece(text, start, at));
        start = at + 1;
    }
    pieces.push_back(TextPiece(text, start, end));
    return pieces;
}

// Which of a section's headers (or footers) a page shows.
QString HeaderFooterFor(const HeaderFooterTexts& texts, const PageSetup& p, int pageInSection, int pageNumber)
{
    if (pageInSection == 0 && p.differentFirstPageHeaderFooter != 0)
        return texts.firstPage;
    if (pageNumber % 2 == 0 && p.oddAndEvenPagesHeaderFooter != 0)
        return texts.evenPages;
    return texts.primary;
}

// The notes' texts after the main text, footnotes first, each after its label.
std::unique_ptr<QTextDocument> NotesPiece(const DocumentContent& content, const QHash<int, QString>& labels)
{
    auto piece = std::make_unique<QTextDocument>();
    piece->setDocumentMargin(0);
    QTextCursor cursor(piece.get());
    bool first = true;
    for (const NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote})
        for (const NoteReference& ref : NoteReferences(content, kind)) {
            if (!first)
                cursor.insertBlock();
            first = false;
            QTextCharFormat label;
            label.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            cursor.insertText(labels.value(ref.id), label);
            cursor.insertText(QStringLiteral(" "), QTextCharFormat());
            QTextCursor body(FindNote(content, ref.id)->text.get());
            body.select(QTextCursor::Document);
            cursor.insertFragment(QTextDocumentFragment(body));
        }
    return first ? nullptr : std::move(piece);
}

class PdfPages {
public:
    PdfPages(QPdfWriter& writer, const DocumentContent& content)
        : writer_(writer), content_(content), font_(ResolvedCharFormat(content.styles, QStringLiteral("Normal")).font()),
          marks_([this](int, const QTextFormat& format) { return labels_.value(format.intProperty(NoteIdProperty)); }, nullptr)
    {
        const QHash<int, QString> byPosition = NoteLabels(content, false);
        for (const NoteReference& ref : AllNoteReferences(*content.text))
            labels_.insert(ref.id, byPosition.value(ref.position));
    }

    // The notes on pages of the last section's size after the text.
    void notes(const SectionSpan& last)
    {
        const std::unique_ptr<QTextDocument> piece = NotesPiece(content_, labels_);
        if (piece)
            print(*piece, last, 1);
    }

    void section(const SectionSpan& span)
    {
        const PageSetup& p = span.properties.pageSetup;
        writer_.setPageLayout(LayoutOf(p));   // applies to the next page
        if (!painter_.isActive())
            painter_.begin(&writer_);
        int pageInSection = 0;
        for (const std::unique_ptr<QTextDocument>& piece : PagePieces(*content_.text, span))
            pageInSection = print(*piece, span, pageInSection);
    }

    bool finish() { return painter_.end(); }

private:
    // Prints the piece on pages of the section's size; returns the next page's index in the section.
    int print(QTextDocument& piece, const SectionSpan& span, int pageInSection)
    {
        const PageSetup& p = span.properties.pageSetup;
        const QSizeF area(p.pageWidth - p.leftMargin - p.rightMargin, p.pageHeight - p.topMargin - p.bottomMargin);
        ReferenceMarks::installOn(piece.documentLayout(), &marks_);
        piece.documentLayout()->setPaintDevice(&writer_);
        FitCharacterSpacing(piece, writer_.resolution());
        piece.setPageSize(area);
        for (int page = 0; page < piece.pageCount(); ++page, ++pageInSection) {
            if (pageNumber_ > 0)
                writer_.newPage();
            ++pageNumber_;
            drawPage(piece, area, page);
            drawHeadersAndFooters(span.properties, pageInSection, area);
        }
        return pageInSection;
    }

    void drawPage(QTextDocument& part, const QSizeF& area, int page)
    {
        painter_.save();
        painter_.translate(0, -page * area.height());
        const QRectF shown(QPointF(0, page * area.height()), area);
        part.drawContents(&painter_, shown);
        painter_.setClipRect(shown);
        PaintDoubleStrikes(painter_, part, shown);
        PaintTabLeaders(painter_, part, shown);
        painter_.restore();
    }

    // The painter's origin is the top left corner of the text area; headers lie above it.
    void drawHeadersAndFooters(const SectionProperties& section, int pageInSection, const QSizeF& area)
    {
        const PageSetup& p = section.pageSetup;
        const double line = QFontMetricsF(font_, &writer_).height();
        drawText(HeaderFooterFor(section.headers, p, pageInSection, pageNumber_), p.headerDistance - p.topMargin, area);
        drawText(HeaderFooterFor(section.footers, p, pageInSection, pageNumber_),
                 p.pageHeight - p.topMargin - p.footerDistance - line, area);
    }

    void drawText(QString text, double top, const QSizeF& area)
    {
        if (text.isEmpty())
            return;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QLatin1Char('\v'), QLatin1Char('\n'));
        painter_.setFont(font_);
        painter_.drawText(QRectF(0, top, area.width(), area.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }

    QPdfWriter& writer_;
    const DocumentContent& content_;
    QFont font_;
    QPainter painter_;
    int pageNumber_ = 0;
    QHash<int, QString> labels_;   // by note id
    ReferenceMarks marks_;
};


}  // namespace

QByteArray WritePdf(const DocumentContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPointsPerInch);
    writer.setTitle(content.properties.title);
    writer.setCreator(QStringLiteral("Tamblor"));
    PdfPages pages(writer, content);
    const QList<SectionSpan> sections = SectionSpans(content);
    for (qsizetype i = 0; i < sections.size(); ++i)
        pages.section(sections[i]);
    pages.notes(sections.last());
    if (!pages.finish())
        ThrowWriteError(QStringLiteral("The PDF file cannot be written."));
    return bytes;
}

namespace {

const bool registered = RegisterCodec(
    std::make_unique<SaveOnlyCodec>(QStringLiteral("PDF"), QStringList{QStringLiteral("pdf")}, FormatPdf, WritePdf));

}  // namespace

}  // namespace word::formats

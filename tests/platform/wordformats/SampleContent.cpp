/*
 * Builds the sample document that the round-trip tests write and read back, and the picture it
 * holds. SampleContent adds content in document order through one cursor: table-of-contents
 * entries, a heading, a paragraph of formatted runs, a page break, a picture and a merged table.
 * Then a section break closes the first section, the second part follows, and the document-wide
 * settings and the last section's properties come last. The helpers share that cursor, and each
 * leaves it after what it inserted so the next one continues from there.
 */
#include "SampleContent.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace formattest {

using namespace word;

namespace {

// A new block is inserted only past the start, so the first paragraph reuses the document's empty
// first block. The text takes the block's char format, so it has the style's look.
void Paragraph(QTextCursor& c, DocumentContent& content, int builtIn, const QString& text)
{
    if (c.position() > 0)
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    ApplyParagraphStyle(c, content.styles, *FindBuiltInStyle(content.styles, builtIn));
    c.insertText(text, content.text->findBlock(c.position()).charFormat());
}

QTextCharFormat Plain(const DocumentContent& content)
{
    // Normal's resolved format. Every unformatted run uses it, and each formatted run starts from
    // it, so a run differs from plain text in the properties it sets.
    return ResolvedCharFormat(content.styles, QStringLiteral("Normal"));
}

void FormattedRuns(QTextCursor& c, const DocumentContent& content)
{
    QTextCharFormat bold = Plain(content);
    bold.setFontWeight(QFont::Bold);
    c.insertText(QString::fromLatin1(kBoldText), bold);
    c.insertText(QStringLiteral(", "), Plain(content));
    QTextCharFormat italic = Plain(content);
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("italic"), italic);
    c.insertText(QStringLiteral("\t"), Plain(content));
    QTextCharFormat underlined = Plain(content);
    underlined.setFontUnderline(true);
    c.insertText(QStringLiteral("underlined"), underlined);
    c.insertText(QString(QChar::LineSeparator), Plain(content));
    QTextCharFormat look = Plain(content);
    look.setFontFamilies({QStringLiteral("Liberation Serif")});
    look.setFontPointSize(14);
    look.setForeground(QColor(0xC0, 0, 0));
    c.insertText(QStringLiteral("red serif"), look);
    c.insertText(QStringLiteral(" and "), Plain(content));
    QTextCharFormat link = Plain(content);
    // The link takes Hyperlink's look and also names the style, which the character formatting
    // test compares.
    link.merge(ResolvedCharFormat(content.styles, QStringLiteral("Hyperlink")));
    link.setProperty(CharacterStyleProperty, QStringLiteral("Hyperlink"));
    link.setAnchor(true);
    link.setAnchorHref(QString::fromLatin1(kLinkAddress));
    c.insertText(QString::fromLatin1(kLinkText), link);
    c.insertText(QStringLiteral("."), Plain(content));
}

void TableOfContents(QTextCursor& c, DocumentContent& content)
{
    // The same settings are stored on each entry's block, and the tests compare this property
    // block by block.
    const TableOfContentsSettings settings{1, 1, 3, true, true, 0};
    for (const char* entry : {"Opening\t1", "Second part\t2"}) {
        Paragraph(c, content, StyleToc1, QString::fromLatin1(entry));
        QTextBlockFormat format = c.blockFormat();
        format.setProperty(TableOfContentsProperty, QVariant::fromValue(settings));
        c.setBlockFormat(format);
    }
}

void Table(QTextCursor& c, const DocumentContent& content)
{
    QTextTable* table = c.insertTable(2, 3);
    const char* texts[2][3] = {{"A1", "", "C1"}, {"A2", "B2", ""}};
    // Cells are filled before merging; the empty texts belong to cells that the merges cover.
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(QString::fromLatin1(texts[r][col]), Plain(content));
    table->mergeCells(0, 0, 1, 2);  // A1 spans two columns
    table->mergeCells(0, 2, 2, 1);  // C1 spans two rows
    // Moves the cursor past the table so the next paragraph follows it.
    c.movePosition(QTextCursor::End);
}

SectionProperties FirstSection()
{
    SectionProperties s;
    PageSetup& p = s.pageSetup;
    p.lineNumbering = {1, 5, 18, 2, -1};
    p.leftMargin = p.rightMargin = 54;
    p.topMargin = 63;
    p.bottomMargin = 45.5f;
    p.gutter = 18;
    // Two columns share what is left of the 612 width after both margins (54 each), the gutter
    // (18) and the 36 between them: 450 / 2 = 225.
    p.textColumns = {2, -1, -1, (612 - 54 - 54 - 18 - 36) / 2.0f, 36};
    p.headerDistance = 30;
    p.footerDistance = 28;
    p.firstPageTray = 1;
    p.otherPagesTray = 2;
    p.differentFirstPageHeaderFooter = -1;
    p.oddAndEvenPagesHeaderFooter = -1;
    p.verticalAlignment = 1;
    p.suppressEndnotes = -1;
    p.layoutMode = 2;
    // Headers go primary, first page, even pages. The footer has two lines and no first-page or
    // even-page text.
    s.headers = {PlainStory(QStringLiteral("First header")), PlainStory(QStringLiteral("Title page header")),
                 PlainStory(QStringLiteral("Even header"))};
    s.footers = {PlainStory(QStringLiteral("Footer line one\rline two")), {}, {}};
    return s;
}

SectionProperties LastSection()
{
    SectionProperties s;
    PageSetup& p = s.pageSetup;
    p.orientation = 1;
    p.pageWidth = 792;
    p.pageHeight = 612;
    // 792 - 180 = 612 for the column width on the landscape page.
    p.textColumns.width = 792 - 180;
    p.sectionStart = 0;
    p.oddAndEvenPagesHeaderFooter = -1;
    p.gutterPos = GutterPosRight;
    s.headers.primary = word::PlainStory(QStringLiteral("Landscape header"));
    return s;
}

void DocumentSettings(DocumentContent& content)
{
    // lastSection holds the properties of the section after the break; FirstSection's properties
    // go into the break itself.
    content.lastSection = LastSection();
    content.footnoteOptions = {1, 2, 5, 3};
    content.endnoteOptions = {0, 1, 2, 9};  // Word numbers the symbol style 9
    content.protectionType = 2;
    content.trackRevisions = true;
    content.bibliographySources = {QStringLiteral(
        "<b:Source><b:Tag>Doe01</b:Tag><b:SourceType>Book</b:SourceType><b:Title>A Book &amp; more</b:Title>"
        "</b:Source>")};
    DocumentProperties& p = content.properties;
    p.title = QStringLiteral("The Work");
    p.subject = QStringLiteral("Formats");
    p.author = QStringLiteral("A. Writer");
    p.keywords = QStringLiteral("one, two");
    // Non-ASCII text checks that each format keeps the characters.
    p.comments = QStringLiteral("Remarks é");
    p.lastAuthor = QStringLiteral("B. Editor");
    p.category = QStringLiteral("Novel");
    p.manager = QStringLiteral("C. Manager");
    p.company = QStringLiteral("Small Press");
    // The dates are whole seconds in UTC.
    p.created = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    p.modified = QDateTime(QDate(2022, 8, 9), QTime(10, 11, 12), Qt::UTC);
    p.revision = 3;
    p.totalEditingMinutes = 7;
}

}  // namespace

QByteArray SamplePicture()
{
    // Rebuilt on every call; the tests compare the picture read back with a fresh call, byte for
    // byte.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

DocumentContent SampleContent()
{
    DocumentContent content;
    QTextCursor c(content.text.get());
    TableOfContents(c, content);
    Paragraph(c, content, StyleHeading1, QStringLiteral("Opening"));
    Paragraph(c, content, StyleNormal, QStringLiteral("Plain, "));
    FormattedRuns(c, content);
    InsertPageBreak(c);
    Paragraph(c, content, StyleNormal, QStringLiteral("Picture "));
    // The resource is registered under the name the image format then refers to.
    content.text->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("sample.png")), SamplePicture());
    QTextImageFormat picture;
    // Merging Plain gives the picture's character the same Normal look as the text around it.
    picture.merge(Plain(content));
    picture.setName(QStringLiteral("sample.png"));
    picture.setWidth(36);
    picture.setHeight(18);
    c.insertImage(picture);
    c.insertText(QStringLiteral(" before the table"), Plain(content));
    Table(c, content);
    Paragraph(c, content, StyleNormal, QStringLiteral("After the table"));
    InsertSectionBreak(c, FirstSection());
    // The style goes onto the block that the section break left, with no new block, so "Second
    // part" opens the last section.
    ApplyParagraphStyle(c, content.styles, *FindBuiltInStyle(content.styles, StyleHeading1 - 1));
    c.insertText(QStringLiteral("Second part"), content.text->findBlock(c.position()).charFormat());
    Paragraph(c, content, StyleNormal, QStringLiteral("Landscape text"));
    DocumentSettings(content);
    return content;
}

}  // namespace formattest

// Web pages and PDF files are written for other programs and never read back.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "common/TestFolder.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/NoteContent.h"

#include <QTextCursor>

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// Writes a freshly built sample document to the folder in the given format and returns the file's
// bytes, so each test inspects exactly what the writer produced.
QByteArray Written(int format, const QString& name, const testutil::TestFolder& folder)
{
    const QString path = folder.file(name);
    WriteFile(SampleContent(), path, format);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(SaveOnlyFormats, AWebPageHoldsTheTextItsStructureAndItsPictures)
{
    testutil::TestFolder folder;
    // The bytes are decoded as UTF-8 before the fragments are searched for.
    const QString html = QString::fromUtf8(Written(FormatHtml, "page.htm", folder));
    // Each fragment must appear verbatim. The link's ampersand is escaped inside the attribute, so
    // kLinkAddress's "b=1&c=2" is expected as "b=1&amp;c=2". The picture is embedded as a base64
    // data URI, not as a separate file.
    for (const char* part :
         {"<title>The Work</title>", "<h1 class=\"Heading1\">Opening</h1>",
          "<span style=\"font-weight:bold\">bold words</span>",
          "<a href=\"https://example.com/a?b=1&amp;c=2\"><span class=\"Hyperlink\">a link</span></a>",
          "<td colspan=\"2\">", "<td rowspan=\"2\">", "src=\"data:image/png;base64,", "width=\"48\" height=\"24\"",
          "page-break-before:always", "Landscape text"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(part))) << part;
}

// A run of each character format and the style rule it takes on a web page.
TEST(SaveOnlyFormats, AWebPageShowsEachCharacterFormat)
{
    // Each entry pairs a change to a character format with the CSS declaration that must then
    // appear in the page, so one loop covers every look.
    const std::pair<std::function<void(QTextCharFormat&)>, const char*> looks[] = {
        {[](QTextCharFormat& f) { f.setFontCapitalization(QFont::SmallCaps); }, "font-variant:small-caps"},
        {[](QTextCharFormat& f) { f.setFontCapitalization(QFont::AllUppercase); }, "text-transform:uppercase"},
        {[](QTextCharFormat& f) { SetDoubleStrike(f, true); }, "text-decoration:line-through double"},
        {[](QTextCharFormat& f) { SetHighlight(f, 7); }, "background-color:#ffff00"},
        {[](QTextCharFormat& f) { SetCharacterSpacing(f, 1.5); }, "letter-spacing:1.5pt"}};
    testutil::TestFolder folder;
    for (const auto& [look, rule] : looks) {
        // A new document per look keeps one look's rule from showing up in another look's check.
        DocumentContent content;
        QTextCharFormat f;
        look(f);
        QTextCursor(content.text.get()).insertText(QStringLiteral("words"), f);
        // Every pass overwrites the same file name, so the check that follows reads only this
        // pass's output.
        WriteFile(content, folder.file("look.htm"), FormatHtml);
        QFile file(folder.file("look.htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(rule)) << rule;
    }
}

namespace {

// A line with an endnote and a footnote.
DocumentContent NotedContent()
{
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    cursor.insertText("Claim");
    // The endnote is inserted before the footnote, at the same cursor after "Claim". That lets the
    // web-page test below show that footnotes are placed first whatever the order of insertion.
    for (const auto& [kind, text] :
         {std::pair{NoteKind::Endnote, "Late source."}, std::pair{NoteKind::Footnote, "Near source."}}) {
        // The note's body is a separate text made for the content and filled before InsertNote
        // places its mark at the cursor.
        auto body = NewNoteText(content, kind);
        QTextCursor(body.get()).insertText(text);
        InsertNote(content, cursor, kind, body);
    }
    return content;
}

// Same as Written, but for the two-note document and a caller-chosen path.
QByteArray WrittenNotes(int format, const QString& path)
{
    WriteFile(NotedContent(), path, format);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

// A web page has each note's text after the main text, linked from its mark; a PDF prints the
// notes on a page after the text.
TEST(SaveOnlyFormats, NotesFollowTheText)
{
    testutil::TestFolder folder;
    const QByteArray pdf = WrittenNotes(FormatPdf, folder.file("notes.pdf"));
    // One MediaBox per page: the main text fills one page and the notes take a second one.
    EXPECT_EQ(pdf.count("/MediaBox"), 2);
    const QString html = QString::fromUtf8(WrittenNotes(FormatHtml, folder.file("notes.htm")));
    // Positions of the two note texts in the page; "Near source." is the footnote and "Late
    // source." the endnote.
    const qsizetype near = html.indexOf("Near source."), late = html.indexOf("Late source.");
    EXPECT_GT(near, html.indexOf("Claim"));
    EXPECT_GT(late, near);  // footnotes first
    EXPECT_TRUE(
        html.contains(QRegularExpression("<a href=\"#note\\d+\" id=\"ref\\d+\">i</a>")));  // endnotes i, ii, ...
    // Footnote marks are numbered with digits, unlike the endnotes' roman numerals.
    EXPECT_TRUE(html.contains(QRegularExpression("<a href=\"#note\\d+\" id=\"ref\\d+\">1</a>")));
}

TEST(SaveOnlyFormats, APdfHasAPageOfEachSectionsSize)
{
    testutil::TestFolder folder;
    const QByteArray pdf = Written(FormatPdf, "print.pdf", folder);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    QStringList boxes;
    // Captures the width and height of each page's MediaBox in PDF points, 72 to the inch.
    static const QRegularExpression box("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto match = it.next();
        // arg(double) with its default format drops a trailing ".0", so a captured "612.0" becomes
        // "612"; pages come out as, for example, "612x792" in page order.
        boxes << QStringLiteral("%1x%2").arg(match.captured(1).toDouble()).arg(match.captured(2).toDouble());
    }
    // The page break starts a second portrait page; the second section is landscape.
    EXPECT_EQ(boxes, (QStringList{"612x792", "612x792", "792x612"}));
}

TEST(SaveOnlyFormats, NeitherIsOpened)
{
    testutil::TestFolder folder;
    for (int format : {FormatHtml, FormatPdf}) {
        // The codec is looked up by the save format, which must have one even though it cannot be
        // read.
        const FileCodec* codec = CodecForSaveFormat(format);
        ASSERT_NE(codec, nullptr);
        EXPECT_FALSE(codec->canRead());
        // The file is named only by the format number, with no extension, so the next check
        // depends on the bytes alone.
        const QString path = folder.file(QString::number(format));
        WriteFile(SampleContent(), path, format);
        // A score of 0 means the codec does not claim its own output, even for a file it just
        // wrote.
        EXPECT_EQ(codec->recognition(path, QByteArray()), 0);
        // Even a direct read call must end in an OleError rather than returning content.
        EXPECT_TRUE(FailsWithOleError([&] {
            DocumentContent c;
            codec->read(path, c);
        }));
    }
}

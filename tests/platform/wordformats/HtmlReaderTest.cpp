// Web pages read: paragraphs, headings and the character formatting that a writer cares about.
#include "FormatTestSupport.h"

#include "common/TestFolder.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

TEST(HtmlReader, KeepsParagraphsHeadingsAndEmphasis)
{
    testutil::TestFolder folder;
    const QString path = folder.write(
        "page.htm", "<!DOCTYPE html><html><head><meta charset=\"windows-1252\"><title>Not text</title>"
                    "<style>p { color: red }</style><script>var hidden = 1;</script></head><body><h2>Caf\xE9 scene</h2>"
                    "<p>She <b>said</b> <i>no</i>.<br>Then left.</p><ul><li>one</li><li>two</li></ul>"
                    "<table><tr><td>A1</td><td>B1</td></tr></table><img src=\"missing.png\"></body></html>");
    const FileCodec* used = nullptr;
    const DocumentContent content = ReadDocumentFile(path, &used);
    EXPECT_EQ(used->name(), "Web Page");
    EXPECT_EQ(AllText(content), QString::fromUtf8("Café scene\rShe said no.\vThen left.\rone\rtwo\rA1\rB1\r\r"));
    EXPECT_EQ(StyleOfBlockWith(content, "scene"), "Heading 2");
    EXPECT_EQ(StyleOfBlockWith(content, "She"), "Normal");
    EXPECT_EQ(FormatOf(content, "said").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(content, "no.").fontItalic());
    EXPECT_FALSE(FormatOf(content, "She").fontItalic());
}

// Cells that span rows and columns keep their text; words about spans in the text stay as written.
TEST(HtmlReader, SpannedCellsKeepTheirTextAndTextAboutSpansStays)
{
    testutil::TestFolder folder;
    const QString path = folder.write(
        "spans.htm", "<html><body><table><tr><td colspan=3 ROWSPAN=2>A1</td><td>B1</td></tr><tr><td>B2</td></tr>"
                     "</table><p>Write &lt;td colspan=2&gt; or rowspan here.</p></body></html>");
    const QString text = AllText(ReadDocumentFile(path));
    for (const char* kept : {"A1\r", "B1\r", "B2\r", "Write <td colspan=2> or rowspan here.\r"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept << " in " << text.toStdString();
}

// A page links to a stylesheet beside it and to devices: nothing outside the page is read (the
// stylesheet's bold stays off), and a page too large to read in bounded memory is refused.
TEST(HtmlReader, ReadsNothingOutsideThePageAndRefusesOversizedPages)
{
    testutil::TestFolder folder;
    const QString css = folder.write("bold.css", "p { font-weight: bold; font-style: italic }");
    const QString path = folder.write(
        "linked.htm", "<html><head><link rel=stylesheet href=\"" + css.toUtf8() +
                          "\"><link rel=stylesheet href=\"/dev/zero\"><link rel=stylesheet href=\"file:///dev/zero\">"
                          "</head><body background=\"/dev/zero\"><p>Plain words</p><img src=\"/dev/zero\" width=5 "
                          "height=5><img src=\"/dev/zero\"></body></html>");
    const DocumentContent content = ReadDocumentFile(path);
    EXPECT_EQ(AllText(content).trimmed(), "Plain words");
    EXPECT_NE(FormatOf(content, "Plain").fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatOf(content, "Plain").fontItalic());

    QFile big(folder.write("big.htm", "<html><body><p>start</p>"));
    ASSERT_TRUE(big.resize(200LL * 1024 * 1024));  // sparse: costs no disk
    EXPECT_THROW(ReadDocumentFile(big.fileName()), OleError);
}

TEST(HtmlReader, TextNamedHtmIsReadAsText)
{
    testutil::TestFolder folder;
    const QString path = folder.write("notes.htm", "just words");
    const FileCodec* used = nullptr;
    EXPECT_EQ(AllText(ReadDocumentFile(path, &used)), "just words\r");
    EXPECT_EQ(used->name(), "Unicode Text");
}

// A page is read in the character set it declares; Latin-1 is read as browsers read it, with the
// quotes and dashes of Windows' code page.
TEST(HtmlReader, PagesAreReadInTheirDeclaredCharacterSet)
{
    struct Case {
        const char* charset;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {{"windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2", QString::fromUtf8("Привет")},
                          {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", QString::fromUtf8("Привет")},
                          {"iso-8859-2", "Z\xB3oty", QString::fromUtf8("Złoty")},
                          {"iso-8859-1",
                           "\x93\xFC"
                           "ber\x94",
                           QString::fromUtf8("“über”")},
                          {"utf-8", "\xC3\xBC", QString::fromUtf8("ü")}};
    testutil::TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const QByteArray head = QByteArray(
                                    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                                c.charset + "\"></head><body><p>";
        const QString path = folder.write(QStringLiteral("%1.htm").arg(c.charset),
                                          head + c.body + "</p></body></html>");
        EXPECT_EQ(AllText(ReadDocumentFile(path)), c.text + u'\r');
    }
}

TEST(HtmlReader, PagesNestedDeeperThanAnyRealOneAreRefused)
{
    testutil::TestFolder folder;
    const QString deep = folder.write("deep.htm", "<html>" + QByteArray("<div>").repeated(7000) + "x</html>");
    EXPECT_THROW(ReadDocumentFile(deep), OleError);
    const QString wide = folder.write("wide.htm", "<html>" + QByteArray("<div>").repeated(500) +
                                                      QByteArray("<p>a<br>b").repeated(30000) + "</html>");
    EXPECT_THROW(ReadDocumentFile(wide), OleError);
    // A long page of ordinary depth is read, however many paragraphs, breaks and pictures it has.
    const QString flat = folder.write("flat.htm", "<html>" + QByteArray("<span>").repeated(50) +
                                                      QByteArray("<p>a<br><img src=x.png>").repeated(30000) +
                                                      "</html>");
    EXPECT_EQ(AllText(ReadDocumentFile(flat)).count(u'\r'), 30000);
}

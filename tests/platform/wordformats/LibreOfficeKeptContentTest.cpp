// What a file made by another word processor (LibreOffice, lo-kept.fodt converted by
// make-fixtures.sh) holds stays through our reader and both our writers: fields with their
// per-page results, a formatted header, text boxes, right-to-left text, merged and nested cells,
// hidden text, a bookmark with its link, paragraph looks and bullet glyphs; and LibreOffice, when it
// is installed, finds them in what we wrote.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/Bookmarks.h"
#include "platform/word/BulletGlyphs.h"
#include "platform/word/FieldContent.h"
#include "platform/word/formats/PdfWriter.h"

#include "common/TestFolder.h"

#include <QStandardPaths>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

QTextCursor CursorAt(const DocumentContent& content, const QString& words)
{
    // Raw text is searched rather than plain text, so the index found matches document positions,
    // which a cursor needs.
    QTextCursor cursor(content.text.get());
    // When the words are absent, indexOf gives -1 and the clamp puts the cursor at position 0, so
    // the caller sees whatever table, list or block starts the document rather than failing here.
    cursor.setPosition(std::max(0, int(content.text->toRawText().indexOf(words))));
    return cursor;
}

// Each run of the text as "words" with "/b" when bold and "/i" when italic.
QString Runs(const QTextDocument& story)
{
    // Runs of every paragraph join with '|' and no paragraph mark, so "Ann Author/b|\t|Long
    // Work/i" may span one paragraph or several.
    QStringList runs;
    for (QTextBlock block = story.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Weights from QFont::Bold upward count as bold, so a semibold run gets no "/b".
            runs.append(it.fragment().text() + (f.fontWeight() >= QFont::Bold ? "/b" : "") +
                        (f.fontItalic() ? "/i" : ""));
        }
    return runs.join(u'|');
}

// The body's runs that match, joined.
QString RunsWhere(const DocumentContent& content, const std::function<QString(const QTextFragment&)>& describe)
{
    // The callback both tests and describes each run: returning an empty string leaves the run out
    // of the result.
    QStringList found;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString described = describe(it.fragment()); !described.isEmpty())
                found.append(described);
    return found.join(u'|');
}

// The cells of the table at those words, row by row, each with its spans when it spans.
QString Cells(const DocumentContent& content, const QString& words)
{
    // A missing table returns "(no table)" only when the document start is also outside a table,
    // because CursorAt falls back to position 0.
    const QTextTable* table = CursorAt(content, words).currentTable();
    if (table == nullptr)
        return QStringLiteral("(no table)");
    QStringList cells;
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns the merged cell for each grid position it covers, so only its
            // top-left origin is kept. For "wide", spanning two columns of row 0, cellAt(0,1)
            // reports column 0 and is skipped, giving one "wide/2x1".
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextCursor text = cell.firstCursorPosition();
            // The selection runs from the cell's first to its last cursor position, so the cell's
            // whole text is taken, and a paragraph break inside it comes back from selectedText as
            // U+2029.
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QString described = text.selectedText();
            if (cell.columnSpan() > 1 || cell.rowSpan() > 1)
                described += QStringLiteral("/%1x%2").arg(cell.columnSpan()).arg(cell.rowSpan());
            cells.append(described);
        }
    return cells.join(u'|');
}

// The words of the fixture's paragraphs that are not in text.
QString MissingWords(const QString& text)
{
    QStringList missing;
    // contains() is used, so a paragraph counts as present anywhere in the text, even inside a
    // longer one; an empty result means every paragraph was found.
    for (const char* words : {"Written by ", "Before the box", "A shape", "Left words then עברית כאן and more.",
                              "Shown words hidden words shown again.", "Bordered and shaded words.", "arrow item",
                              "tick item", "Second page: go to the target.", "Third page with Target words at last."})
        if (!text.contains(QString::fromUtf8(words)))
            missing.append(QString::fromUtf8(words));
    return missing.join(u'|');
}

// What the fixture holds, each as the reader gives it back, and what it must be.
struct KeptCase {
    const char* what;
    // Computes the case's value from a reading; comparing strings lets a failure print what was
    // actually read.
    std::function<QString(const DocumentContent&)> got;
    QString expected;
    // When false, the case is skipped both for LibreOffice's RTF and for our files written from
    // it, since ExpectKept gets the same flag for both.
    bool inTheirRtf = true;  // LibreOffice's RTF holds it too
};

// Every case runs against the fixture as read, then against our .docx and our RTF read back.
const KeptCase kKept[] = {
    {"text", [](const DocumentContent& c) { return MissingWords(c.text->toPlainText()); }, ""},
    {"fields of the text",
     [](const DocumentContent& c) {
         return RunsWhere(c, [](const QTextFragment& run) {
             const auto field = FieldOf(run.charFormat());
             if (!field)
                 return QString();
             // The date's result is the day the fixture was made.
             const QString instruction = field->instruction.simplified();
             // The instruction is whitespace-collapsed so spacing differences do not matter.
             // Non-date fields get "=" and their result with EmptyFieldResult removed, so AUTHOR
             // with no result reads "AUTHOR=".
             return instruction +
                    (instruction.startsWith("DATE") ? QString() : "=" + run.text().remove(EmptyFieldResult));
         });
     },
     "AUTHOR=|DATE \\@\"M/d/yy\"|REF target \\h=Target words"},
    {"footer fields",
     [](const DocumentContent& c) { return TextWithFieldCodes(*c.lastSection.footers.primary.text).simplified(); },
     "Page {PAGE} of {NUMPAGES}"},
    {"footer on each page", [](const DocumentContent& c) { return formats::PdfMarginTexts(c, true).join(u'|'); },
     "Page 1 of 3|Page 2 of 3|Page 3 of 3"},
    {"header runs", [](const DocumentContent& c) { return Runs(*c.lastSection.headers.primary.text); },
     "Ann Author/b|\t|Long Work/i"},
    {"header paragraph",
     [](const DocumentContent& c) {
         // Only the header's first paragraph is checked for centring and tab stops.
         const QTextBlockFormat f = c.lastSection.headers.primary.text->firstBlock().blockFormat();
         return QStringLiteral("centred %1, tab stops %2")
             .arg(f.alignment() & Qt::AlignHCenter ? "yes" : "no", f.tabPositions().isEmpty() ? "none" : "set");
     },
     "centred yes, tab stops set"},
    {"text box and shape text",
     [](const DocumentContent& c) {
         // Exactly 1 of each catches text that was lost and text that was doubled.
         return QString::number(c.text->toPlainText().count("Boxed words")) + "/" +
                QString::number(c.text->toPlainText().count("Shape words"));
     },
     "1/1"},
    {"picture",
     [](const DocumentContent& c) {
         return RunsWhere(c, [](const QTextFragment& run) {
             return run.charFormat().isImageFormat() ? QStringLiteral("picture") : QString();
         });
     },
     "picture"},
    {"paragraph direction",
     [](const DocumentContent& c) {
         QStringList directions;
         // Each cursor lands at the start of its words, so the direction comes from the paragraph
         // holding them; the expected order is the order of this list.
         for (const char* words : {"שלום", "Left words", "Shown words"})
             directions.append(CursorAt(c, QString::fromUtf8(words)).blockFormat().layoutDirection() == Qt::RightToLeft
                                   ? "rtl"
                                   : "ltr");
         return directions.join(u' ');
     },
     "rtl ltr ltr"},
    {"right-to-left run in a left-to-right paragraph",
     [](const DocumentContent& c) {
         return RunsWhere(c, [](const QTextFragment& run) {
             // A run containing "ש" is taken to belong to the right-to-left paragraph and is
             // excluded, leaving only the marked run inside a left-to-right paragraph.
             const bool inRtlParagraph = run.text().contains(QString::fromUtf8("ש"));
             return run.charFormat().boolProperty(RightToLeftRunProperty) && !inRtlParagraph ? run.text() : QString();
         });
     },
     QString::fromUtf8("עברית כאן"), false},
    {"merged cells", [](const DocumentContent& c) { return Cells(c, "wide"); }, "wide/2x1|c1|tall/1x2|b2|c2|b3|c3"},
    {"hidden runs",
     [](const DocumentContent& c) {
         return RunsWhere(c, [](const QTextFragment& run) {
             return run.charFormat().boolProperty(HiddenTextProperty) ? run.text() : QString();
         });
     },
     "hidden words"},
    {"bookmark and link",
     [](const DocumentContent& c) {
         // Compares the bookmark's position with the plain-text index of its words. The link is
         // read from the format at "o to the target", a position inside the linked run.
         const int at = BookmarkPosition(*c.text, "target");
         return QStringLiteral("%1 %2").arg(at == c.text->toPlainText().indexOf("Target words at") ? "at its words"
                                                                                                   : "elsewhere",
                                            InternalLinkTarget(CursorAt(c, "o to the target").charFormat()));
     },
     "at its words target"},
    {"nested table",
     [](const DocumentContent& c) {
         const QTextTable* inner = CursorAt(c, "inner one").currentTable();
         // A table that is not nested has the root frame as its parent, so the cast yields null
         // and the case reports "(not nested)".
         const auto* outer = inner ? qobject_cast<const QTextTable*>(inner->parentFrame()) : nullptr;
         // The outer cell holding the inner table's first position gives its column, which must be
         // 0.
         return outer ? Cells(c, "inner one") + " in " + QString::number(outer->cellAt(inner->firstPosition()).column())
                      : QStringLiteral("(not nested)");
     },
     "inner one|inner two in 0"},
    {"borders, shading, keep with next",
     [](const DocumentContent& c) {
         // QColor::name gives lowercase "#rrggbb", which is why the expected value is "#ffff00".
         const QTextBlockFormat f = CursorAt(c, "Bordered").blockFormat();
         return QStringLiteral("%1 %2 %3")
             .arg(f.hasProperty(ParagraphBordersProperty) ? "borders" : "no borders", f.background().color().name(),
                  f.boolProperty(KeepWithNextProperty) ? "kept" : "loose");
     },
     "borders #ffff00 kept"},
    {"bullet glyphs",
     [](const DocumentContent& c) {
         QStringList glyphs;
         for (const char* words : {"arrow item", "tick item"}) {
             // A paragraph outside any list gives "(no list)" instead of dereferencing null.
             const QTextList* list = CursorAt(c, words).currentList();
             // LibreOffice writes the arrow as its look-alike in Wingdings: the glyph shown counts.
             glyphs.append(list ? ShownBulletGlyph(list->format().stringProperty(ListBulletProperty),
                                                   list->format().stringProperty(ListBulletFontProperty))
                                      .text
                                : QStringLiteral("(no list)"));
         }
         return glyphs.join(u' ');
     },
     QString::fromUtf8("➢ ✓")},
};

// EXPECT rather than ASSERT lets every failing case be reported for each file.
void ExpectKept(const DocumentContent& content, const QString& file, bool fromTheirRtf)
{
    for (const KeptCase& kept : kKept) {
        if (kept.inTheirRtf || !fromTheirRtf) {
            EXPECT_EQ(kept.got(content), kept.expected) << file.toStdString() << ": " << kept.what;
        }
    }
}

// What LibreOffice reads from our files: the flat XML path of each thing and the texts it finds.
struct ShownCase {
    const char* what;
    // Texts collects each match's text, and its list must equal the expected one in both order and
    // count.
    const char* xpath;
    QStringList expected;
};

const ShownCase kShown[] = {
    {"fields of the text",
     "//text:p[.//text:date and .//text:initial-creator]//text:bookmark-ref/@text:ref-name",
     {"target"}},
    {"footer page fields",
     "//style:footer/text:p[.//text:page-number and .//text:page-count and starts-with(., 'Page "
     "')]//text:page-number/@text:select-page",
     {"current"}},
    {"header bold and italic", "//style:header//text:span[normalize-space(.)!='']", {"Ann Author", "Long Work"}},
    {"text box", "//draw:text-box/text:p | //office:text/text:p[normalize-space(.)='Boxed words']", {"Boxed words"}},
    {"right to left",
     "//text:p[@text:style-name=//style:style[style:paragraph-properties/@style:writing-mode='rl-tb']/@style:name]",
     {QString::fromUtf8("שלום עולם")}},
    {"merged across", "//table:table-cell[@table:number-columns-spanned='2']", {"wide"}},
    {"merged down", "//table:table-cell[@table:number-rows-spanned='2']", {"tall"}},
    {"hidden",
     "//text:span[@text:style-name=//style:style[style:text-properties/@text:display='none']/@style:name]",
     {"hidden words"}},
    {"bookmark", "//text:bookmark-start/@text:name | //text:bookmark/@text:name", {"target"}},
    {"link", "//text:a[@xlink:href='#target']", {"go to the target"}},
    {"nested table", "//table:table-cell//table:table-cell", {"inner one", "inner two"}},
    {"borders, shading, keep with next",
     "//style:paragraph-properties[@fo:background-color='#ffff00' and starts-with(@fo:border, "
     "'0.5')]/@fo:keep-with-next",
     {"always"}},
};

// The parameter is the fixture's file name under the test data's word folder.
class LibreOfficeKept : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(LibreOfficeKept, ThroughOurDocxAndRtf)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    // The flag comes from the fixture's extension and is reused when our written files are
    // checked.
    const bool fromTheirRtf = QString(GetParam()).endsWith(".rtf");
    ExpectKept(read, GetParam(), fromTheirRtf);
    // The count of 2 matches the box and the shape whose text the "text box and shape text" case
    // counts.
    EXPECT_EQ(read.unkept.count(QStringLiteral("text boxes (their text follows their paragraph)")), 2);
    // The .docx comes first and the RTF second; the converted files below are indexed in this same
    // order.
    const QStringList ours{folder.file("ours.docx"), folder.file("ours.rtf")};
    WriteFile(read, ours[0], FormatXmlDocument);
    WriteFile(read, ours[1], FormatRtf);
    for (const QString& file : ours)
        ExpectKept(ReadFile(file), file, fromTheirRtf);

    const QString soffice = QStandardPaths::findExecutable("soffice");
    // Without soffice on the path, the test ends after our own reader's checks and still passes.
    if (soffice.isEmpty())
        return;
    // The conversions return one path for each of ours, in the same order, so converted[i] pairs
    // with ours[i].
    const QStringList converted = ConvertedFiles(soffice, ours, QStringLiteral("fodt"), folder);
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const pugi::xml_document shown = LoadedXml(converted[i]);
        // An unconverted file stops the test, since every XPath check after it would fail.
        ASSERT_TRUE(shown.document_element()) << ours[i].toStdString() << ": LibreOffice did not convert it";
        // Paragraphs are joined with newlines so that each fixture paragraph can be found within
        // its own text.
        EXPECT_EQ(MissingWords(Texts(shown, "//office:text//text:p").join(u'\n')), "") << ours[i].toStdString();
        for (const ShownCase& c : kShown)
            EXPECT_EQ(Texts(shown, c.xpath), c.expected) << ours[i].toStdString() << ": " << c.what;
        // The arrow is kept as LibreOffice wrote it: in .docx as its place in Wingdings.
        QStringList glyphs;
        // Only list levels 1 and 2 are read, and each bullet character is mapped as if it were in
        // Wingdings, so the expected list is the arrow and then the tick.
        for (const QString& glyph : Texts(shown, "//text:list-level-style-bullet[@text:level<=2]/@text:bullet-char"))
            glyphs.append(ShownBulletGlyph(glyph, QStringLiteral("Wingdings")).text);
        EXPECT_EQ(glyphs, QStringList({QString::fromUtf8("➢"), QString::fromUtf8("✓")})) << ours[i].toStdString();
    }
}

// substr(8) removes the eight characters of "lo-kept.", so the instances are named "docx" and
// "rtf".
INSTANTIATE_TEST_SUITE_P(Fixtures, LibreOfficeKept, ::testing::Values("lo-kept.docx", "lo-kept.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(8); });

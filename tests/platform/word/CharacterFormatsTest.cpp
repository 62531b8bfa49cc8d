// Character formats set through the object model's Font survive a save in one format, a reopen, a
// save in the other and a second reopen (a file imported as .rtf is written back as .docx, and the
// other way round); each written file says so in its own terms.
#include "common/FormatNames.h"
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/CharacterFormats.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/formats/ZipPackage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace word;

// The marked range starts right after these six characters, trailing blank included, so it spans
// offsets 6 to 18.
const QString kBefore = QStringLiteral("Plain ");
const QString kMarked = QStringLiteral("marked words");

// One character format under test: how to set it on a range, how to read it back, and what each
// file format must show for it.
struct FormatCase {
    const char* name;
    std::function<void(Range&)> set;
    std::function<bool(Range&)> isSet;
    const char* docxRunProperty;  // XPath below the run's w:rPr
    const char* rtfWords;         // in the group of the marked run
};

// The written values follow from each setter. Highlight index 7 must come out as yellow. A spacing
// of 2.5 points is 50 twentieths of a point in both formats, and -0.75 is -15. DoubleStrikeThrough
// also demands that single strike is off.
const FormatCase kCases[] = {
    {"SmallCaps", [](Range& r) { r.font().setSmallCaps(true); }, [](Range& r) { return r.font().smallCaps(); },
     "w:smallCaps", "\\scaps"},
    {"AllCaps", [](Range& r) { r.font().setAllCaps(true); }, [](Range& r) { return r.font().allCaps(); }, "w:caps",
     "\\caps "},
    {"StrikeThrough", [](Range& r) { r.font().setStrikeThrough(true); },
     [](Range& r) { return r.font().strikeThrough(); }, "w:strike", "\\strike "},
    {"DoubleStrikeThrough", [](Range& r) { r.font().setDoubleStrikeThrough(true); },
     [](Range& r) { return r.font().doubleStrikeThrough() && !r.font().strikeThrough(); }, "w:dstrike", "\\striked1"},
    {"Superscript", [](Range& r) { r.font().setSuperscript(true); }, [](Range& r) { return r.font().superscript(); },
     "w:vertAlign[@w:val='superscript']", "\\super"},
    {"Subscript", [](Range& r) { r.font().setSubscript(true); }, [](Range& r) { return r.font().subscript(); },
     "w:vertAlign[@w:val='subscript']", "\\sub"},
    {"Highlight", [](Range& r) { r.setHighlightColorIndex(7); }, [](Range& r) { return r.highlightColorIndex() == 7; },
     "w:highlight[@w:val='yellow']", "\\highlight"},
    {"Spacing", [](Range& r) { r.font().setSpacing(2.5); }, [](Range& r) { return r.font().spacing() == 2.5; },
     "w:spacing[@w:val='50']", "\\expndtw50"},
    {"Condensed", [](Range& r) { r.font().setSpacing(-0.75); }, [](Range& r) { return r.font().spacing() == -0.75; },
     "w:spacing[@w:val='-15']", "\\expndtw-15"},
};

// The two formats a document is saved in, each save followed by a reopen.
struct Route {
    int first, second;
};

// Lets googletest print a parameter in failure messages, by its case name or as a route's two
// format numbers.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Route& r, std::ostream* os) { *os << r.first << " then " << r.second; }

// Each instance gets its own Application and folder, so no documents or files carry over between
// parameters.
class CharacterFormatsSurvive : public ::testing::TestWithParam<std::tuple<FormatCase, Route>> {
protected:
    Application app;
    testutil::TestFolder folder;

    // marked covers offsets 6 to 18, "marked words". plain covers 0 to 5, "Plain" without its
    // blank, so it ends one character short of the marked run.
    Range marked(Document& doc) { return doc.range(int(kBefore.size()), int(kBefore.size() + kMarked.size())); }
    Range plain(Document& doc) { return doc.range(0, int(kBefore.size()) - 1); }

    // Saves in that format, checks the file's own words and opens it again.
    DocumentPtr savedAndOpened(DocumentPtr doc, int format)
    {
        // Both routes use two different formats, so the second save of a route never overwrites
        // the first file.
        const QString path = folder.file(format == FormatRtf ? "saved.rtf" : "saved.docx");
        doc->saveAs(path, format);
        // Closed before the reopen, so open reads the file afresh instead of handing back this
        // same document.
        doc->close(DoNotSaveChanges);
        expectWritten(path, format);
        return app.documents().open(path);
    }

    void expectWritten(const QString& path, int format)
    {
        const FormatCase& c = std::get<0>(GetParam());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (format == FormatRtf) {
            // The run's group runs from the last { before the marked text up to where the text
            // starts, for example "{\scaps " for a small-caps run.
            const qsizetype at = bytes.indexOf(kMarked.toLatin1());
            const QByteArray group = bytes.mid(bytes.lastIndexOf('{', at), at - bytes.lastIndexOf('{', at));
            // As control words, whatever words follow: a trailing blank in the case means no parameter
            // ("\\strike" is not "\\striked1", "\\caps" not "\\caps0"), and no word is part of a longer one.
            const QString words = QString::fromLatin1(c.rtfWords);
            // A trailing blank in the case forbids a following letter, digit or minus, so "\caps"
            // is not found in "\caps0" and "\strike" is not found in "\striked1". Otherwise only a
            // following letter is forbidden.
            const QRegularExpression word(
                QRegularExpression::escape(words.trimmed()) +
                (words.endsWith(QLatin1Char(' ')) ? QStringLiteral("(?![a-z0-9-])") : QStringLiteral("(?![a-z])")));
            EXPECT_TRUE(QString::fromLatin1(group).contains(word)) << c.name << ": " << group.toStdString();
            return;
        }
        // pugixml's XPath ignores namespaces and matches the w: prefix literally, so these queries
        // work on the raw part.
        const QByteArray xml = formats::ZipReader(bytes).read("word/document.xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
        // Finds the run whose w:t is exactly "marked words", so the writer must keep those words
        // in one run; the property must sit under that run's w:rPr.
        const std::string run = "//w:r[w:t='" + kMarked.toStdString() + "']/w:rPr/";
        EXPECT_TRUE(doc.select_node((run + c.docxRunProperty).c_str())) << c.name << ": " << xml.toStdString();
        const std::string plainRun = "//w:r[w:t='" + kBefore.toStdString() + "']/w:rPr/";
        // The plain run must not carry the property, so it did not spread backwards.
        EXPECT_FALSE(doc.select_node((plainRun + c.docxRunProperty).c_str())) << c.name;
    }
};

TEST_P(CharacterFormatsSurvive, SaveReopenSaveInTheOtherFormatAndReopen)
{
    const auto& [c, route] = GetParam();
    DocumentPtr doc = app.documents().add(false);
    doc->content().setText(kBefore + kMarked + QStringLiteral(" after."));
    Range words = marked(*doc);
    c.set(words);
    ASSERT_TRUE(c.isSet(words)) << c.name;
    // doc is replaced by the reopened document each pass, so the second format starts from what
    // the first one read back.
    for (int format : {route.first, route.second}) {
        doc = savedAndOpened(doc, format);
        Range back = marked(*doc);
        // Caps formats change only how text shows; the stored text must stay lower case.
        ASSERT_EQ(back.text(), kMarked) << c.name << ": the stored text keeps its case";
        EXPECT_TRUE(c.isSet(back)) << c.name << " after " << format;
        Range before = plain(*doc);
        EXPECT_FALSE(c.isSet(before)) << c.name << " spread to the plain text after " << format;
    }
}

// Nine cases times two routes. Each test is named by its case, the first format, "Then" and the
// second format.
INSTANTIATE_TEST_SUITE_P(Fonts, CharacterFormatsSurvive,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Route{FormatXmlDocument, FormatRtf},
                                                              Route{FormatRtf, FormatXmlDocument})),
                         [](const auto& info) {
                             const Route& route = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + testutil::FormatName(route.first) +
                                    "Then" + testutil::FormatName(route.second);
                         });

// As in Word: one of each pair at a time, and nothing out of range.
TEST(FontFormats, PairsExcludeEachOtherAndBadValuesAreRefused)
{
    Application app;
    DocumentPtr doc = app.documents().add(false);
    doc->content().setText(QStringLiteral("words"));
    Range r = doc->range(0, 5);
    r.font().setAllCaps(true);
    // Setting small caps after all caps turns all caps off. The same holds for subscript after
    // superscript and for the two strikes below.
    r.font().setSmallCaps(true);
    EXPECT_TRUE(r.font().smallCaps());
    EXPECT_FALSE(r.font().allCaps());
    r.font().setSuperscript(true);
    r.font().setSubscript(true);
    EXPECT_TRUE(r.font().subscript());
    EXPECT_FALSE(r.font().superscript());
    r.font().setDoubleStrikeThrough(true);
    EXPECT_FALSE(r.font().strikeThrough());
    r.font().setStrikeThrough(true);
    EXPECT_FALSE(r.font().doubleStrikeThrough());
    // Index 0 is accepted and read back; 17 is refused, as is a spacing of 2000 points.
    r.setHighlightColorIndex(0);
    EXPECT_EQ(r.highlightColorIndex(), 0);
    EXPECT_THROW(r.setHighlightColorIndex(17), OleError);
    EXPECT_THROW(r.font().setSpacing(2000), OleError);
    EXPECT_EQ(r.text(), QStringLiteral("words"));
}

// Switching one of a pair off over mixed text leaves the other where it is, and each change undoes.
TEST(FontFormats, SwitchingOneOffLeavesItsPartnerAndUndoes)
{
    Application app;
    DocumentPtr doc = app.documents().add(false);
    doc->content().setText(QStringLiteral("one two"));
    // first is "one" and second is "two"; both also covers the blank between them.
    Range first = doc->range(0, 3), second = doc->range(4, 7), both = doc->range(0, 7);
    first.font().setSmallCaps(true);
    second.font().setAllCaps(true);
    // Switching small caps off over both words must leave second's all caps alone, though the two
    // are partners.
    both.font().setSmallCaps(false);
    EXPECT_FALSE(first.font().smallCaps());
    EXPECT_TRUE(second.font().allCaps());
    first.font().setSuperscript(true);
    second.font().setSubscript(true);
    both.font().setSuperscript(false);
    EXPECT_FALSE(first.font().superscript());
    EXPECT_TRUE(second.font().subscript());
    both.font().setAllCaps(false);
    EXPECT_FALSE(second.font().allCaps());
    // One undo reverts only the last change, the all caps switched off over both words.
    doc->textDocument()->undo();
    EXPECT_TRUE(second.font().allCaps());
    EXPECT_EQ(doc->content().text(), QStringLiteral("one two\r"));
}

// A note's body is rich text of its own: its words keep their look through both formats.
class NoteBodyFormats : public ::testing::TestWithParam<int> {};

// QTextCursor::charFormat gives the format of the character before the position, so index plus 1
// reads the word's first character.
QTextCharFormat NoteWordFormat(Note note, const QString& word)
{
    QTextCursor cursor(note.body());
    cursor.setPosition(int(note.body()->toPlainText().indexOf(word)) + 1);
    return cursor.charFormat();
}

TEST_P(NoteBodyFormats, SurviveSaveAndReopen)
{
    Application app;
    testutil::TestFolder folder;
    DocumentPtr doc = app.documents().add(false);
    doc->content().setText(QStringLiteral("Text with a note."));
    // Offset 9 falls right after "Text with", where the footnote reference goes.
    Range at = doc->range(9, 9);
    Note note = doc->footnotes().add(at, QStringLiteral("bold italic capitals marked plain"));
    // Each word gets a single look; "plain" gets none and serves as the control.
    const std::pair<const char*, std::function<void(QTextCharFormat&)>> looks[] = {
        {"bold", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }},
        {"italic", [](QTextCharFormat& f) { f.setFontItalic(true); }},
        {"capitals", [](QTextCharFormat& f) { f.setFontCapitalization(QFont::SmallCaps); }},
        {"marked", [](QTextCharFormat& f) { SetHighlight(f, 4); }}};
    for (const auto& [word, look] : looks) {
        QTextCursor cursor(note.body());
        // Selects from the word's start to its end and merges, so only the chosen property is
        // added to that word.
        cursor.setPosition(int(note.body()->toPlainText().indexOf(word)));
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        look(f);
        cursor.mergeCharFormat(f);
    }
    const QString path = folder.file(GetParam() == FormatRtf ? "noted.rtf" : "noted.docx");
    doc->saveAs(path, GetParam());
    doc->close(DoNotSaveChanges);
    // The earlier document was closed, so this reads the file just written.
    doc = app.documents().open(path);
    ASSERT_EQ(doc->footnotes().count(), 1);
    Note back = doc->footnotes().item(1);
    EXPECT_EQ(back.text(), QStringLiteral("bold italic capitals marked plain"));
    EXPECT_EQ(NoteWordFormat(back, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(NoteWordFormat(back, "italic").fontItalic());
    EXPECT_EQ(NoteWordFormat(back, "capitals").fontCapitalization(), QFont::SmallCaps);
    EXPECT_EQ(HighlightOf(NoteWordFormat(back, "marked")), 4);
    // The unformatted word must have gained none of the four looks from its neighbours.
    const QTextCharFormat plain = NoteWordFormat(back, "plain");
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_EQ(plain.fontCapitalization(), QFont::MixedCase);
    EXPECT_EQ(HighlightOf(plain), NoHighlight);
}

// One instance per format, named through NameByFormat.
INSTANTIATE_TEST_SUITE_P(BothFormats, NoteBodyFormats, ::testing::Values(FormatXmlDocument, FormatRtf),
                         testutil::NameByFormat);

}  // namespace

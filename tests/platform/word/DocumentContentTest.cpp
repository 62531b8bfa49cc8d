/*
 * Checks how DocumentContent's QTextDocument reads as Word text and how its sections and styles
 * behave. Each test writes into content.text with a QTextCursor, using the insert helpers where a
 * break is needed. It then reads the result back through WordText, WordCharAt, SectionSpans and
 * SectionBreakAt. The style tests instead apply styles with ApplyParagraphStyle and ReplaceStyle
 * and inspect the character and block formats that result.
 */
#include "platform/word/DocumentContent.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using namespace word;

TEST(DocumentContent, MarksMapPositionForPosition)
{
    DocumentContent content;
    QTextCursor c(content.text.get());
    c.insertText(QStringLiteral("ab"));
    // A line separator reads as \v and stays inside the paragraph.
    c.insertText(QString(QChar::LineSeparator));
    InsertPageBreak(c);
    // The block started after the page break gives the \r that follows \f.
    c.insertBlock();
    c.insertText(QStringLiteral("x"));
    // The table starts right after "x". Its first cell stays empty and so reads as a lone \a,
    // while "yz" goes into the second cell.
    QTextTable* table = c.insertTable(1, 2);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("yz"));
    // Moving to the end puts the cursor past the table, so "end" forms the paragraph after it.
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("end"));

    // Fifteen characters: a0 b1 \v2 \f3 \r4 x5 \r6 \a7 y8 z9 \a10 e11 n12 d13 \r14, the last being
    // the final paragraph mark.
    const QString expected = QStringLiteral("ab\v\f\rx\r\ayz\aend\r");
    EXPECT_EQ(WordText(*content.text, 0, content.text->characterCount()), expected);
    // Equal lengths mean each Qt position is one Word position, so positions pass between the two
    // without any mapping.
    EXPECT_EQ(content.text->characterCount(), expected.size());
    // Every part reads as that part of the whole, however it is read.
    for (int start = 0; start < expected.size(); ++start)
        for (int end = start; end <= expected.size(); ++end)
            EXPECT_EQ(WordText(*content.text, start, end), expected.mid(start, end - start)) << start << "-" << end;
    EXPECT_EQ(WordCharAt(*content.text, 6), QChar(u'\r'));  // the table's start marker ends "x"
}

TEST(DocumentContent, SectionBreaksCarryTheSectionTheyEnd)
{
    DocumentContent content;
    // Only the text after the last break takes lastSection, as the check on spans[1] shows.
    content.lastSection.pageSetup.orientation = 1;
    QTextCursor c(content.text.get());
    c.insertText(QStringLiteral("one"));
    SectionProperties first;
    first.pageSetup.leftMargin = 36;
    first.headers.primary = word::PlainStory(QStringLiteral("head"));
    // The break keeps first as the properties of the section it closes, so "one" gets the margin
    // and header rather than lastSection.
    InsertSectionBreak(c, first);
    c.insertText(QStringLiteral("two"));
    InsertPageBreak(c);

    // A section break and a page break both read as \f\r, so only SectionBreakAt tells them apart.
    EXPECT_EQ(WordText(*content.text, 0, content.text->characterCount()), QStringLiteral("one\f\rtwo\f\r"));
    const QList<SectionSpan> spans = SectionSpans(content);
    ASSERT_EQ(spans.size(), 2);
    // "one\f\r" spans 0 to 5 with its \f at 3; "two\f\r" spans 5 to 10.
    EXPECT_EQ(spans[0].start, 0);
    EXPECT_EQ(spans[0].end, 5);
    EXPECT_EQ(spans[0].breakPosition, 3);
    EXPECT_EQ(spans[0].properties, first);
    EXPECT_EQ(spans[1].start, 5);
    EXPECT_EQ(spans[1].end, 10);
    EXPECT_EQ(spans[1].properties.pageSetup.orientation, 1);
    EXPECT_FALSE(SectionBreakAt(*content.text, 8).has_value());  // a page break
}

TEST(DocumentContent, ParagraphStyleSwapsTheLookOfTheOldStyle)
{
    DocumentContent content;
    QTextCursor c(content.text.get());
    c.insertText(QStringLiteral("title"));
    // Looked up as "heading 2", the style is stored on the block under the name "Heading 2" and
    // makes the text bold and italic.
    ApplyParagraphStyle(c, content.styles, *FindStyle(content.styles, QStringLiteral("heading 2")));
    QTextCharFormat f = content.text->begin().begin().fragment().charFormat();
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontItalic());
    EXPECT_EQ(content.text->begin().blockFormat().property(ParagraphStyleProperty).toString(),
              QStringLiteral("Heading 2"));

    // Moving to Normal must remove the bold, the italic and the heading level the heading gave,
    // and set Normal's 12 points.
    ApplyParagraphStyle(c, content.styles, *FindBuiltInStyle(content.styles, StyleNormal));
    f = content.text->begin().begin().fragment().charFormat();
    EXPECT_EQ(f.fontWeight(), QFont::Normal);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_EQ(f.fontPointSize(), 12);
    EXPECT_EQ(content.text->begin().blockFormat().headingLevel(), 0);
}

// A paragraph's words made bold or italic by hand keep that look whenever the paragraph's style changes
// or the style itself is replaced (as copying styles from another file does); what the style gave
// follows the style.
TEST(DocumentContent, RestylingKeepsTheWordsOwnFormatting)
{
    DocumentContent content;
    QTextCursor c(content.text.get());
    c.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("bold"), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("italic"), italic);
    // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
    // goes one past position to read that character.
    auto formatOf = [&](int position) {
        QTextCursor at(content.text.get());
        at.setPosition(position + 1);
        return at.charFormat();
    };
    // "plain " fills 0 to 5, "bold" 6 to 9 and "italic" 10 to 15. Position 10 must stay italic and
    // must not turn bold.
    auto expectOwnLook = [&](const char* step) {
        EXPECT_EQ(formatOf(6).fontWeight(), QFont::Bold) << step;
        EXPECT_TRUE(formatOf(10).fontItalic()) << step;
        EXPECT_EQ(formatOf(10).fontWeight(), QFont::Normal) << step;
    };

    StyleDefinition normal = *FindBuiltInStyle(content.styles, StyleNormal);
    ReplaceStyle(content, normal);  // the same definition again
    expectOwnLook("same Normal copied in");
    // Changing Normal's font must reach the style's own text at 0, while bold and italic set by
    // hand stay.
    normal.charFormat.setFontFamilies({QStringLiteral("Arial")});
    ReplaceStyle(content, normal);
    expectOwnLook("changed Normal copied in");
    EXPECT_EQ(formatOf(0).fontFamilies().toStringList(), QStringList{"Arial"}) << "the style's own font follows";

    // Heading 1 makes the plain text bold at 16 points, and the hand-set italic survives.
    ApplyParagraphStyle(c, content.styles, *FindStyle(content.styles, QStringLiteral("heading 1")));
    EXPECT_EQ(formatOf(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(0).fontPointSize(), 16);
    EXPECT_TRUE(formatOf(10).fontItalic());
    // Back on the changed Normal, weight and size return to Normal's and the italic still
    // survives.
    ApplyParagraphStyle(c, content.styles, normal);
    EXPECT_EQ(formatOf(0).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(0).fontPointSize(), 12);
    EXPECT_TRUE(formatOf(10).fontItalic());
}

}  // namespace

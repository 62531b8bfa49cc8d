#include "views/ZuHtmlTextU.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

QFont EntryFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    return font;
}

const QRect kWide(0, 0, 1000, 100);

TZuHtmlLayout Lay(const QString& text, const QRect& rect = kWide)
{
    return LayoutHtmlText(rect, EntryFont(), Qt::black, text);
}

QString DrawnText(const TZuHtmlLayout& layout)
{
    QString text;
    for (const TZuHtmlGlyph& g : layout.Glyphs)
        if (g.Drawn)
            text += g.Text;
    return text;
}

TEST(HtmlText, BoldTagsInAnyCaseMarkOnlyTheirWord)
{
    for (const QString& text : {QStringLiteral("a <b>big</b> cat"), QStringLiteral("a <B>big</B> cat")}) {
        const TZuHtmlLayout layout = Lay(text);
        ASSERT_EQ(DrawnText(layout), "a big cat");
        QString bold;
        for (const TZuHtmlGlyph& g : layout.Glyphs)
            if (g.Font.bold())
                bold += g.Text;
        EXPECT_EQ(bold, "big") << text.toStdString();
    }
}

TEST(HtmlText, TagsChangeTheFontAndCloseToTheEntryValues)
{
    struct Case {
        QString text;
        QString drawn;
        int firstSize;
        int lastSize;
    };
    const Case cases[] = {
        {"<font-size=12>ab</font-size>cd", "abcd", 12, 9},
        {"<font-size = 12>ab</font-size>cd", "abcd", 9, 9},  // the blank makes another name
        {"<font-size=x>ab", "ab", 9, 9},                     // no number keeps the size
        {"ab<font-size=12", "ab", 9, 9},                     // a "<" without ">" eats the rest
        {"<i>a</u>b", "ab", 9, 9},
    };
    for (const Case& c : cases) {
        const TZuHtmlLayout layout = Lay(c.text);
        ASSERT_EQ(DrawnText(layout), c.drawn) << c.text.toStdString();
        EXPECT_EQ(layout.Glyphs.front().Font.pointSize(), c.firstSize) << c.text.toStdString();
        EXPECT_EQ(layout.Glyphs.back().Font.pointSize(), c.lastSize) << c.text.toStdString();
    }
}

TEST(HtmlText, ColourValues)
{
    struct Case {
        QString value;
        QColor color;
    };
    const Case cases[] = {
        {"#FF0000", Qt::red},  {"#FFF", Qt::blue},  // too short: the colour stays
        {"xyz", Qt::black},                         // no number and no name: black
        {"clRed", Qt::red},    {"CLRED", Qt::red}, {"clNoSuchColour", Qt::blue},
        {"$FF0000", Qt::blue},  // stored colours are blue, green, red from high to low
        {"255", Qt::red},
    };
    for (const Case& c : cases) {
        const TZuHtmlLayout layout = LayoutHtmlText(kWide, EntryFont(), Qt::blue, "<font-color=" + c.value + ">a");
        EXPECT_EQ(layout.Glyphs.front().Color, c.color) << c.value.toStdString();
    }
}

TEST(HtmlText, SpacesAtLineStartsAreDroppedAndLinesEndAtTheRectangle)
{
    const QFontMetrics fm(EntryFont());
    const int w = fm.horizontalAdvance(u'w');
    // Room for two "w" per line: the space after them wraps and, starting the line, is dropped.
    const TZuHtmlLayout wrapped = Lay(" ww ww", QRect(0, 0, 2 * w, 100));
    EXPECT_EQ(DrawnText(wrapped), "wwww");
    EXPECT_GT(wrapped.Glyphs.back().Pos.y(), wrapped.Glyphs.front().Pos.y());
    EXPECT_EQ(DrawnText(Lay("w w")), "w w");

    // Below the rectangle nothing is drawn, but the end position still counts every character.
    const TZuHtmlLayout clipped = Lay("ab<br>cd", QRect(0, 0, 1000, fm.height() + 3));
    EXPECT_EQ(DrawnText(clipped), "ab");
    EXPECT_EQ(clipped.EndX, fm.horizontalAdvance("c") + fm.horizontalAdvance("d"));
}

}  // namespace

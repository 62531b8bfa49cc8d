// What the paged view draws beyond Qt's own text layout: hidden text left out, paragraph borders
// and shading, each bullet level's own glyph; and Ctrl+click on a link to a bookmark.
#include "WordAppFixture.h"

#include "platform/word/ParagraphBorders.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "platform/word/ui/PagedEditor.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

using namespace testutil;

namespace {

class TextLooks : public WordAppFixture {
protected:
    // A window showing the text, with the cursor over all of it for formatting.
    word::ui::PagedEditor* show(const word::DocumentPtr& doc, const char* text)
    {
        doc->content().setText(text);
        QApplication::processEvents();
        word::ui::PagedEditor* editor = widgetOf(doc)->pagedEditor();
        editor->resize(900, 500);
        editor->showPosition(0);
        return editor;
    }
    static QTextCursor span(const word::DocumentPtr& doc, int from, int to)
    {
        QTextCursor cursor(doc->textDocument());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    }
};

// Pixels darker than light grey in the rectangle.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            dark += qGray(image.pixel(x, y)) < 160;
    return dark;
}

QRect Between(word::ui::PagedEditor* editor, int from, int to)
{
    return editor->positionRect(from).united(editor->positionRect(to)).toAlignedRect().adjusted(1, 0, -1, 0);
}

}  // namespace

TEST_F(TextLooks, HiddenTextIsNotDrawn)
{
    auto doc = addDocument();
    word::ui::PagedEditor* editor = show(doc, "Shown WWWWWW words");
    QTextCharFormat hidden;
    hidden.setProperty(word::HiddenTextProperty, true);
    span(doc, 6, 12).mergeCharFormat(hidden);
    const QImage shown = editor->render();
    EXPECT_EQ(DarkPixels(shown, Between(editor, 6, 12)), 0);
    EXPECT_GT(DarkPixels(shown, Between(editor, 0, 5)), 10);
    EXPECT_GT(DarkPixels(shown, Between(editor, 13, 18)), 10);
}

// Where a table's heading row repeats at the top of the next page, its hidden words stay undrawn too.
TEST_F(TextLooks, HiddenTextOfARepeatedHeadingRowIsNotDrawn)
{
    auto doc = addDocument();
    word::ui::PagedEditor* editor = show(doc, "");
    doc->tables().add(doc->range(0, 0), 80, 1);
    QTextTable* table = word::TopLevelTables(*doc->textDocument()).last();
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(1);
    table->setFormat(format);
    for (int row = 0; row < 80; ++row)
        table->cellAt(row, 0).firstCursorPosition().insertText(row == 0 ? "Head WWWWWW" : "body");
    const int head = table->cellAt(0, 0).firstPosition();
    span(doc, head + 5, head + 11).mergeCharFormat([] {
        QTextCharFormat hidden;
        hidden.setProperty(word::HiddenTextProperty, true);
        return hidden;
    }());
    editor->relayout();
    const auto at = [&](int row) { return table->cellAt(row, 0).firstPosition(); };
    int continuing = 1;
    while (continuing < 80 && editor->pageOf(at(continuing)) == 1)
        ++continuing;
    ASSERT_LT(continuing, 80);
    editor->showPosition(at(continuing));  // in mid-view, the repeated row above it in view too
    const double middle = editor->positionRect(at(continuing)).center().y() - editor->viewport()->height() / 2;
    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + int(middle));
    // The repeated row stands right above the continuing row, as far above it as the first row
    // stands above the second on the first page.
    const double above = editor->positionRect(at(1)).top() - editor->positionRect(at(0)).top();
    const double drop = editor->positionRect(at(continuing)).top() - above - editor->positionRect(at(0)).top();
    const QRect shownWords = Between(editor, head, head + 4), hiddenWords = Between(editor, head + 5, head + 11);
    const QImage shown = editor->render();
    EXPECT_GT(DarkPixels(shown, shownWords.translated(0, int(drop))), 10);
    EXPECT_EQ(DarkPixels(shown, hiddenWords.translated(0, int(drop))), 0);
}

TEST_F(TextLooks, BordersAndShadingAreDrawn)
{
    auto doc = addDocument();
    word::ui::PagedEditor* editor = show(doc, "Plain\rFramed paragraph\rPlain");
    QTextBlockFormat looks;
    looks.setBackground(QColor(0, 200, 0));
    word::ParagraphBorders borders;
    borders.bottom = {word::BorderStyle::Single, 2, 2, QColor(Qt::black)};
    word::SetBorders(looks, borders);
    span(doc, 6, 6).mergeBlockFormat(looks);
    QApplication::processEvents();
    const QImage shown = editor->render();
    const QRectF framed = editor->positionRect(6);
    EXPECT_EQ(shown.pixelColor(int(framed.left()) + 200, int(framed.center().y())), QColor(0, 200, 0));
    const QRectF plain = editor->positionRect(0);
    EXPECT_EQ(shown.pixelColor(int(plain.left()) + 200, int(plain.center().y())), QColor(Qt::white));
    // The bottom line runs across the paragraph's width, below its text.
    const int below = int(framed.bottom());
    int longest = 0;
    for (int y = below; y < below + 10; ++y)
        longest = std::max(longest, DarkPixels(shown, QRect(int(framed.left()), y, 500, 1)));
    EXPECT_GT(longest, 400);
}

// A level whose glyph is an arrow shows the arrow, not Qt's disc; a symbol font's private glyph
// shows as the character it stands for.
TEST_F(TextLooks, BulletsShowTheirOwnGlyph)
{
    auto markerOf = [this](const QString& glyph, const QString& font) {
        auto doc = addDocument();
        word::ui::PagedEditor* editor = show(doc, "Item");
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(2);
        if (!glyph.isEmpty()) {
            list.setProperty(word::ListBulletProperty, glyph);
            list.setProperty(word::ListBulletFontProperty, font);
        }
        span(doc, 0, 0).createList(list);
        QApplication::processEvents();
        const QRect line = editor->positionRect(0).toAlignedRect();
        return editor->render().copy(QRect(line.left() - 40, line.top(), 40, line.height()));
    };
    const QImage disc = markerOf({}, {});
    const QImage arrow = markerOf(QStringLiteral("\u2192"), {});
    const QImage symbolBullet = markerOf(QStringLiteral("\uF0B7"), QStringLiteral("Symbol"));
    const QImage unicodeBullet = markerOf(QStringLiteral("\u2022"), {});
    EXPECT_GT(DarkPixels(arrow, arrow.rect()), 5);
    EXPECT_NE(arrow, disc);
    EXPECT_EQ(symbolBullet, unicodeBullet);
}

TEST_F(TextLooks, CtrlClickOnALinkToABookmarkGoesThere)
{
    auto doc = addDocument();
    word::ui::PagedEditor* editor = show(doc, "See below\rfiller\rTarget here");
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("#goal"));
    link.setProperty(word::HyperlinkSubAddressProperty, QStringLiteral("goal"));
    span(doc, 4, 9).mergeCharFormat(link);
    QTextCharFormat bookmark;
    bookmark.setAnchorNames({QStringLiteral("goal")});
    span(doc, 17, 23).mergeCharFormat(bookmark);
    QApplication::processEvents();
    const QPoint onLink = editor->positionRect(6).center().toPoint() + QPoint(1, 0);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, onLink);
    EXPECT_EQ(editor->textCursor().position(), 6);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    EXPECT_EQ(editor->textCursor().position(), 17);
}

// Tag chips: reused from a pool, laid out in rows, coloured while the pointer is over them.
#include "views/TagPanelFrame.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Ids count up from 1 in the order given. For example, {"a", "b"} gives tags 1 "a" and 2 "b".
TZuTagArray TagsNamed(std::initializer_list<const char*> names)
{
    TZuTagArray tags;
    int id = 1;
    for (const char* name : names)
        tags.append(TZuTag{id++, QString::fromUtf8(name)});
    return tags;
}

// Sends the enter event straight to the widget at local point (1, 1), without moving a real
// pointer.
void Enter(QWidget* widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &enter);
}

}  // namespace

TEST(TagPanel, FewerTagsHideChipsAndMoreReuseThem)
{
    TfraTagPanel panel;
    panel.SetTags(TagsNamed({"a", "b", "c", "d", "e"}), true);
    // The chip list is copied so later calls can be checked for reusing the same chip objects.
    const QList<TZuTagControl*> pool = panel.Chips;
    // Id 5 belongs to tag "e". The three-tag set has no chip for it, so the selection resets to
    // -1.
    panel.SelectedTagId = 5;
    panel.SetTags(TagsNamed({"x", "y", "z"}), true);
    EXPECT_EQ(panel.Chips, pool);
    EXPECT_TRUE(pool[3]->isHidden() && pool[4]->isHidden());
    EXPECT_EQ(pool[0]->TagName(), QStringLiteral("x"));
    EXPECT_EQ(panel.SelectedTagId, -1);  // its chip went away

    panel.SetTags(TagsNamed({"1", "2", "3", "4", "5"}), true);
    EXPECT_EQ(panel.Chips, pool);
    EXPECT_FALSE(pool[4]->isHidden());
    // Clear, unlike a shorter tag set, empties the pool itself.
    panel.Clear();
    EXPECT_TRUE(panel.Chips.isEmpty());
}

TEST(TagPanel, ChipsWrapIntoRowsWithTheirGaps)
{
    TfraTagPanel panel;
    panel.resize(150, 100);
    panel.SetTags(TagsNamed({"one", "two", "three"}), false);
    const int widths[] = {50, 60, 70};
    for (int i = 0; i < 3; ++i)
        panel.Chips[i]->resize(widths[i], 20);
    panel.Relayout();
    // The chip in front is at (5, 5), and each next chip starts 5 pixels after the one before it.
    // The second starts at 5 + 50 + 5 = 60. The third would end at 125 + 70 = 195, past the
    // 150-pixel panel, so it wraps to y = 5 + 20 + 5 = 30.
    EXPECT_EQ(panel.Chips[0]->pos(), QPoint(5, 5));
    EXPECT_EQ(panel.Chips[1]->pos(), QPoint(60, 5));
    EXPECT_EQ(panel.Chips[2]->pos(), QPoint(5, 30));

    // A chip wider than the panel still takes the first row rather than leaving an empty one, and
    // the next chip wraps below it.
    panel.Chips[0]->resize(400, 20);  // wider than the panel: still the first row
    panel.Relayout();
    EXPECT_EQ(panel.Chips[0]->pos(), QPoint(5, 5));
    EXPECT_EQ(panel.Chips[1]->pos(), QPoint(5, 30));
}

TEST(TagChip, SizeFollowsTheNameAndClicksReportTheTag)
{
    QStringList events;
    TZuTagControl chip(
        nullptr, [&](TZuTagControl*, int id, const QString& name) { events << "tag " + name + QString::number(id); },
        [&](TZuTagControl*, int id, const QString&) { events << "close " + QString::number(id); }, 30, nullptr,
        QStringLiteral("R&D"), 7);
    const QSize text = chip.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("R&D"));
    // The chip is the text size plus 15 pixels for the close link and 4 of padding in each
    // direction.
    EXPECT_EQ(chip.size(), QSize(text.width() + 15 + 4, text.height() + 4));
    EXPECT_EQ(chip.CloseLink()->geometry(), QRect(chip.width() - 15, 0, 15, chip.height()));

    // A release on the body reports the tag's name and id. A release on the close link reports
    // only the id.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&chip, &release);
    QMouseEvent onLink(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(chip.CloseLink(), &onLink);
    EXPECT_EQ(events, (QStringList{QStringLiteral("tag R&D7"), QStringLiteral("close 7")}));
}

TEST(TagChip, TheBodyAndTheCloseLinkDarkenInTurn)
{
    TZuTagControl chip(nullptr, {}, {}, 30, nullptr, QStringLiteral("Idea"), 1);
    // Entering the body darkens the chip's fill. Entering the close link returns the fill to
    // normal and darkens the link's background instead.
    const QColor normal(99, 162, 231), dark(62, 109, 142);
    Enter(&chip);
    EXPECT_TRUE(chip.IsHovering());
    EXPECT_EQ(chip.FillColor(), dark);
    Enter(chip.CloseLink());
    EXPECT_FALSE(chip.IsHovering());
    EXPECT_TRUE(chip.IsHoveringCloseButton());
    EXPECT_EQ(chip.FillColor(), normal);
    EXPECT_EQ(chip.CloseLink()->palette().color(QPalette::Window), dark);
    QEvent leave(QEvent::Leave);
    // Leaving the chip clears the close-button hover and returns the link's background to the
    // normal colour.
    QApplication::sendEvent(&chip, &leave);
    EXPECT_FALSE(chip.IsHoveringCloseButton());
    EXPECT_EQ(chip.CloseLink()->palette().color(QPalette::Window), normal);
}

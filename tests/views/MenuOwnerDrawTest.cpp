// The two-line menu look, the popup menu's close notice and the notes' links.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "host/ZuAppU.h"
#include "host/MenuOwnerDrawModule.h"
#include "views/NotesLinksU.h"
#include "views/ZuPopupMenu.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A menu with one item, given the look through the application's hook.
struct OneItemMenu {
    // A menu holding one item, with the look applied through the application's hook.
    QMenu menu;
    QAction* item;
    OneItemMenu(const QString& hint, const QKeySequence& shortcut = {})
    {
        // dmMenuOwnerDraw() is called before the look is applied; its return value is not used
        // here.
        dmMenuOwnerDraw();
        item = menu.addAction(QStringLiteral("&Open Project"));
        item->setStatusTip(hint);
        item->setShortcut(shortcut);
        // The look is applied after the hint and shortcut are set, because the item's geometry
        // depends on both.
        ZuApp()->Hooks.ApplyMenuLook(&menu);
    }
    QRect Geometry() { return menu.actionGeometry(item); }
};

}  // namespace

TEST(MenuLook, ItemsHaveACaptionLineAndAHintLine)
{
    // An empty hint still gets a second line: the height is always twice the font height plus 8,
    // for example 2*16+8 = 40.
    for (const QString& hint : {QStringLiteral("Opens a project file"), QString()}) {
        OneItemMenu m(hint);
        const QFontMetrics metrics(m.menu.font());
        EXPECT_EQ(m.Geometry().height(), metrics.height() * 2 + 8) << hint.toStdString();
    }
}

// A hint's line breaks, as the language table keeps them, start lines of their own below the caption.
TEST(MenuLook, AHintsLineBreaksStartNewLines)
{
    const struct {
        QString hint;
        int lines;
    } cases[] = {{QStringLiteral("matches any sentences\r\nthat contains both\r\n3 terms"), 3},
                 {QStringLiteral("the first line of a hint\nand the second line of it"), 2}};
    for (const auto& c : cases) {
        OneItemMenu m(c.hint);
        const QFontMetrics metrics(m.menu.font());
        const QRect r = m.Geometry();
        // Three lines give twice the font height, plus two line spacings, plus 8.
        EXPECT_EQ(r.height(), metrics.height() * 2 + (c.lines - 1) * metrics.lineSpacing() + 8) << c.hint.toStdString();
        // Each hint line is measured on its own, so the item is narrower than the hint laid out as
        // one line.
        EXPECT_LT(r.width(), metrics.horizontalAdvance(c.hint));  // as wide as the longest line only
        QImage image(m.menu.sizeHint(), QImage::Format_RGB32);
        m.menu.render(&image);
        int greyRows = 0;  // rows of the hint's grey below its first line
        // The scan starts below the first hint line. A pixel counts as grey when red is under 200
        // and within 10 of blue, and each row counts once because of the break.
        for (int y = r.top() + metrics.height() * 2 + 4; y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                if (const QColor c = image.pixelColor(x, y); c.red() < 200 && std::abs(c.red() - c.blue()) < 10) {
                    ++greyRows;
                    break;
                }
        EXPECT_GT(greyRows, 0) << c.hint.toStdString();
    }
}

TEST(MenuLook, AShortcutWidensTheItemByItsTextAndAGap)
{
    OneItemMenu plain{QString()};
    OneItemMenu withKey{QString(), QKeySequence(QStringLiteral("Ctrl+O"))};
    // NativeText gives the shortcut text as it is drawn; the item grows by that width plus 8.
    const QString keyText = QKeySequence(QStringLiteral("Ctrl+O")).toString(QKeySequence::NativeText);
    EXPECT_EQ(withKey.Geometry().width() - plain.Geometry().width(),
              QFontMetrics(withKey.menu.font()).horizontalAdvance(keyText) + 8);
}

TEST(MenuLook, SeparatorsAreThinUnlessTheyCarryATitle)
{
    dmMenuOwnerDraw();
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    QAction* plain = menu.addSeparator();
    QAction* titled = menu.addSection(QStringLiteral("Recent"));
    menu.addAction(QStringLiteral("Two"));
    dmMenuOwnerDraw()->ApplyToMenu(&menu);
    // A plain separator is 4 pixels high; a titled one is one font height plus 8.
    EXPECT_EQ(menu.actionGeometry(plain).height(), 4);
    EXPECT_EQ(menu.actionGeometry(titled).height(), QFontMetrics(menu.font()).height() + 8);
}

// A titled separator is a heading: on top of a menu it is drawn, a plain one there is not.
TEST(MenuLook, AHeadingOnTopOfAMenuIsDrawn)
{
    dmMenuOwnerDraw();
    QMenu menu;
    QAction* plain = menu.addSeparator();
    QAction* heading = menu.addSection(QStringLiteral("Quick Commands"));
    QAction* item = menu.addAction(QStringLiteral("One"));
    dmMenuOwnerDraw()->ApplyToMenu(&menu);
    // A plain separator at the top of a menu takes no space.
    EXPECT_TRUE(menu.actionGeometry(plain).isEmpty());
    const QRect r = menu.actionGeometry(heading);
    EXPECT_EQ(r.height(), QFontMetrics(menu.font()).height() + 8);
    EXPECT_LT(r.top(), menu.actionGeometry(item).top());
    const QImage image = menu.grab().toImage();
    bool title = false;
    for (int x = r.left(); x < r.right() && !title; ++x)
        title = image.pixelColor(x, r.center().y()).red() < 150;  // the dark blue title text
    EXPECT_TRUE(title);
    // This pixel is in the heading's band colour, inside its top-right corner.
    EXPECT_EQ(image.pixelColor(r.right() - 2, r.top() + 1), QColor(221, 231, 238));
}

TEST(MenuLook, TheSelectedItemShowsTheCaptionBandAboveTheHintBand)
{
    OneItemMenu m(QStringLiteral("h"));
    // The long second caption makes the menu wide, so x at the right end lies clear of all text.
    m.menu.addAction(QStringLiteral("A much longer caption that makes the menu wide"));
    m.menu.setActiveAction(m.item);
    QImage image(m.menu.sizeHint(), QImage::Format_RGB32);
    m.menu.render(&image);
    const QRect r = m.Geometry();
    const int ch = QFontMetrics(m.menu.font()).height();
    // Each channel may differ by up to 11, so colours drawn slightly off still match.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    };
    const int x = r.right() - 6;  // right of every text
    // The three samples are the caption band at the top, the band just below the caption line, and
    // the bottom of the hint band.
    EXPECT_TRUE(near(image.pixelColor(x, r.top() + 2), QColor(184, 197, 222)));
    EXPECT_TRUE(near(image.pixelColor(x, r.top() + ch + 5), QColor(228, 232, 239)));
    EXPECT_TRUE(near(image.pixelColor(x, r.bottom() - 2), QColor(171, 186, 216)));
}

TEST(PopupMenu, ClosingFiresOnCloseOncePerPopup)
{
    for (const bool byEscape : {false, true}) {
        QStringList log;
        TZuPopupMenu menu;
        menu.addAction(QStringLiteral("Item"));
        menu.OnClose = [&](TZuPopupMenu*) { log << QStringLiteral("closed"); };
        menu.popup(QPoint(10, 10));
        EXPECT_TRUE(menu.Popped());
        if (byEscape)
            QTest::keyClick(&menu, Qt::Key_Escape);
        else
            menu.hide();
        // This extra close notice comes without a new popup and must not call OnClose a second
        // time.
        TPopupMenuEx::Instance().MenuClosed();  // a second close notice without a new popup
        EXPECT_EQ(log, QStringList{QStringLiteral("closed")});
        EXPECT_FALSE(menu.Popped());
    }
}

TEST(PopupMenu, AFailingHandlerDoesNotKeepOthersFromTheirNotice)
{
    QStringList log;
    TZuPopupMenu first, second;
    // The first handler throws, yet the second is still called, and the first menu is no longer
    // marked popped.
    first.OnClose = [](TZuPopupMenu*) { throw std::runtime_error("broken handler"); };
    second.OnClose = [&](TZuPopupMenu*) { log << QStringLiteral("second"); };
    first.DoPopup();
    second.DoPopup();
    TPopupMenuEx::Instance().MenuClosed();
    EXPECT_EQ(log, QStringList{QStringLiteral("second")});
    EXPECT_FALSE(first.Popped());
}

// name labels the test instance through NameBy; position is a character offset into the note's
// text.
struct LinkCase {
    const char* name;
    int position;
    QString link;
};
class NotesLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NotesLinks, AClickOnALinkFindsItsAddress)
{
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("See https://example.org/a?b=1, then\nwww.Example.com. mailto:me@example.org"));
    TZuNotesLinks links(&edit);
    EXPECT_EQ(links.LinkAt(GetParam().position), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(All, NotesLinks,
                         ::testing::Values(LinkCase{"BeforeLinks", 0, QString()},
                                           LinkCase{"InFirstLink", 4, QStringLiteral("https://example.org/a?b=1")},
                                           LinkCase{"FirstLinkEnd", 28, QStringLiteral("https://example.org/a?b=1")},
                                           LinkCase{"AfterFirstLink", 29, QString()},
                                           LinkCase{"WwwLink", 38, QStringLiteral("http://www.Example.com")},
                                           LinkCase{"MailLink", 55, QStringLiteral("mailto:me@example.org")}),
                         testutil::NameBy(&LinkCase::name));

TEST(NotesLinksClick, AClickOnALinkOpensItWithTheShell)
{
    QPlainTextEdit edit;
    edit.resize(400, 200);
    edit.setPlainText(QStringLiteral("Tides: www.tides.example.org"));
    TZuNotesLinks links(&edit);
    edit.show();
    QTextCursor at(edit.document());
    // Offset 12 lies inside the link, which starts at 7, and offset 2 inside "Tides". Only the
    // first click opens anything, so the shell gets exactly one call.
    at.setPosition(12);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(at).center());
    at.setPosition(2);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(at).center());
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    EXPECT_EQ(testutil::Shell().calls()[0].target, QStringLiteral("http://www.tides.example.org"));
}

TEST(MenuLook, TheControllersStatusMenuGetsTheLook)
{
    dmMenuOwnerDraw();
    testutil::StoredProject stored;
    ASSERT_NO_FATAL_FAILURE(stored.CreateProject());
    QMenu menu;
    ZuApp()->BuildStatusMenu(stored.project.get(), &menu, true, nullptr, {}, [](QAction*) {});
    ASSERT_FALSE(menu.actions().isEmpty());
    // The first item of the controller's status menu has the two-line height, so that menu gets
    // the look too.
    EXPECT_EQ(menu.actionGeometry(menu.actions().first()).height(), QFontMetrics(menu.font()).height() * 2 + 8);
}

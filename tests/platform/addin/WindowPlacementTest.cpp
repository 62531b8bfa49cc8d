// The word processor remembers, for the user, where its last window was and how wide its panes were,
// in its configuration folder, and the next window and pane open that way.
#include "TestModule.h"

#include "common/TestFolder.h"

#include "platform/addin/PaneBars.h"
#include "platform/word/ui/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace testutil;

namespace {

class WindowPlacements : public ModuleFixture {
protected:
    WindowPlacements() : oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }
    ~WindowPlacements() override { qputenv("XDG_CONFIG_HOME", oldConfig_); }

    // The left pane's splitter dragged by dx pixels, as the mouse does it.
    static void dragSplitter(word::ui::WordWindow* window, int dx)
    {
        auto* splitter = window->findChild<adx::SplitterHandle*>();
        ASSERT_NE(splitter, nullptr);
        const QPoint at = splitter->rect().center();
        QTest::mousePress(splitter, Qt::LeftButton, {}, at);
        QTest::mouseMove(splitter, at + QPoint(dx / 2, 0));
        QTest::mouseMove(splitter, at + QPoint(dx, 0));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, at + QPoint(dx, 0));
    }

    TestFolder config_;
    QByteArray oldConfig_;
};

TEST_F(WindowPlacements, TheNextWindowTakesTheClosedOnesSizePositionAndPaneWidth)
{
    addItem({.caption = "P", .size = 200});
    connect();
    {
        const word::ui::WindowPlacement placement;
        EXPECT_EQ(placement.defaultFileName(), config_.file("tamblor/window.ini"));
        auto doc = addDocument();
        word::ui::WordWindow* window = widgetOf(doc);
        window->setGeometry(QRect(60, 50, 1234, 777));
        dragSplitter(window, 70);
        EXPECT_EQ(module.panes->item(0)->currentInstance()->width(), 270);
        doc->close();
    }
    ASSERT_TRUE(QFile::exists(config_.file("tamblor/window.ini")));

    // Another run of the program: a new placement reads the file.
    const word::ui::WindowPlacement placement;
    auto next = addDocument();
    word::ui::WordWindow* window = widgetOf(next);
    EXPECT_EQ(window->geometry(), QRect(60, 50, 1234, 777));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(module.panes->item(0)->currentInstance()->width(), 270);
}

TEST_F(WindowPlacements, AWindowClosedMaximisedOpensTheNextMaximised)
{
    {
        const word::ui::WindowPlacement placement;
        auto doc = addDocument();
        widgetOf(doc)->showMaximized();
        QApplication::processEvents();
        doc->close();
    }
    const word::ui::WindowPlacement placement;
    EXPECT_TRUE(widgetOf(addDocument())->isMaximized());
}

TEST_F(WindowPlacements, WithoutARememberedPlacementWindowsAndPanesKeepTheirDefaults)
{
    addItem({.caption = "P", .size = 200});
    connect();
    const word::ui::WindowPlacement placement;
    word::ui::WordWindow* window = widgetOf(addDocument());
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(module.panes->item(0)->currentInstance()->width(), 200);
}

}  // namespace

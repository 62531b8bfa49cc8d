// A window without a project, by keys alone: its document takes what the writer types, the welcome
// page's pane can be left and hidden without the keys going astray, and the recent projects open from
// the keyboard.
#include "KestrovaKeyboardFixture.h"

#include "common/CaseNames.h"

#include <QLineEdit>
#include <QMenu>

namespace {

using testutil::KestrovaKeyboard;
using testutil::Settle;

class KestrovaWelcomeKeys : public KestrovaKeyboard {
protected:
    // From the start, a project created and its window closed: the start window lists it as its one
    // recent project.
    void RecentProject()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));
        ASSERT_NO_FATAL_FAILURE(Activate());
        ASSERT_NO_FATAL_FAILURE(CloseProjectWindow());
        ASSERT_EQ(find<QTreeWidget>("treeOldFiles")->topLevelItemCount(), 1);
    }
    bool ProjectOpened() { return app_.activeDocument() != start_ && LeftPaneCaption().startsWith("Novel"); }
    bool MessageShown(const QString& part)
    {
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.text.contains(part))
                return true;
        return false;
    }
};

// Hiding the welcome pane while it has the focus leaves the focus in the document: what the writer
// types next goes into the text, and no button of the ribbon (the add-in's Stop among them) is pressed.
TEST_F(KestrovaWelcomeKeys, HidingTheWelcomePaneLeavesTheKeysToTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(StartWithWelcome());
    QWidget* welcome = find<QWidget>("frmWelcome");
    if (!Inside(welcome)(QApplication::focusWidget()))
        Press(Qt::Key_F12, Qt::ShiftModifier);  // shows the pane with the focus in it
    ASSERT_EQ(FocusName(), "edtFilter");
    Press(Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_FALSE(welcome->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Editor()) << FocusName().toStdString();
    Keys(" a");
    EXPECT_EQ(Text(), " a\r");
    EXPECT_FALSE(MessageShown("disabled")) << "a typed space pressed the add-in's Stop button";
    Press(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(FocusName(), "edtFilter");
}

// A window the writer opens, new (Ctrl+N) or from a file (Ctrl+O), gives the focus to its document:
// the typed text goes there, not into the welcome page's filter box.
TEST_F(KestrovaWelcomeKeys, NewAndOpenedWindowsGiveTheKeysToTheirDocument)
{
    ASSERT_NO_FATAL_FAILURE(StartWithWelcome());
    const QString file = folder.file("Letter.docx");
    app_.documents().add()->saveAs(file);
    app_.activeDocument()->close(word::DoNotSaveChanges);
    ASSERT_NO_FATAL_FAILURE(Activate());
    const struct {
        const char* name;
        int key;
    } ways[] = {{"new", Qt::Key_N}, {"opened", Qt::Key_O}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        testutil::Ui().answerFile(file);  // taken by the open dialog only
        Press(way.key, Qt::ControlModifier);
        ASSERT_NE(app_.activeDocument(), start_);
        ASSERT_NO_FATAL_FAILURE(Activate());
        EXPECT_EQ(QApplication::focusWidget(), Editor()) << FocusName().toStdString();
        Keys("Dear");
        EXPECT_TRUE(Text().startsWith("Dear")) << Text().toStdString();
        EXPECT_EQ(find<QLineEdit>("edtFilter")->text(), "");
        app_.activeDocument()->close(word::DoNotSaveChanges);
        ASSERT_NO_FATAL_FAILURE(Activate());
        testutil::Ui().reset();
    }
}

// The recent projects open from the keyboard: Enter in the filter box opens the first of them (it is
// selected from the start), and so does Enter on the list (after Space, too).
enum class OpenWay { EnterInFilter, EnterOnList, SpaceThenEnterOnList };

struct OpenCase {
    const char* name;
    OpenWay way;
};

class RecentProjectKeys : public KestrovaWelcomeKeys, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RecentProjectKeys, OpenTheProject)
{
    ASSERT_NO_FATAL_FAILURE(RecentProject());
    const OpenWay way = GetParam().way;
    QTest::mouseClick(find<QLineEdit>("edtFilter"), Qt::LeftButton);
    ASSERT_EQ(FocusName(), "edtFilter");
    if (way != OpenWay::EnterInFilter) {
        ASSERT_TRUE(PressUntil(Qt::Key_Tab, {}, Named("treeOldFiles"), 5));
    }
    if (way == OpenWay::SpaceThenEnterOnList)
        Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settle(), ProjectOpened(); }, 5000)) << FocusName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, RecentProjectKeys,
                         ::testing::Values(OpenCase{"EnterInFilter", OpenWay::EnterInFilter},
                                           OpenCase{"EnterOnList", OpenWay::EnterOnList},
                                           OpenCase{"SpaceThenEnterOnList", OpenWay::SpaceThenEnterOnList}),
                         testutil::NameBy(&OpenCase::name));

// On the list the menu key and Shift+F10 show the row's menu; Escape closes it, leaving the list.
TEST_F(KestrovaWelcomeKeys, TheListShowsItsMenuByKeys)
{
    ASSERT_NO_FATAL_FAILURE(RecentProject());
    QTest::mouseClick(find<QLineEdit>("edtFilter"), Qt::LeftButton);
    ASSERT_TRUE(PressUntil(Qt::Key_Tab, {}, Named("treeOldFiles"), 5));
    for (const auto& [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        Press(key, mods);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << QKeySequence(key | mods).toString().toStdString() << " opened no menu";
        EXPECT_EQ(menu->objectName(), "pmOldFiles");
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(FocusName(), "treeOldFiles");
    }
}

}  // namespace

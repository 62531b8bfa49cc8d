// Wherever the keys take the writer, the focused control shows that it has the focus: drawn with the
// focus, it looks different from the same control drawn without it.
#include "KestrovaKeyboardFixture.h"

#include <QDialog>
#include <QMenu>
#include <QTextEdit>

namespace {

using testutil::Settle;

class KestrovaFocusShown : public testutil::KestrovaKeyboard {
protected:
    static bool ShowsFocus(QWidget* control)
    {
        if (!control)
            return false;
        const QImage focused = control->grab().toImage();
        control->clearFocus();
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::OtherFocusReason);
        return focused != unfocused;
    }
    // Chooses the entry of Letter in the menu the keys opened.
    void Choose(int letter)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu open";
        Press(letter);
    }
    // The focused control of the dialog the next command shows, at its start, and whether it shows the
    // focus; the dialog is then cancelled.
    void DialogAtStart(const std::function<void()>& open, QString& focused, bool& shown)
    {
        testutil::Ui().answerForm([&](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            Settle();
            QWidget* focus = QApplication::focusWidget();
            focused = focus && dialog.isAncestorOf(focus) ? focus->metaObject()->className() : QString();
            shown = ShowsFocus(focus);
            dialog.hide();
            return int(vcl::mrCancel);
        });
        open();
    }
};

// Ctrl+Tab goes through the tabs; in each the control that takes the keys shows it has them (a
// corkboard whose cards are none of them chosen, too). The document's editor shows its caret.
TEST_F(KestrovaFocusShown, EveryTabReachedByCtrlTabShowsTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_Home);  // the Drafts Folder: its board has no card of its own chosen
    ASSERT_NO_FATAL_FAILURE(OpenEveryKindOfTab());
    const int tabs = int(Tabs().size());
    ASSERT_GE(tabs, 4) << Tabs().join(", ").toStdString();
    QStringList unmarked;
    for (int i = 0; i < tabs; ++i) {
        Press(Qt::Key_Tab, Qt::ControlModifier);
        QWidget* focus = QApplication::focusWidget();
        if (!qobject_cast<QTextEdit*>(focus) && !ShowsFocus(focus))
            unmarked << find<QTabBar>("PageCtrl")->tabText(find<QTabBar>("PageCtrl")->currentIndex()) + ": " +
                            FocusName();
    }
    EXPECT_EQ(unmarked, QStringList());
}

// Escape ends a title edit in the outline: the outline has the focus again and shows it.
TEST_F(KestrovaFocusShown, TheOutlineShowsTheFocusAfterEscapeCancelsATitleEdit)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_Home);
    Press(Qt::Key_M, Qt::ControlModifier);  // the Drafts Folder in an outline tab
    QWidget* outline = QApplication::focusWidget();
    ASSERT_NE(outline, tree()) << "the outline has not the keys";
    Press(Qt::Key_Right);  // from the menu cell to the title
    Press(Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), outline) << "no title editor opened";
    Keys("Draft");
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), outline) << FocusName().toStdString();
    EXPECT_TRUE(ShowsFocus(QApplication::focusWidget())) << FocusName().toStdString();
}

// The compile and export dialogs show from their start which control has the focus.
TEST_F(KestrovaFocusShown, CompileAndExportDialogsShowTheFocusFromTheStart)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_Home);
    QString focused;
    bool shown = false;
    DialogAtStart(
        [&] {
            Press(Qt::Key_Menu);
            Choose(Qt::Key_H);  // Compile (Merge) Branc&h
        },
        focused, shown);
    EXPECT_FALSE(focused.isEmpty()) << "the compile dialog has no focused control";
    EXPECT_TRUE(shown) << focused.toStdString();

    ASSERT_NO_FATAL_FAILURE(Activate());  // the window has the keys again once the dialog is gone
    focused.clear();
    shown = false;
    DialogAtStart(
        [&] {
            Press(Qt::Key_M, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT((Settle(), QApplication::activePopupWidget() != nullptr), 2000);
            Choose(Qt::Key_X);  // E&xport Project...
        },
        focused, shown);
    EXPECT_FALSE(focused.isEmpty()) << "the export dialog has no focused control";
    EXPECT_TRUE(shown) << focused.toStdString();
}

}  // namespace

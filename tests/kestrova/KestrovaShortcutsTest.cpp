// Every key of the add-in and of the word processor means one thing wherever the focus is: with the
// project tree focused and with the document focused, no key is bound twice (Qt would run neither).
// Where both name the same key, the tree's command runs in the tree and the word processor's in the text.
#include "KestrovaSessionFixture.h"

#include "platform/addin/Shortcut.h"
#include "platform/addin/ShortcutFilter.h"

#include <QMenu>
#include <QShortcut>

#include <functional>
#include <map>

namespace {

using testutil::KestrovaSession;
using testutil::Settle;

// Whether a key of an action (or of a shortcut object, given its widget) reaches it with the focus on
// focus, as Qt decides by the shortcut's context.
bool Reaches(Qt::ShortcutContext context, const QList<QObject*>& widgets, QWidget* focus)
{
    for (QObject* object : widgets) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        // A menu's keys belong to the window whose menu bar or button holds it.
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->parentWidget())
            widget = menu->parentWidget();
        switch (context) {
        case Qt::ApplicationShortcut:
            return true;
        case Qt::WindowShortcut:
            if (widget->window() == focus->window() && widget->isVisible())
                return true;
            break;
        case Qt::WidgetWithChildrenShortcut:
            if (widget == focus || widget->isAncestorOf(focus))
                return true;
            break;
        case Qt::WidgetShortcut:
            if (widget == focus)
                return true;
            break;
        }
    }
    return false;
}

class KestrovaShortcuts : public KestrovaSession {
protected:
    // Each key that reaches something with the focus on focus, and what it reaches.
    std::map<QString, QStringList> Bound(QWidget* focus)
    {
        std::map<QString, QStringList> bound;
        for (QAction* action : window()->findChildren<QAction*>())
            for (const QKeySequence& keys : action->shortcuts())
                if (Reaches(action->shortcutContext(), action->associatedObjects(), focus))
                    bound[keys.toString()] << action->objectName() + "/" + action->text();
        for (QShortcut* shortcut : window()->findChildren<QShortcut*>())
            if (shortcut->isEnabled() && Reaches(shortcut->context(), {shortcut->parent()}, focus))
                bound[shortcut->key().toString()] << shortcut->objectName();
        // The add-ins' keys go before anything of the window's, wherever the focus is.
        for (adx::Shortcut* shortcut : adx::ShortcutFilter::instance().shortcuts())
            bound[shortcut->keys().toString()] << "add-in";
        return bound;
    }
    static QStringList Twice(const std::map<QString, QStringList>& bound)
    {
        QStringList twice;
        for (const auto& [keys, targets] : bound)
            if (targets.size() > 1)
                twice << keys + ": " + targets.join(", ");
        return twice;
    }
};

TEST_F(KestrovaShortcuts, EveryKeyIsBoundOncePerFocusAndCtrlReturnFollowsTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));
    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "One");
    Type("Opening line.");

    QTextEdit* text = static_cast<word::ui::WordWindow*>(window())->editor();
    const struct {
        const char* where;
        QWidget* focus;
    } contexts[] = {{"project tree", tree()}, {"document", text}};
    for (const auto& context : contexts) {
        const auto bound = Bound(context.focus);
        EXPECT_EQ(Twice(bound), QStringList()) << context.where;
        EXPECT_EQ(bound.count("Ctrl+Return"), 1u) << context.where;
    }

    // Ctrl+Return in the text breaks the page; in the tree it adds a sibling document.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(Text().contains("\f")) << Text().toStdString();
    const int rowsBefore = int(TreeRows().size());
    ClickRow("One");
    tree()->setFocus();
    testutil::Idle();
    QTest::keyClick(tree(), Qt::Key_Return, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(int(TreeRows().size()), rowsBefore + 1);
}

}  // namespace

namespace {

// Every key of the word processor's Edit menu, pressed with the focus in the project tree, an outline,
// a corkboard and the search box, leaves the text of the shown document as it was: it reaches the
// document only while the document has the focus.
TEST_F(KestrovaShortcuts, EditKeysPressedOutsideTheTextNeverChangeIt)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));
    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "One");
    Type("Opening line of chapter one.");
    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "Two");
    Type("Second chapter.");
    ClickRow("One");
    const QString one = Text();
    ASSERT_TRUE(one.startsWith("Opening line")) << one.toStdString();

    auto* wordWindow = static_cast<word::ui::WordWindow*>(window());
    QTextEdit* text = wordWindow->editor();
    const auto selectWord = [&] {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(8);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    };
    selectWord();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));

    const auto widgetOfClass = [&](const char* className, const QString& name = QString()) -> QWidget* {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->inherits(className) && w->isVisible())
                return w;
        return nullptr;
    };
    const auto outlineTree = [&]() -> QWidget* {
        for (QTreeView* view : window()->findChildren<QTreeView*>("treePrj"))
            if (view->parent()->inherits("TfrmMultiColPrjTreeView") && view->isVisible())
                return view;
        return nullptr;
    };
    const auto openTab = [&](const char* actionName) {
        ClickRow("Drafts Folder");
        inTreeView<QAction>(actionName)->trigger();
        Settle();
    };
    const struct {
        const char* where;
        std::function<QWidget*()> focus;
    } places[] = {
        {"project tree",
         [&] {
             ClickRow("One");
             selectWord();
             return tree();
         }},
        {"search box",
         [&] {
             ClickRow("One");
             selectWord();
             return find<QWidget>("edtSearch");
         }},
        {"outline",
         [&] {
             openTab("actOpenInNewMultiColOutlinerTab");
             return outlineTree();
         }},
        {"corkboard",
         [&] {
             openTab("actOpenInNewCorkBoardTab");
             return widgetOfClass("TCorkBoard");
         }},
    };
    const QString two = "Second chapter.";
    const auto documentTab = [&] {
        QTabBar* bar = find<QTabBar>("PageCtrl");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        Settle();
    };
    QMenu* edit = wordWindow->builtInMenu(word::ui::MenuEdit);
    ASSERT_NE(edit, nullptr);
    for (const auto& place : places) {
        QWidget* target = place.focus();
        ASSERT_NE(target, nullptr) << place.where;
        for (QAction* action : edit->actions()) {
            for (const QKeySequence& keys : action->shortcuts()) {
                // A hint the search box shows may have taken the activation: the writer clicks back.
                window()->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
                target->setFocus(Qt::OtherFocusReason);
                Settle();
                ASSERT_EQ(QApplication::focusWidget(), target) << place.where << " " << keys.toString().toStdString();
                testutil::Ui().reset();
                testutil::Ui().answer(vcl::mrCancel);  // a dialog a key opens is closed again
                QTest::keySequence(QApplication::focusWidget(), keys);
                Settle();
                testutil::Ui().reset();
                // Checked after each key: a cut and a paste after it would hide each other.
                EXPECT_TRUE(Text() == one || Text().startsWith(two))
                    << place.where << ", " << keys.toString().toStdString() << ": " << Text().toStdString();
            }
        }
    }

    // The same keys with the focus in the text do act on it.
    documentTab();
    ClickRow("One");
    ASSERT_EQ(Text(), one);
    text->setFocus(Qt::OtherFocusReason);
    selectWord();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Cut);
    EXPECT_EQ(Text(), QString(one).remove(8, 4));
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Undo);
    EXPECT_EQ(Text(), one);

    // What is stored is what was typed.
    app_.activeDocument()->close();
    Settle();
    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    ClickRow("One");
    EXPECT_EQ(Text(), one);
    ClickRow("Two");
    EXPECT_TRUE(Text().startsWith(two)) << Text().toStdString();
}

}  // namespace

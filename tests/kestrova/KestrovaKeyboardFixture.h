#pragma once
// A writer who uses only the keyboard: every key goes to the widget that has the focus (or to the open
// menu), as the keyboard delivers it, starting from the state the writer is in (a fresh start, a
// project just opened, a pane just hidden).
#include "KestrovaSessionFixture.h"

#include "platform/word/ui/WordWindow.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>

namespace testutil {

class KestrovaKeyboard : public KestrovaSession {
protected:
    // Where a key goes: an open menu (its focused box, when it holds one), else the focused widget.
    static QWidget* KeyTarget()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        return QApplication::focusWidget();
    }
    static QString FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("<none>");
        // A nameless part (a view's viewport, an editor) goes by its class and its parent's name.
        if (focus->objectName().isEmpty())
            return QString::fromLatin1(focus->metaObject()->className()) + " in " +
                   (focus->parentWidget() ? focus->parentWidget()->objectName() : QString());
        return focus->objectName();
    }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr) << "no widget takes the key";
        QTest::keyClick(target, Qt::Key(key), mods);
        Settle();
    }
    void Keys(const QString& text)
    {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keyClicks(target, text);
        Settle();
    }
    // Presses Key until the focused widget is one Found accepts; false after Limit presses.
    bool PressUntil(int key, Qt::KeyboardModifiers mods, const std::function<bool(QWidget*)>& found, int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            if (QWidget* focus = QApplication::focusWidget(); focus && found(focus))
                return true;
            QWidget* target = KeyTarget();
            if (!target)
                return false;
            QTest::keyClick(target, Qt::Key(key), mods);
            Settle();
        }
        return false;
    }
    static std::function<bool(QWidget*)> Named(const QString& name)
    {
        return [name](QWidget* w) { return w->objectName() == name; };
    }
    static std::function<bool(QWidget*)> Inside(QWidget* area)
    {
        return [area](QWidget* w) { return area == w || area->isAncestorOf(w); };
    }
    void Activate()
    {
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        Settle();
    }
    // The word processor starts with one window and loads the plug-in: the welcome page is shown.
    void StartWithWelcome()
    {
        start_ = addDocument();
        ASSERT_EQ(loader.loadRegistered(), 1);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Activate());
    }
    // The close key (Ctrl+W, or where the platform binds another, that one) closes the project window;
    // the window the word processor started with is active again.
    void CloseProjectWindow()
    {
        const QKeyCombination close =
            QKeySequence::keyBindings(QKeySequence::Close).value(0, QKeySequence("Ctrl+W"))[0];
        Press(close.key(), close.keyboardModifiers());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Settle(), app_.activeDocument() == start_; }, 5000));
        ASSERT_NO_FATAL_FAILURE(Activate());
    }
    // A project with Drafts/One, the writer's state after adding a document in a new project.
    void ProjectWithOne()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));
        ASSERT_NO_FATAL_FAILURE(Activate());
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "One");
    }
    // From the tree, by keys: an outline of the selected row (Ctrl+M), then from start pages a corkboard
    // and a file explorer tab.
    void OpenEveryKindOfTab()
    {
        Press(Qt::Key_M, Qt::ControlModifier);
        for (const char* tile : {"fraCorkboard", "fraFileExplorer"}) {
            Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_TRUE(PressUntil(Qt::Key_F6, {}, Named("fraCorkboard"), 5)) << FocusName().toStdString();
            ASSERT_TRUE(PressUntil(Qt::Key_Tab, {}, Named(tile), 5)) << tile;
            Press(Qt::Key_Return);
        }
    }
    // The properties pane shown, as Shift+F11 shows it.
    void ShowProperties()
    {
        if (!PropertiesPane()->isVisible())
            Press(Qt::Key_F11, Qt::ShiftModifier);
        ASSERT_TRUE(PropertiesPane()->isVisible());
    }
    // The focus frame: the highlight colour just inside the control's left edge.
    static bool ShowsFocusFrame(QWidget* control)
    {
        const QImage image = control->grab().toImage();
        return image.pixelColor(1, image.height() / 2) == control->palette().color(QPalette::Highlight);
    }
    QWidget* PropertiesPane() { return find<QWidget>("frmDocMetaData"); }
    QTextEdit* Editor() { return static_cast<word::ui::WordWindow*>(window())->editor(); }
    // The focus is on a control the writer sees: shown, and not the document under a tab's view.
    bool FocusVisible()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible())
            return false;
        QWidget* cover = window()->findChild<QWidget*>("frmWordEditorCover");
        const bool covered = cover && cover->isVisible() && cover->parentWidget() != nullptr &&
                             cover->parentWidget()->isAncestorOf(Editor());
        return !(covered && (focus == Editor() || Editor()->isAncestorOf(focus)));
    }
};

}  // namespace testutil

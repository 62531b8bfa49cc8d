// The word-processor window: what the user does in it reaches the document and raises the events,
// and what the object model does shows in the windows.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/ui/DocumentArea.h"
#include "platform/word/ui/WindowList.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace testutil;

namespace {

// Each test gets its own fixture: a fresh application with the widget factory registered, whose
// closed windows' widgets are deleted when the fixture goes.
class WordWindows : public WordAppFixture {};

TEST_F(WordWindows, EditorSharesTheDocumentAndTypedTextLandsInIt)
{
    auto doc = addDocument();
    // widgetOf returns null when the active window's view is not a widget view, so the assertion
    // stops the test before the dereferences below.
    word::ui::WordWindow* window = widgetOf(doc);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    using word::ui::kWindowClassProperty;
    // Each layer of the window reports its class name under kWindowClassProperty, and the test
    // checks the name on each layer.
    EXPECT_EQ(window->property(kWindowClassProperty).toString(), "OpusApp");
    EXPECT_EQ(window->documentArea()->property(kWindowClassProperty).toString(), "_WwF");
    EXPECT_EQ(window->editor()->property(kWindowClassProperty).toString(), "_WwG");
    // The editor shows the document's own QTextDocument, which is why the typed keys appear in
    // content() below.
    EXPECT_EQ(window->editor()->document(), doc->textDocument());
    QTest::keyClicks(window->editor(), "Hello there");
    // The content's text ends in the paragraph mark "\r", so "Hello there" reads back with "\r"
    // appended; typing also clears saved().
    EXPECT_EQ(doc->content().text(), "Hello there\r");
    EXPECT_FALSE(doc->saved());
}

// An add-in finds the document area by its name under the window and lays a widget of its own over
// the editing area: the area leaves it where it was put, on top of the editor.
TEST_F(WordWindows, AWidgetLaidOverTheDocumentAreaStaysWhereItWasPut)
{
    word::ui::WordWindow* window = widgetOf(addDocument());
    auto* area = window->findChild<QWidget*>("_WwF");
    // The lookup by object name under the window must find exactly the area the window exposes.
    ASSERT_EQ(area, window->documentArea());
    auto* cover = new QWidget(area);
    cover->setGeometry(QRect(QPoint(0, 0), area->size()));
    cover->show();
    cover->raise();
    const QRect placed = cover->geometry();
    // Growing the window by 120 by 80 pixels resizes the area; processEvents delivers the resize
    // and layout events before the geometry is compared.
    window->resize(window->width() + 120, window->height() + 80);
    QApplication::processEvents();
    EXPECT_EQ(cover->geometry(), placed);
    // childAt at the centre returning cover shows it is still above the editor after the relayout.
    EXPECT_EQ(area->childAt(placed.center()), cover);
}

TEST_F(WordWindows, FileCommandsHaveKeysOnEveryDesktop)
{
    word::ui::WordWindow* window = widgetOf(addDocument());
    // Each failure prints the action's text, naming the command that has no key.
    for (QAction* action : {window->actNew(), window->actOpen(), window->actSave(), window->actSaveAs(),
                            window->actClose(), window->actExit()})
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->text().toStdString();
}

TEST_F(WordWindows, SaveAsWritesADocxThatReopensWithTheSameText)
{
    TestFolder folder;
    const QString file = folder.file("typed.docx");
    auto doc = addDocument();
    QTest::keyClicks(widgetOf(doc)->editor(), "Written in the window");
    // answerFile gives the path the next file dialog returns, so Save As writes there with no real
    // dialog.
    Ui().answerFile(file);
    widgetOf(doc)->actSaveAs()->trigger();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(doc->fullName(), file);
    EXPECT_TRUE(widgetOf(doc)->windowTitle().startsWith("typed.docx"));
    // The document is closed without asking, so the text read after reopening comes from the file
    // on disk.
    doc->close(word::DoNotSaveChanges);

    auto reopened = app_.documents().open(file);
    EXPECT_EQ(reopened->content().text(), "Written in the window\r");
}

TEST_F(WordWindows, SaveAsAsksTheAddinsFirstWithTheDialogFlagSet)
{
    auto doc = addDocument();
    QList<bool> flags;
    // The handler records saveAsUI as Save As passed it and cancels, so the save stops inside the
    // event.
    QObject::connect(&app_, &word::Application::documentBeforeSave, &app_,
                     [&](const word::DocumentPtr&, bool& saveAsUI, bool& cancel) {
                         flags.append(saveAsUI);
                         cancel = true;
                     });
    widgetOf(doc)->actSaveAs()->trigger();
    // One event with the flag true: the command raised documentBeforeSave once.
    EXPECT_EQ(flags, QList<bool>({true}));
    EXPECT_TRUE(Ui().calls().empty());  // cancelled before the dialog
}

TEST_F(WordWindows, NewAndOpenMakeWindowsThatBecomeActive)
{
    TestFolder folder;
    auto first = addDocument();
    // first only leaves a.docx on disk for the open below; closing it keeps the counts to doc and
    // what the commands add.
    first->saveAs(folder.file("a.docx"));
    first->close(word::DoNotSaveChanges);
    auto doc = addDocument();
    widgetOf(doc)->actNew()->trigger();
    // New adds one document to doc: 1 + 1 = 2.
    ASSERT_EQ(app_.documents().count(), 2);
    auto added = app_.activeDocument();
    EXPECT_NE(added, doc);
    EXPECT_EQ(word::ui::WindowList::instance().active(), widgetOf(added));

    Ui().answerFile(folder.file("a.docx"));
    widgetOf(doc)->actOpen()->trigger();
    // Open adds a third document with its own window, so the list holds three windows and the
    // opened one is active.
    ASSERT_EQ(app_.documents().count(), 3);
    EXPECT_EQ(app_.activeDocument()->fullName(), folder.file("a.docx"));
    EXPECT_EQ(word::ui::WindowList::instance().windows().size(), 3);
    EXPECT_EQ(word::ui::WindowList::instance().active(), widgetOf(app_.activeDocument()));
}

// A pane hidden while it holds the focus leaves the focus in the document, never on a button of the
// window's bars, where the next typed space would press it.
TEST_F(WordWindows, APaneHiddenWithTheFocusLeavesItToTheDocument)
{
    word::ui::WordWindow* window = widgetOf(addDocument());
    auto* ribbonPage = new QWidget;
    auto* stop = new QToolButton(ribbonPage);
    stop->setText("Stop");
    // The added tab carries a tool button, a focusable control in the window's bars where the
    // focus could land.
    window->ribbon()->addTab(ribbonPage, "Add-in");
    window->updateRibbonVisibility();
    auto* pane = new QWidget;
    auto* filter = new QLineEdit(pane);
    window->addPaneFrame(word::ui::PaneSide::Left, pane);
    pane->show();
    window->activateWindow();
    // Focus only settles in an active window, so the test waits for the window system to activate
    // it before focusing the filter.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    filter->setFocus();
    ASSERT_TRUE(filter->hasFocus());

    pane->hide();
    EXPECT_EQ(QApplication::focusWidget(), window->editor());
    QTest::keyClicks(QApplication::focusWidget(), " a");
    // " a\r" shows both keys, the space included, went into the document.
    EXPECT_EQ(app_.activeDocument()->content().text(), " a\r");
}

TEST_F(WordWindows, OpeningAFileThatFailsShowsTheError)
{
    auto doc = addDocument();
    // A file in a fresh folder that nobody wrote, so the open fails.
    Ui().answerFile(TestFolder().file("missing.docx"));
    widgetOf(doc)->actOpen()->trigger();
    // The failed open added no document: the count stays at the one made above.
    EXPECT_EQ(app_.documents().count(), 1);
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
}

TEST_F(WordWindows, ActivatingAWindowMakesItsDocumentActiveAtOnce)
{
    auto first = addDocument();
    auto second = addDocument();
    QSignalSpy activations(&app_, &word::Application::windowActivate);
    // The window's signal is emitted directly, and the checks follow with no event processing: the
    // model must update within the emit.
    emit widgetOf(first)->windowActivated(widgetOf(first));
    EXPECT_EQ(app_.activeDocument(), first);
    EXPECT_EQ(word::ui::WindowList::instance().active(), widgetOf(first));
    EXPECT_EQ(activations.count(), 1);

    // The other direction: the model activating second moves the window list's active entry.
    second->activate();
    EXPECT_EQ(word::ui::WindowList::instance().active(), widgetOf(second));
}

// The window system activates each window it shows, late; those activations reach the model, and
// the model's answer must not ask the window system again, or two windows take turns for ever.
TEST_F(WordWindows, TwoVisibleWindowsSettleOnTheOneActivatedLast)
{
    auto first = addDocument();
    auto second = addDocument();
    int activations = 0;
    QObject::connect(&app_, &word::Application::windowActivate, [&] { ++activations; });
    (void)QTest::qWaitFor(
        [&] { return app_.activeDocument() == second && QApplication::activeWindow() == widgetOf(second); });
    EXPECT_EQ(app_.activeDocument(), second);
    EXPECT_EQ(QApplication::activeWindow(), widgetOf(second));
    first->activate();
    (void)QTest::qWaitFor(
        [&] { return app_.activeDocument() == first && QApplication::activeWindow() == widgetOf(first); });
    QTest::qWait(200);  // wait-ok: time for the two windows to take turns, if they did, before they are counted
    EXPECT_EQ(app_.activeDocument(), first);
    EXPECT_EQ(QApplication::activeWindow(), widgetOf(first));
    // Four allows the late activations of both shown windows and the switch back to first; windows
    // taking turns would pass it during the wait.
    EXPECT_LE(activations, 4);
}

TEST_F(WordWindows, CaretMovesRaiseSelectionChangeAndModelMovesShowInTheEditor)
{
    auto doc = addDocument();
    QTextEdit* editor = widgetOf(doc)->editor();
    QTest::keyClicks(editor, "abcdef");
    // The spy starts after typing, so only the caret move below is counted.
    QSignalSpy changes(&app_, &word::Application::windowSelectionChange);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(2);
    editor->setTextCursor(cursor);
    // Moving the caret from 6 to 2 raises exactly one windowSelectionChange, and the model's
    // selection starts at 2.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(doc->activeWindow()->selection().start(), 2);

    doc->activeWindow()->selection().setRange(1, 4);
    // Setting the model's range 1 to 4 moves the editor's selection to the same bounds.
    EXPECT_EQ(editor->textCursor().selectionStart(), 1);
    EXPECT_EQ(editor->textCursor().selectionEnd(), 4);
}

TEST_F(WordWindows, CloseButtonClosesUnlessCancelledOrTheUserCancelsSaving)
{
    auto doc = addDocument();
    QTest::keyClicks(widgetOf(doc)->editor(), "unsaved");
    bool cancel = true;
    // The handler reports whatever cancel holds at the time, so the first close is stopped by the
    // event and the later ones reach the save question.
    QObject::connect(&app_, &word::Application::documentBeforeClose, &app_,
                     [&](const word::DocumentPtr&, bool& c) { c = cancel; });
    widgetOf(doc)->close();
    EXPECT_FALSE(doc->isClosed());
    // Cancelled in the event, the close never asked about saving.
    EXPECT_TRUE(Ui().calls().empty());

    cancel = false;
    // answer gives the reply to the save question: Cancel keeps the document open, No below drops
    // the changes and closes.
    Ui().answer(vcl::mrCancel);
    widgetOf(doc)->close();
    EXPECT_FALSE(doc->isClosed());
    Ui().answer(vcl::mrNo);
    widgetOf(doc)->close();
    EXPECT_TRUE(doc->isClosed());
    // Closing the last window removes it from the list, which is then empty.
    EXPECT_TRUE(word::ui::WindowList::instance().windows().isEmpty());
}

TEST_F(WordWindows, ACancelledCloseAbortsExit)
{
    auto keep = addDocument();
    auto other = addDocument();
    QObject::connect(&app_, &word::Application::documentBeforeClose, &app_,
                     [&](const word::DocumentPtr& doc, bool& cancel) { cancel = doc == keep; });
    QSignalSpy quits(&app_, &word::Application::quitting);
    widgetOf(other)->actExit()->trigger();
    EXPECT_FALSE(keep->isClosed());
    // Exit stopped at keep's cancel, so quitting is never raised and keep's window stays listed.
    EXPECT_EQ(quits.count(), 0);
    EXPECT_EQ(word::ui::WindowList::instance().windows().contains(widgetOf(keep)), true);
}

// The zoom belongs to the window: the document and what its ranges report stay as they were.
TEST_F(WordWindows, ZoomingTheWindowLeavesTheDocumentAlone)
{
    auto doc = addDocument();
    QTest::keyClicks(widgetOf(doc)->editor(), "plain text");
    const QFont before = doc->textDocument()->defaultFont();
    const double size = doc->content().font().size();
    // At 200 percent only the window changes: the default font and the range's font size must read
    // as before.
    doc->activeWindow()->setZoomPercentage(200);
    EXPECT_EQ(doc->activeWindow()->zoomPercentage(), 200);
    EXPECT_EQ(doc->textDocument()->defaultFont(), before);
    EXPECT_EQ(doc->content().font().size(), size);
}

// A blank document nobody wrote in, or a file just opened into the paged view, closes without a
// question: laying pages out is no change.
TEST_F(WordWindows, AnUntouchedWindowClosesWithoutAsking)
{
    TestFolder folder;
    const QString file = folder.file("breaks.docx");
    auto written = app_.documents().add(false);
    // The text holds a form feed between paragraphs, giving the paged view a break to lay out when
    // the file is opened.
    written->content().setText("one\r\ftwo");
    written->saveAs(file);
    written->close(word::DoNotSaveChanges);
    auto blank = addDocument();
    auto opened = app_.documents().open(file);
    // Neither creating a blank document nor opening and laying out a file may clear saved().
    EXPECT_TRUE(blank->saved());
    EXPECT_TRUE(opened->saved());
    // close() with no argument; nothing unsaved means no question, and both end closed.
    blank->close();
    opened->close();
    EXPECT_TRUE(blank->isClosed());
    EXPECT_TRUE(opened->isClosed());
}

TEST_F(WordWindows, ProtectedDocumentRefusesTyping)
{
    auto doc = addDocument();
    // Protection makes the editor read-only and unprotect restores editing, so the widget follows
    // the model's state.
    doc->protect(word::AllowOnlyFormFields);
    EXPECT_TRUE(widgetOf(doc)->editor()->isReadOnly());
    doc->unprotect();
    EXPECT_FALSE(widgetOf(doc)->editor()->isReadOnly());
}

// A plain TEST with no fixture: it runs the built executable as a separate process.
TEST(TamblorExecutable, WithoutADisplayItSaysSoAndFails)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every variable through which Qt could find a display or platform plugin is removed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAMBLOR_BINARY_DIR) + "/bin/tamblor", {});
    // A 30 second bound, so a hang fails the assertion instead of blocking the run.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_NE(process.exitCode(), 0);
    // Failing is not enough: the standard error must name the missing display.
    EXPECT_TRUE(process.readAllStandardError().contains("no display"));
}

}  // namespace

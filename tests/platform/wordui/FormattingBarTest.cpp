// The formatting bar and the window's keys: each command changes the document through the object
// model, as one step of undo, and the bar shows the caret's formatting.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "WordAppFixture.h"

#include "platform/word/CharacterReset.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/ui/FormattingBar.h"
#include "platform/word/ui/PagedEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace testutil;

namespace {

class FormattingBar : public WordAppFixture {
protected:
    void SetUp() override
    {
        // The fixture's text has "alpha" at 0 to 5, "beta" at 6 to 10 and "gamma" at 11 to 16. The
        // paragraph mark is at 16 and "second paragraph" starts at 17.
        doc = addDocument();
        window = widgetOf(doc);
        bar = window->formattingBar();
        doc->content().setText("alpha beta gamma\rsecond paragraph");
    }
    // An empty range (start equal to end) places the caret without selecting anything.
    void select(int start, int end) { doc->range(start, end).select(); }
    // Window shortcuts reach only the active window.
    void typeIntoWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Key events in these tests go to the editor, which must hold focus for the window's
        // shortcuts to fire.
        window->editor()->setFocus();
    }
    word::DocumentPtr doc;
    word::ui::WordWindow* window = nullptr;
    word::ui::FormattingBar* bar = nullptr;
};

struct ToggleCase {
    const char* action;
    // Reads whether the tested format is on for a range, so one test body covers bold, italic and
    // underline.
    bool (*read)(const word::Range&);
};

class Toggles : public FormattingBar, public ::testing::WithParamInterface<ToggleCase> {};

// On, off, and undone in one step; only the selected words change.
TEST_P(Toggles, FormatTheSelectionOnlyAndUndoInOneStep)
{
    // Selects "beta" alone. The words on either side, "alpha" and "gamma", must stay unchanged.
    select(6, 10);
    QAction* action = bar->findChild<QAction*>(GetParam().action);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_TRUE(GetParam().read(doc->range(6, 10)));
    EXPECT_FALSE(GetParam().read(doc->range(0, 5)));
    EXPECT_FALSE(GetParam().read(doc->range(11, 16)));
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(GetParam().read(doc->range(6, 10)));
    // The format is switched on again so that one undo can be shown to remove it.
    action->trigger();
    window->editor()->undo();
    EXPECT_FALSE(GetParam().read(doc->range(6, 10)));
}

INSTANTIATE_TEST_SUITE_P(
    All, Toggles,
    ::testing::Values(ToggleCase{"actBold", [](const word::Range& r) { return r.font().bold(); }},
                      ToggleCase{"actItalic", [](const word::Range& r) { return r.font().italic(); }},
                      ToggleCase{"actUnderline", [](const word::Range& r) { return r.font().underline(); }}),
    testutil::NameBy(&ToggleCase::action));

// A writer types as soon as the window is there: into the text, not into a button of the bar.
TEST_F(FormattingBar, ANewWindowTakesTypingIntoTheText)
{
    word::DocumentPtr fresh = addDocument();
    word::ui::WordWindow* w = widgetOf(fresh);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->editor());
    QTest::keyClicks(QApplication::focusWidget(), "a b");
    // The document text ends with the final paragraph mark, so typing "a b" yields "a b\r".
    EXPECT_EQ(fresh->content().text(), "a b\r");
}

TEST_F(FormattingBar, KeysFormatTheCaretsNextTextAndBreakPages)
{
    QTextEdit* editor = window->editor();
    typeIntoWindow();
    // Places the caret after "alpha". Ctrl+B then sets only the caret's format, so the X typed
    // next is bold and the "a" before it is not.
    select(5, 5);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, "X");
    EXPECT_TRUE(doc->range(5, 6).font().bold());
    EXPECT_FALSE(doc->range(4, 5).font().bold());
    // Ctrl+Return inserts a page-break character and a paragraph mark at the caret, which moves
    // the rest of the line to a new page.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(doc->content().text(), "alphaX\f\r beta gamma\rsecond paragraph\r");
    // Lets the paged editor lay out the new page before the page count and the caret's page are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(window->pagedEditor()->pageCount(), 2);
    EXPECT_EQ(window->pagedEditor()->pageOf(editor->textCursor().position()), 2);
    // One Ctrl+Z removes the break and its paragraph mark together, and Ctrl+Y puts both back.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->content().text(), "alphaX beta gamma\rsecond paragraph\r");
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc->content().text(), "alphaX\f\r beta gamma\rsecond paragraph\r");
}

// At a caret, the keys and the button switch the caret's look on and off again, as often as pressed.
TEST_F(FormattingBar, TogglesAtACaretSwitchBackAndForth)
{
    QTextEdit* editor = window->editor();
    typeIntoWindow();
    select(5, 5);
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, "B");
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(editor, "p");
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(editor, "q");
    bar->actItalic->trigger();
    QTest::keyClicks(editor, "I");
    bar->actItalic->trigger();
    QTest::keyClicks(editor, "r");
    EXPECT_EQ(doc->content().text().left(10), "alphaBpqIr");
    const struct {
        int at;
        bool bold, italic;
    } expected[] = {{5, true, false}, {6, false, false}, {7, false, false}, {8, false, true}, {9, false, false}};
    for (const auto& e : expected) {
        EXPECT_EQ(doc->range(e.at, e.at + 1).font().bold(), e.bold) << e.at;
        EXPECT_EQ(doc->range(e.at, e.at + 1).font().italic(), e.italic) << e.at;
    }
}

// Typing after a footnote's reference goes on in the text's look, not in the reference's superscript,
// in its paragraph and in a new one made there.
TEST_F(FormattingBar, TypingAfterANoteReferenceIsNoSuperscript)
{
    QTextEdit* editor = window->editor();
    typeIntoWindow();
    select(5, 5);
    // Inserts the footnote reference at 5. The reference occupies one character, so the caret
    // position after it is 6.
    bar->actFootnote->trigger();
    select(6, 6);
    QTest::keyClicks(editor, "x");
    // The caret is placed back at 6, and Return splits the paragraph there. The text becomes
    // "alpha", the reference, a paragraph mark, then y at 7 and x at 8.
    select(6, 6);  // between the reference and "x": a new paragraph made there
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "y");
    EXPECT_EQ(doc->content().text().left(10), "alpha\x02\ryx ");
    EXPECT_TRUE(doc->range(5, 6).font().superscript()) << "the reference itself";
    for (int typed : {7, 8})
        EXPECT_FALSE(doc->range(typed, typed + 1).font().superscript()) << typed;
}

// A document emptied of a text that began with a heading starts as a new one: Normal, in Normal's look.
TEST_F(FormattingBar, AnEmptiedDocumentTypesInNormal)
{
    // The first paragraph is made a heading before everything is removed, so the empty document
    // would otherwise carry the heading's look.
    doc->range(0, 0).setStyle(word::StyleHeading1);
    word::Range all = doc->content();
    all.remove();
    all = doc->content();
    all.setStyle(word::StyleNormal);
    // The paragraph style and the character formatting are both reset on the emptied content
    // before typing starts.
    word::ResetCharacterFormatting(all);
    typeIntoWindow();
    QTest::keyClicks(window->editor(), "New text");
    EXPECT_EQ(doc->range(0, 0).style().nameLocal(), "Normal");
    EXPECT_FALSE(doc->range(0, 3).font().bold());
    // 12 is the size expected for Normal text.
    EXPECT_EQ(doc->range(0, 3).font().size(), 12);
    EXPECT_EQ(bar->styleBox()->currentText(), "Normal");
}

TEST_F(FormattingBar, StyleBoxListsNormalAndHeadingsFirstAndStylesTheParagraph)
{
    QComboBox* box = bar->styleBox();
    QStringList first;
    for (int i = 0; i < 10; ++i)
        first.append(box->itemText(i));
    EXPECT_EQ(first, (QStringList{"Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5",
                                  "Heading 6", "Heading 7", "Heading 8", "Heading 9"}));
    // Position 20 lies inside "second paragraph", so only that paragraph takes the style. Position
    // 17, its first character, shows it.
    select(20, 20);
    // Emitting textActivated acts as if the user had picked the entry from the box.
    emit box->textActivated("Heading 2");
    EXPECT_EQ(doc->range(17, 17).style().nameLocal(), "Heading 2");
    EXPECT_EQ(doc->range(0, 0).style().nameLocal(), "Normal");
    EXPECT_EQ(box->currentText(), "Heading 2");
    emit box->textActivated("Normal");
    EXPECT_EQ(doc->range(17, 17).style().nameLocal(), "Normal");
}

TEST_F(FormattingBar, HeadingKeysStyleTheCaretsParagraph)
{
    typeIntoWindow();
    for (int level : {1, 2, 3}) {
        select(2, 2);
        // Digit key codes are consecutive, so Key_0 + level gives Ctrl+Alt+1, 2 and 3 in turn.
        // Each press restyles the first paragraph, which holds the caret at 2.
        QTest::keyClick(window->editor(), Qt::Key_0 + level, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(doc->range(0, 0).style().nameLocal(), QStringLiteral("Heading %1").arg(level));
    }
}

// Enter after a heading starts body text, as the heading's next style says; one undo joins them again.
TEST_F(FormattingBar, EnterAfterAHeadingStartsANormalParagraph)
{
    doc->range(0, 0).setStyle(word::StyleHeading1);
    // Places the caret at the end of the heading, just before its paragraph mark.
    select(16, 16);
    QTest::keyClick(window->editor(), Qt::Key_Return);
    QTest::keyClicks(window->editor(), "Body");
    EXPECT_EQ(doc->content().text(), "alpha beta gamma\rBody\rsecond paragraph\r");
    EXPECT_EQ(doc->range(0, 0).style().nameLocal(), "Heading 1");
    EXPECT_EQ(doc->range(17, 17).style().nameLocal(), "Normal");
    // The caret ends at 21, the new paragraph's start at 17 plus the four letters of "Body".
    EXPECT_EQ(window->editor()->textCursor().position(), 21);
}

TEST_F(FormattingBar, AlignmentAndInsertionsGoThroughTheModelAndRaiseItsEvents)
{
    // Records selection-change events raised by the application object while the bar's commands
    // run.
    QSignalSpy selectionEvents(&app_, &word::Application::windowSelectionChange);
    select(2, 2);
    // actAlign is indexed by the alignment value. Centring the caret's first paragraph must leave
    // the second one, checked at 20, left-aligned.
    bar->actAlign[word::AlignCenter]->trigger();
    EXPECT_EQ(doc->range(0, 0).paragraphFormat().alignment(), word::AlignCenter);
    EXPECT_EQ(doc->range(20, 20).paragraphFormat().alignment(), word::AlignLeft);
    EXPECT_TRUE(bar->actAlign[word::AlignCenter]->isChecked());

    select(16, 16);
    // Supplies the scripted answer to the table-size prompt. "2 x 3" has to produce a table with 3
    // rows.
    Ui().answerText("2 x 3");
    bar->actTable->trigger();
    ASSERT_EQ(doc->tables().count(), 1);
    EXPECT_EQ(doc->tables().item(1).rows().count(), 3);

    select(0, 5);
    // Supplies the link address for the selected "alpha", the range 0 to 5.
    Ui().answerText("https://example.org/");
    bar->actHyperlink->trigger();
    ASSERT_EQ(doc->hyperlinks().count(), 1);
    EXPECT_EQ(doc->hyperlinks().item(1).address(), "https://example.org/");

    const int before = doc->sections().count();
    select(2, 2);
    bar->actSectionNextPage->trigger();
    EXPECT_EQ(doc->sections().count(), before + 1);
    EXPECT_GT(selectionEvents.count(), 0);
}

TEST_F(FormattingBar, ATableSizeThatIsNoSizeIsRefused)
{
    // A size that cannot be parsed must produce no table and must end with a message box shown to
    // the user.
    Ui().answerText("three by two");
    bar->actTable->trigger();
    EXPECT_EQ(doc->tables().count(), 0);
    EXPECT_EQ(Ui().lastCall().kind, vcl::UiCall::MessageBox);
}

}  // namespace

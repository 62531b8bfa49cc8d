// The window's dialogs: page setup of the caret's section, its headers and footers, find and
// replace, word count, each filled in as a user would and checked through the object model.
#include "common/Accelerators.h"
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/Comments.h"
#include "platform/word/Notes.h"
#include "platform/word/Range.h"
#include "platform/word/Revisions.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/ui/PagedEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>
#include <vector>

using namespace testutil;

namespace {

// Finds a dialog child by its object name; if it is missing, it records a test failure that names
// the field and returns null.
template <class T>
T* Field(QDialog& form, const char* name)
{
    T* field = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

class WindowDialogs : public WordAppFixture {
protected:
    // Each test starts with a fresh document and its window.
    void SetUp() override
    {
        doc = addDocument();
        window = widgetOf(doc);
    }
    // Two sections: "one" and "two".
    void twoSections()
    {
        // Position 3 is right after "one", so the next-page break there starts section 2, and
        // "two" goes before end() - 1 inside it; the tests place the caret at 6 to be in section
        // 2.
        doc->content().setText("one");
        doc->range(3, 3).insertBreak(word::SectionBreakNextPage);
        doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter("two");
    }
    word::DocumentPtr doc;
    word::ui::WordWindow* window = nullptr;
};

TEST_F(WindowDialogs, PageSetupChangesTheCaretsSectionOnlyAndKeepsWhatWasLeftAlone)
{
    twoSections();
    const word::PageSetup first = doc->sections().item(1).pageSetup();
    word::PageSetup odd = doc->sections().item(2).pageSetup();
    odd.headerDistance = 35.37f;  // not a whole hundredth of an inch
    // Inch fields would round this value, and since the dialog leaves it alone it must come back
    // exactly.
    doc->sections().item(2).setPageSetup(odd);
    // The caret is put in section 2, so the dialog edits that section only.
    doc->range(6, 6).select();
    // The form callback fills the dialog as a user would and returns the button pressed.
    Ui().answerForm([](QDialog& form) {
        Field<QComboBox>(form, "orientation")->setCurrentIndex(1);
        Field<QDoubleSpinBox>(form, "leftMargin")->setValue(0.5);
        Field<QCheckBox>(form, "differentFirstPage")->setChecked(true);
        return vcl::mrOk;
    });
    window->actPageSetup()->trigger();
    const word::PageSetup changed = doc->sections().item(2).pageSetup();
    // Choosing orientation 1 swaps the page's width and height.
    EXPECT_EQ(changed.orientation, 1);
    EXPECT_EQ(changed.pageWidth, odd.pageHeight);
    EXPECT_EQ(changed.pageHeight, odd.pageWidth);
    // 0.5 inch is 36 points (0.5 × 72).
    EXPECT_EQ(changed.leftMargin, 36);
    // The checked box is stored as -1, not 1.
    EXPECT_EQ(changed.differentFirstPageHeaderFooter, -1);
    // The distance left untouched in the dialog survives unrounded.
    EXPECT_EQ(changed.headerDistance, 35.37f);
    EXPECT_EQ(changed.topMargin, odd.topMargin);
    // Section 1 is compared whole, so any stray change to it fails.
    EXPECT_EQ(doc->sections().item(1).pageSetup(), first);

    // Cancel after the change leaves section 2 as the OK made it.
    Ui().answerCancel();
    window->actPageSetup()->trigger();
    EXPECT_EQ(doc->sections().item(2).pageSetup(), changed);
}

// Margins that leave the text no room (top and bottom together taller than the page; left, right and
// gutter wider than it) are refused with a message, and the dialog comes back with what the user
// entered; the section keeps its setup.
TEST_F(WindowDialogs, PageSetupRefusesMarginsThatLeaveNoRoomForTheText)
{
    doc->content().setText("text");
    const word::PageSetup before = doc->sections().item(1).pageSetup();
    // Three refusals: top and bottom of 6 inches each, 12 in all; left 4, right 4 and gutter 0.3,
    // 8.3 inches across; and a page height of zero. std::map sorts its keys, so begin() is
    // bottomMargin, gutter and pageHeight in turn, and that is the field read back.
    const std::vector<std::map<std::string, double>> cases = {{{"topMargin", 6}, {"bottomMargin", 6}},
                                                              {{"leftMargin", 4}, {"rightMargin", 4}, {"gutter", 0.3}},
                                                              {{"pageHeight", 0}}};
    for (const auto& lengths : cases) {
        double shownAgain = -1;
        // Two forms are queued: the first enters the lengths and presses OK, and the second reads
        // the first field as shown again, then cancels.
        Ui().answerForm([&](QDialog& form) {
            for (const auto& [name, inches] : lengths)
                Field<QDoubleSpinBox>(form, name.c_str())->setValue(inches);
            return vcl::mrOk;
        });
        Ui().answerForm([&](QDialog& form) {
            shownAgain = Field<QDoubleSpinBox>(form, lengths.begin()->first.c_str())->value();
            return vcl::mrCancel;
        });
        const size_t callsBefore = Ui().calls().size();
        window->actPageSetup()->trigger();
        // Three calls come in order: the form, the error message, and the form shown again.
        ASSERT_EQ(Ui().calls().size(), callsBefore + 3);
        EXPECT_EQ(Ui().calls()[callsBefore + 1].icon, vcl::MsgIcon::Error) << lengths.begin()->first;
        // The reopened dialog holds what the user typed, not the section's stored value.
        EXPECT_EQ(shownAgain, lengths.begin()->second);
        // In each of the three cases, section 1 keeps its setup.
        EXPECT_EQ(doc->sections().item(1).pageSetup(), before);
    }
}

TEST_F(WindowDialogs, PageSetupOfTheFirstSectionLaysThePagesOutAgain)
{
    doc->content().setText("text");
    doc->range(0, 0).select();
    Ui().answerForm([](QDialog& form) {
        Field<QDoubleSpinBox>(form, "pageWidth")->setValue(6);
        return vcl::mrOk;
    });
    window->actPageSetup()->trigger();
    // A page width of 6 inches is 6 × 96 = 576 pixels in the paged view.
    EXPECT_DOUBLE_EQ(window->pagedEditor()->page().width, 6 * 96);
}

// Page setup and headers of the last section are kept beside the text; undo and redo take them back
// and forth as one step each, and the pages follow.
TEST_F(WindowDialogs, UndoTakesBackPageSetupAndHeadersOfTheLastSection)
{
    doc->content().setText("text");
    // Clearing undo first makes the two dialog edits the only steps there are to take back.
    doc->undoClear();
    const word::PageSetup before = doc->sections().item(1).pageSetup();
    Ui().answerForm([](QDialog& form) {
        Field<QComboBox>(form, "orientation")->setCurrentIndex(1);
        return vcl::mrOk;
    });
    window->actPageSetup()->trigger();
    Ui().answerForm([](QDialog& form) {
        Field<QPlainTextEdit>(form, "headerPrimary")->setPlainText("Head");
        return vcl::mrOk;
    });
    window->actHeadersFooters()->trigger();
    auto header = [&] { return doc->sections().item(1).headers().item(word::HeaderFooterPrimary).range().text(); };
    ASSERT_EQ(header(), "Head");
    // The first undo takes back only the header; the orientation change stays.
    window->editor()->undo();
    EXPECT_EQ(header(), "");
    EXPECT_EQ(doc->sections().item(1).pageSetup().orientation, 1);
    window->editor()->undo();
    EXPECT_EQ(doc->sections().item(1).pageSetup(), before);
    QApplication::processEvents();
    // Setups store points, and × 96 / 72 turns them into pixels: a 612-point width, for example,
    // gives 816 pixels.
    EXPECT_DOUBLE_EQ(window->pagedEditor()->page().width, before.pageWidth * 96 / 72.0);
    window->editor()->redo();
    EXPECT_EQ(doc->sections().item(1).pageSetup().orientation, 1);
    QApplication::processEvents();
    // After redo, the width is the old height, because the orientation swaps them.
    EXPECT_DOUBLE_EQ(window->pagedEditor()->page().width, before.pageHeight * 96 / 72.0);
    // Undo and redo of these section edits leave the body text untouched.
    EXPECT_EQ(doc->content().text(), "text\r");
}

TEST_F(WindowDialogs, HeadersAndFootersOfTheCaretsSectionAreEdited)
{
    twoSections();
    doc->sections().item(2).headers().item(word::HeaderFooterPrimary).range().setText("Old head");
    doc->range(6, 6).select();
    Ui().answerForm([](QDialog& form) {
        // The dialog opens showing section 2's current header.
        EXPECT_EQ(Field<QPlainTextEdit>(form, "headerPrimary")->toPlainText(), "Old head");
        Field<QPlainTextEdit>(form, "headerPrimary")->setPlainText("Running head\nsecond line");
        Field<QPlainTextEdit>(form, "footerFirstPage")->setPlainText("First foot");
        return vcl::mrOk;
    });
    window->actHeadersFooters()->trigger();
    word::Section second = doc->sections().item(2);
    // A newline typed in the dialog is stored as a \r paragraph mark.
    EXPECT_EQ(second.headers().item(word::HeaderFooterPrimary).range().text(), "Running head\rsecond line");
    EXPECT_EQ(second.footers().item(word::HeaderFooterFirstPage).range().text(), "First foot");
    // Section 1's header stays empty, since only the caret's section is edited.
    EXPECT_EQ(doc->sections().item(1).headers().item(word::HeaderFooterPrimary).range().text(), "");
}

// OK on a dialog the user left alone changes nothing: no edit to save, no step to undo.
TEST_F(WindowDialogs, DialogsLeftAloneLeaveTheDocumentUnchanged)
{
    twoSections();
    // A two-line header makes the check also cover the paragraph mark going out to the dialog and
    // back unchanged.
    doc->sections().item(2).headers().item(word::HeaderFooterPrimary).range().setText("Head\rsecond line");
    doc->range(6, 6).select();
    for (QAction* command : {window->actHeadersFooters(), window->actPageSetup()}) {
        // Each dialog starts from a saved document with no undo step, and OK is pressed without
        // touching anything.
        doc->undoClear();
        doc->setSaved(true);
        Ui().answer(vcl::mrOk);
        command->trigger();
        EXPECT_TRUE(doc->saved()) << command->text().toStdString();
        EXPECT_FALSE(doc->textDocument()->isUndoAvailable()) << command->text().toStdString();
    }
}

// One Replace All run: the text to find, the two options, the content expected afterwards and the
// status line expected.
struct ReplaceCase {
    const char* name;
    const char* find;
    bool matchCase, wholeWords;
    const char* result;
    const char* status;
};

// Parameterized over ReplaceCase while keeping the fixture's document and window.
class ReplaceAll : public WindowDialogs, public ::testing::WithParamInterface<ReplaceCase> {};

// Replace All tells how many it replaced, and one undo takes them all back.
TEST_P(ReplaceAll, ReplacesEveryHitTellsTheCountAndUndoesInOneStep)
{
    const ReplaceCase& c = GetParam();
    // The text holds four "cat": plain, capitalized, inside "concat" and in the second paragraph,
    // so each option drops a different one.
    doc->content().setText("cat Cat concat\rcat");
    doc->undoClear();
    QString status;
    Ui().answerForm([&](QDialog& form) {
        Field<QLineEdit>(form, "findText")->setText(c.find);
        Field<QLineEdit>(form, "replaceText")->setText("dog");
        Field<QCheckBox>(form, "matchCase")->setChecked(c.matchCase);
        Field<QCheckBox>(form, "wholeWords")->setChecked(c.wholeWords);
        // The button is clicked inside the form, and the status is read before the callback
        // returns and the dialog closes.
        Field<QPushButton>(form, "replaceAll")->click();
        status = Field<QLabel>(form, "status")->text();
        return vcl::mrCancel;
    });
    window->actReplace()->trigger();
    EXPECT_EQ(doc->content().text(), QString::fromUtf8(c.result));
    EXPECT_EQ(status, QString::fromUtf8(c.status));
    window->editor()->undo();
    // One undo restores every replacement at once; text() includes the final paragraph mark.
    EXPECT_EQ(doc->content().text(), "cat Cat concat\rcat\r");
}

// Plain finds 4, match case skips "Cat" and whole words skips "concat" for 3 each, and "cow" finds
// nothing and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Options, ReplaceAll,
    ::testing::Values(ReplaceCase{"Plain", "cat", false, false, "dog dog condog\rdog\r", "4 replacement(s) made."},
                      ReplaceCase{"MatchCase", "cat", true, false, "dog Cat condog\rdog\r", "3 replacement(s) made."},
                      ReplaceCase{"WholeWords", "cat", false, true, "dog dog concat\rdog\r", "3 replacement(s) made."},
                      ReplaceCase{"NoHit", "cow", false, false, "cat Cat concat\rcat\r", "0 replacement(s) made."}),
    testutil::NameBy(&ReplaceCase::name));

// Replace All leaves what a tracked change deleted as it was, and reaches the notes and comments, all
// taken back by one undo.
TEST_F(WindowDialogs, ReplaceAllSkipsTrackedDeletionsReachesNotesAndCommentsAndUndoesInOneStep)
{
    doc->content().setText("A cat here. Old cat. End cat.");
    doc->setTrackRevisions(true);
    // "A cat here. " is 12 characters, so 12 to 21 is "Old cat. ", deleted with tracking on so it
    // stays in the text as one revision.
    doc->range(12, 21).remove();  // "Old cat. "
    doc->setTrackRevisions(false);
    // The footnote goes before the period at 10, the endnote at 2 just before the first "cat", and
    // the comment on "A".
    word::Range noteAt = doc->range(10, 10);
    doc->footnotes().add(noteAt, "a cat in a footnote");
    word::Range endAt = doc->range(2, 2);
    doc->endnotes().add(endAt, "an endnote cat");
    doc->comments().add(doc->range(0, 1), "which cat?");
    ASSERT_EQ(doc->revisions().count(), 1);
    // Five hits: two in the live body text and one each in the footnote, endnote and comment; the
    // "cat" in the tracked deletion is skipped.
    Ui().answerForm([&](QDialog& form) {
        Field<QLineEdit>(form, "findText")->setText("cat");
        Field<QLineEdit>(form, "replaceText")->setText("dog");
        Field<QPushButton>(form, "replaceAll")->click();
        EXPECT_EQ(Field<QLabel>(form, "status")->text(), "5 replacement(s) made.");
        return vcl::mrCancel;
    });
    window->actReplace()->trigger();
    const QString text = doc->content().text();
    EXPECT_TRUE(text.contains("Old cat. ")) << text.toStdString();
    EXPECT_EQ(text.count("dog"), 2) << text.toStdString();
    // There is still exactly one revision: the replacements, made with tracking off, add none and
    // leave the deletion alone.
    EXPECT_EQ(doc->revisions().count(), 1);
    EXPECT_EQ(doc->footnotes().item(1).text(), "a dog in a footnote");
    EXPECT_EQ(doc->endnotes().item(1).text(), "an endnote dog");
    EXPECT_EQ(doc->comments().item(1).text(), "which dog?");
    EXPECT_FALSE(doc->saved());
    // One undo takes every replacement back, in the notes and comments too; redo makes them again.
    window->editor()->undo();
    // The body has three "cat" again, counting the one in the tracked deletion.
    EXPECT_EQ(doc->content().text().count("cat"), 3);
    EXPECT_EQ(doc->footnotes().item(1).text(), "a cat in a footnote");
    EXPECT_EQ(doc->endnotes().item(1).text(), "an endnote cat");
    EXPECT_EQ(doc->comments().item(1).text(), "which cat?");
    window->editor()->redo();
    EXPECT_EQ(doc->content().text().count("dog"), 2);
    EXPECT_EQ(doc->footnotes().item(1).text(), "a dog in a footnote");
    EXPECT_EQ(doc->comments().item(1).text(), "which dog?");
}

TEST_F(WindowDialogs, FindNextGoesForwardAndBackAndReplaceTakesTheHitItFound)
{
    // "one" starts at 0, 8 and 16, and the caret at 5 sits inside the first "two".
    doc->content().setText("one two one two one");
    doc->range(5, 5).select();
    std::vector<int> starts;
    QString notFound;
    Ui().answerForm([&](QDialog& form) {
        Field<QLineEdit>(form, "findText")->setText("one");
        auto* next = Field<QPushButton>(form, "findNext");
        // Searching forward from 5, the next hit starts at 8.
        next->click();
        starts.push_back(doc->activeWindow()->selection().start());
        Field<QCheckBox>(form, "searchBackward")->setChecked(true);
        // Searching backward from the hit at 8 finds the one at 0; the next press has nothing
        // before it and reports not found.
        next->click();
        starts.push_back(doc->activeWindow()->selection().start());
        next->click();
        notFound = Field<QLabel>(form, "status")->text();
        Field<QCheckBox>(form, "searchBackward")->setChecked(false);
        Field<QLineEdit>(form, "replaceText")->setText("1");
        // Replace changes the hit still selected at 0 into "1", then selects the next hit, which
        // starts at 6 in the shorter text.
        Field<QPushButton>(form, "replace")->click();
        return vcl::mrCancel;
    });
    window->actReplace()->trigger();
    EXPECT_EQ(starts, (std::vector<int>{8, 0}));
    EXPECT_EQ(notFound, "The search item was not found.");
    EXPECT_EQ(doc->content().text(), "1 two one two one\r");
    EXPECT_EQ(doc->activeWindow()->selection().start(), 6);
}

// A hit many pages down is scrolled into the paged view, as is a selection the object model makes.
TEST_F(WindowDialogs, FindNextShowsTheHitInThePages)
{
    // Four hundred filler paragraphs push the target well past page 5, so finding it has to scroll
    // the view.
    QStringList paragraphs(400, QStringLiteral("Some words to fill the pages."));
    paragraphs.append(QStringLiteral("The target is here."));
    doc->content().setText(paragraphs.join(QChar(word::ParagraphMark)));
    doc->range(0, 0).select();
    window->resize(900, 700);
    QApplication::processEvents();
    word::ui::PagedEditor* pages = window->pagedEditor();
    // A position counts as in view when the centre of its caret rectangle lies inside the
    // viewport.
    const auto inView = [&](int position) {
        return pages->viewport()->rect().contains(pages->positionRect(position).center().toPoint());
    };
    Ui().answerForm([&](QDialog& form) {
        Field<QLineEdit>(form, "findText")->setText("target");
        Field<QPushButton>(form, "findNext")->click();
        return vcl::mrCancel;
    });
    window->actFind()->trigger();
    const int hit = doc->activeWindow()->selection().start();
    ASSERT_EQ(doc->range(hit, hit + 6).text(), "target");
    EXPECT_GT(pages->pageOf(hit), 5);
    EXPECT_TRUE(inView(hit));
    // A selection made through the object model scrolls the view back to the top as well.
    doc->range(0, 4).select();
    EXPECT_TRUE(inView(0));
}

TEST_F(WindowDialogs, WordCountShowsTheStatisticsFigures)
{
    // Five words, because the double space adds none; the \f page break gives two pages.
    doc->content().setText("Two words\r\fand  three more\r");
    QApplication::processEvents();
    const word::TextStatistics expected = doc->statistics();
    std::map<std::string, int> shown;
    Ui().answerForm([&](QDialog& form) {
        for (const char* name : {"pages", "words", "characters", "charactersWithSpaces", "paragraphs", "lines"})
            shown[name] = Field<QLabel>(form, name)->property("count").toInt();
        return vcl::mrCancel;
    });
    window->actWordCount()->trigger();
    EXPECT_EQ(shown["pages"], 2);
    // The page figure agrees with the paged view's own page count.
    EXPECT_EQ(shown["pages"], window->pagedEditor()->pageCount());
    EXPECT_EQ(shown["words"], 5);
    EXPECT_EQ(shown["characters"], expected.characters);
    EXPECT_EQ(shown["charactersWithSpaces"], expected.charactersWithSpaces);
    EXPECT_EQ(shown["paragraphs"], expected.paragraphs);
    EXPECT_EQ(shown["lines"], expected.lines);
}

}  // namespace

namespace {

// Every control of the window's dialogs has an accelerator letter no other control there has.
TEST_F(WindowDialogs, EveryDialogControlHasALetterOfItsOwn)
{
    for (QAction* command : {window->actHeadersFooters(), window->actPageSetup(), window->actWordCount(),
                             window->actFind(), window->actReplace()}) {
        // Starts as a fault so that a dialog which never appears fails the check.
        QStringList faults{"not shown"};
        Ui().answerForm([&](QDialog& dialog) {
            // Faults found for the dialog's title and for its controls are joined into one list,
            // which must be empty.
            faults = AcceleratorFaults(dialog.windowTitle(), {}) + DialogAcceleratorFaults(dialog);
            return int(vcl::mrCancel);
        });
        command->trigger();
        EXPECT_EQ(faults, QStringList()) << command->text().toStdString();
    }
}

// Title bars draw the caption bold: each section dialog is wide enough for its whole caption beside
// the title bar's buttons.
TEST_F(WindowDialogs, SectionDialogsAreWideEnoughForTheirWholeCaption)
{
    for (QAction* command : {window->actHeadersFooters(), window->actPageSetup()}) {
        int width = 0;
        int needed = 0;
        Ui().answerForm([&](QDialog& dialog) {
            // adjustSize runs first so the width is the size the dialog lays out for itself.
            dialog.adjustSize();
            QFont bold = dialog.font();
            bold.setBold(true);
            // 120 pixels are left for the title bar's buttons beside the bold caption.
            needed = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 120;
            width = dialog.width();
            return int(vcl::mrCancel);
        });
        command->trigger();
        EXPECT_GE(width, needed) << command->text().toStdString();
    }
}

}  // namespace

// The document properties pane: each field edited reaches the project with its change mask and is
// shown again after a change made elsewhere; targets, counts, compile settings and section states.
#include "PropsPaneFixture.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "host/ZuAppU.h"
#include "platform/vcl/IniFile.h"
#include "host/ZuFlipPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using testutil::PropsPaneFixture;

namespace {

// Selects one of the four edits that the parameterised field test drives in the same way.
enum class Field { Synopsis, Notes, TargetWords, TargetChars };

// typed is what the writer enters, mask is the change mask the notice must carry, and elsewhere is
// written through the operator afterwards to check that the pane reloads.
struct FieldCase {
    const char* name;
    Field field;
    QString typed;
    TZuDocChanges mask;
    QString elsewhere;  // the value another view writes afterwards
};

// Maps each Field to its edit; the switch covers every enumerator.
QWidget* EditOf(TfrmDocMetaData& form, Field field)
{
    switch (field) {
    case Field::Synopsis:
        return form.edtSynopsis;
    case Field::Notes:
        return form.edtNotes;
    case Field::TargetWords:
        return form.edtTargetWords;
    case Field::TargetChars:
        return form.edtTargetChars;
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

QString Shown(TfrmDocMetaData& form, Field field)
{
    QWidget* edit = EditOf(form, field);
    // Synopsis and Notes are plain-text edits, while the targets are line edits, so any widget
    // that is not a QPlainTextEdit is taken to be a QLineEdit; a field with another kind of widget
    // would need its own branch here and in Type.
    if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
        return text->toPlainText();
    return static_cast<QLineEdit*>(edit)->text();
}

void Type(TfrmDocMetaData& form, Field field, const QString& value)
{
    QWidget* edit = EditOf(form, field);
    if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
        text->setPlainText(value);
    else
        static_cast<QLineEdit*>(edit)->setText(value);
}

// Targets are ints, so they are turned into decimal text to compare with the typed string; for
// example, 2500 gives "2500".
QString ValueOf(const TZuDoc* doc, Field field)
{
    switch (field) {
    case Field::Synopsis:
        return doc->Synopsis;
    case Field::Notes:
        return doc->Notes;
    case Field::TargetWords:
        return QString::number(doc->TargetWordCount);
    case Field::TargetChars:
        return QString::number(doc->TargetCharCount);
    }
    return {};
}

// Another view changes the field through the operator.
void WriteElsewhere(TZuProjectOperator& op, IZuProjectObserver* sender, TZuProject* project, TZuDoc* doc, Field field,
                    const QString& value)
{
    // Only the synopsis setter takes the sending observer; the other setters have no sender
    // argument.
    switch (field) {
    case Field::Synopsis:
        op.SetDocSynopsis(sender, project, doc, value);
        break;
    case Field::Notes:
        op.SetDocNotes(project, doc, value);
        break;
    case Field::TargetWords:
        op.SetTargetWordCount(project, doc, value.toInt());
        break;
    case Field::TargetChars:
        op.SetTargetCharCount(project, doc, value.toInt());
        break;
    }
}

}  // namespace

class PaneFields : public PropsPaneFixture, public ::testing::WithParamInterface<FieldCase> {};

// Typing alone writes nothing; leaving the edit commits it. Reload reads the project back from
// storage, which shows that the value was saved and not only held in memory.
TEST_P(PaneFields, EditReachesTheProjectAndAChangeElsewhereShowsAgain)
{
    const FieldCase c = GetParam();
    Type(*form, c.field, c.typed);
    LeaveEdit(EditOf(*form, c.field));

    // Exactly one notice is expected, so a single edit is reported once, naming the chapter and
    // the field's mask.
    EXPECT_EQ(PropNotices(), QStringList{QStringLiteral("other:AfterDocPropsChanged(Chapter 1,%1)").arg(c.mask)});
    auto stored = Reload();
    EXPECT_EQ(ValueOf(stored->project->Root->FindById(chapter1->DocId, true), c.field), c.typed);

    // The change comes through the operator on behalf of the observer named other, and the pane
    // must show the new text without being reselected.
    WriteElsewhere(op, &other, project.get(), chapter1, c.field, c.elsewhere);
    EXPECT_EQ(Shown(*form, c.field), c.elsewhere);
}

// The synopsis has non-ASCII letters and the notes a line break, so the round trip must keep both;
// the target values are plain digits.
INSTANTIATE_TEST_SUITE_P(
    All, PaneFields,
    ::testing::Values(FieldCase{"Synopsis", Field::Synopsis, QStringLiteral("A storm, \u00e9t\u00e9 and a ship"),
                                chSynopsis, QStringLiteral("Calm seas")},
                      FieldCase{"Notes", Field::Notes, QStringLiteral("See www.example.org\nline two"), chNotes,
                                QStringLiteral("Rewrite")},
                      FieldCase{"TargetWords", Field::TargetWords, QStringLiteral("2500"), chTargetWordCount,
                                QStringLiteral("3000")},
                      FieldCase{"TargetChars", Field::TargetChars, QStringLiteral("12000"), chTargetCharCount,
                                QStringLiteral("9000")}),
    testutil::NameBy(&FieldCase::name));

struct TargetCase {
    const char* name;
    QString typed;
    QString shownAfter;
};
class PaneTargets : public PropsPaneFixture, public ::testing::WithParamInterface<TargetCase> {};

// Each typed text either is not a valid new target or equals the current one: the edit snaps back
// to "500", the chapter keeps 500 and no notice is sent.
TEST_P(PaneTargets, TextThatIsNoNewTargetRestoresTheTargetAndWritesNothing)
{
    // Sets the starting target through the operator so the pane shows it, then clears the log so
    // the notice from this setup step is not counted.
    op.SetTargetWordCount(project.get(), chapter1, 500);
    log.clear();
    form->edtTargetWords->setText(GetParam().typed);
    LeaveEdit(form->edtTargetWords);
    EXPECT_EQ(form->edtTargetWords->text(), GetParam().shownAfter);
    EXPECT_EQ(chapter1->TargetWordCount, 500);
    EXPECT_TRUE(PropNotices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(All, PaneTargets,
                         ::testing::Values(TargetCase{"Letters", QStringLiteral("abc"), QStringLiteral("500")},
                                           TargetCase{"Negative", QStringLiteral("-1"), QStringLiteral("500")},
                                           TargetCase{"Empty", QString(), QStringLiteral("500")},
                                           TargetCase{"Unchanged", QStringLiteral("500"), QStringLiteral("500")}),
                         testutil::NameBy(&TargetCase::name));

struct CountCase {
    const char* name;
    int count;
    int target;
    bool red;
};
class PaneCounts : public PropsPaneFixture, public ::testing::WithParamInterface<CountCase> {};

// Red only when the target is above zero and the count is below it: 10 of 0 is not red, 10 of 100
// is red, and 100 or 150 of 100 is not red.
TEST_P(PaneCounts, WordsAreRedOnlyWhileANonZeroTargetIsMissed)
{
    // The count is set directly, with no notice; the notice from SetTargetWordCount is what makes
    // the pane show both values.
    chapter1->WordCount = GetParam().count;
    op.SetTargetWordCount(project.get(), chapter1, GetParam().target);
    EXPECT_EQ(form->edtWords->text(), QString::number(GetParam().count));
    const QColor shown = form->edtWords->palette().color(QPalette::Text);
    // Only exact pure red counts as red; any other text colour counts as not red.
    EXPECT_EQ(shown == QColor(255, 0, 0), GetParam().red);
}

INSTANTIATE_TEST_SUITE_P(All, PaneCounts,
                         ::testing::Values(CountCase{"NoTarget", 10, 0, false}, CountCase{"Missed", 10, 100, true},
                                           CountCase{"Met", 100, 100, false}, CountCase{"Exceeded", 150, 100, false}),
                         testutil::NameBy(&CountCase::name));

// A folder shows the sums of its documents: 100 + 250 = 350 words against 300 + 400 = 700
// targeted, and 350 is below 700, so the count is red.
TEST_F(PropsPaneFixture, AFolderShowsTheSumsOfItsDocuments)
{
    chapter1->WordCount = 100;
    chapter2->WordCount = 250;
    op.SetTargetWordCount(project.get(), chapter1, 300);
    op.SetTargetWordCount(project.get(), chapter2, 400);
    Select(Drafts());
    EXPECT_EQ(form->pnlGeneral->Caption(), Drafts()->Title);
    EXPECT_EQ(form->edtWords->text(), QStringLiteral("350"));
    EXPECT_EQ(form->edtTargetWords->text(), QStringLiteral("700"));
    EXPECT_EQ(form->edtWords->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// Changing the selection commits the pending synopsis of the old document exactly once, then loads
// the new document, whose synopsis is empty.
TEST_F(PropsPaneFixture, SynopsisIsWrittenOnceWhenAnotherDocumentIsSelected)
{
    form->edtSynopsis->setPlainText(QStringLiteral("The heist"));
    Select(chapter2);
    EXPECT_EQ(PropNotices(), QStringList{QStringLiteral("other:AfterDocPropsChanged(Chapter 1,8)")});
    EXPECT_EQ(Reload()->project->Root->FindById(chapter1->DocId, true)->Synopsis, QStringLiteral("The heist"));
    EXPECT_EQ(form->pnlGeneral->Caption(), QStringLiteral("Chapter 2"));
    EXPECT_TRUE(form->edtSynopsis->toPlainText().isEmpty());
}

// The check box and the break choice write straight into the document and mark the project
// modified, but send no AfterDocPropsChanged notice.
TEST_F(PropsPaneFixture, CompileSettingsChangeTheDocumentAndMarkTheProjectWithoutNotices)
{
    // Clears the flag first, so the check below shows that these controls set it.
    project->SetModified(false);
    // The click flips the box, so the chapter starts out included.
    form->chkIncludedInOutput->click();
    form->cmbBreakBefore->setCurrentIndex(bbSecBrNextPg);
    EXPECT_FALSE(chapter1->IncludedInOutput);
    EXPECT_EQ(chapter1->BreakBefore, bbSecBrNextPg);
    EXPECT_TRUE(project->ModifiedFlag);
    EXPECT_TRUE(PropNotices().isEmpty());
}

TEST_F(PropsPaneFixture, CompileSettingsChangedElsewhereShowAgain)
{
    chapter1->IncludedInOutput = false;
    // A null sender stands for a change made outside the pane; the pane must reload both controls
    // from the document.
    op.NotifyDocChanged(nullptr, project.get(), chIncludedInOutput, chapter1);
    EXPECT_FALSE(form->chkIncludedInOutput->isChecked());
    chapter1->BreakBefore = bbPageBreak;
    op.NotifyDocChanged(nullptr, project.get(), chBreakBefore, chapter1);
    EXPECT_EQ(form->cmbBreakBefore->currentIndex(), int(bbPageBreak));
    // Loading the values changed nothing back.
    EXPECT_FALSE(chapter1->IncludedInOutput);
}

// A stored break outside the choice's range leaves the choice at the break shown before, and
// selecting the document does not overwrite the stored value.
TEST_F(PropsPaneFixture, AnOutOfRangeBreakKeepsTheShownBreak)
{
    form->cmbBreakBefore->setCurrentIndex(bbPageBreak);
    chapter2->BreakBefore = TZuBreakBefore(7);
    Select(chapter2);
    EXPECT_EQ(form->cmbBreakBefore->currentIndex(), int(bbPageBreak));
    EXPECT_EQ(chapter2->BreakBefore, TZuBreakBefore(7));
}

TEST_F(PropsPaneFixture, TheCompiledOutputHidesCompileOptionsAndKeepsItsTexts)
{
    // Made visible and saved, as a compilation leaves it, so that the pane treats it as the
    // compiled output.
    TZuDoc* output = project->CreateExportFolder();
    output->Visible = true;  // as after a compilation
    ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), output, nullptr, false));
    Select(output);
    EXPECT_TRUE(form->pnlCompile->isHidden());
    form->edtSynopsis->setPlainText(QStringLiteral("not for the output"));
    form->edtNotes->setPlainText(QStringLiteral("nor this"));
    // Text typed into the output's synopsis and notes is dropped on commit, and no notice is sent.
    form->CommitEdits();
    EXPECT_TRUE(output->Synopsis.isEmpty());
    EXPECT_TRUE(output->Notes.isEmpty());
    EXPECT_TRUE(PropNotices().isEmpty());
}

// While chapter 1 is shown, notices about chapter 2 neither reload the pane nor discard what is
// being typed.
TEST_F(PropsPaneFixture, ANoticeForAnotherDocumentLeavesThePaneAlone)
{
    form->edtSynopsis->setPlainText(QStringLiteral("typing"));
    op.SetDocSynopsis(nullptr, project.get(), chapter2, QStringLiteral("elsewhere"));
    op.SetDocNotes(project.get(), chapter2, QStringLiteral("elsewhere"));
    EXPECT_EQ(form->edtSynopsis->toPlainText(), QStringLiteral("typing"));
    EXPECT_TRUE(form->edtNotes->toPlainText().isEmpty());
    EXPECT_EQ(form->pnlGeneral->Caption(), QStringLiteral("Chapter 1"));
}

TEST_F(PropsPaneFixture, ClosingTheProjectEmptiesThePane)
{
    // The synopsis is set through another observer so that the stored value is known before the
    // close.
    op.SetDocSynopsis(&other, project.get(), chapter1, QStringLiteral("kept in the file"));
    // Closing clears the project and the current document, empties the edits and the caption, and
    // shows the hint for no document.
    form->AfterProjectClosed(project.get(), false);
    EXPECT_EQ(form->Project, nullptr);
    EXPECT_EQ(form->CurrentDoc, nullptr);
    EXPECT_TRUE(form->edtSynopsis->toPlainText().isEmpty());
    EXPECT_TRUE(form->pnlGeneral->Caption().isEmpty());
    EXPECT_FALSE(form->pnlNilDocHint->isHidden());
    form->CommitEdits();  // without a project nothing is written
    EXPECT_EQ(chapter1->Synopsis, QStringLiteral("kept in the file"));
}

// --- section states -------------------------------------------------------------------------------

class PaneSections : public PropsPaneFixture {
protected:
    // The window-state file that the pane reads and writes its section states from.
    const QString ini = ZuApp()->WinStateIniFile();
    void TearDown() override
    {
        // Runs after the base TearDown, so any file written while the fixture is torn down is
        // removed too and does not leak into the next test.
        PropsPaneFixture::TearDown();
        QFile::remove(ini);
    }
};

TEST_F(PaneSections, ActivationLoadsStoredStatesAndACollapsedSectionShowsItsCount)
{
    // Stores the tags section as collapsed before activation, and one tag is added so the
    // collapsed header has a count to show.
    vcl::IniFile(ini).writeString(QStringLiteral("frmDocMetaData"), QStringLiteral("pnlTags.Expanded"),
                                  QStringLiteral("False"));
    op.AddDocTag(project.get(), chapter1, op.AddTag(project.get(), QStringLiteral("Idea")));
    // The pane reads stored states only when it handles this posted message, so the queue is
    // drained before the checks.
    vcl::PostMessage(form.get(), vcl::WM_USER + 2);
    vcl::DrainPostedMessages();
    EXPECT_FALSE(form->pnlTags->Expanded());
    EXPECT_TRUE(form->pnlSynopsis->Expanded());
    EXPECT_FALSE(form->btnAddTag->isVisibleTo(form.get()));
    EXPECT_TRUE(form->lblTagCount->isVisibleTo(form.get()));
    EXPECT_EQ(form->lblTagCount->text(), QStringLiteral("(1)"));
    EXPECT_FALSE(form->lblSynopsisCount->isVisibleTo(form.get()));

    // Clicking the count reopens the section, which shows the add button and hides the count
    // again.
    QTest::mouseClick(form->lblTagCount, Qt::LeftButton);  // the count opens its section
    vcl::DrainPostedMessages();
    EXPECT_TRUE(form->pnlTags->Expanded());
    EXPECT_TRUE(form->btnAddTag->isVisibleTo(form.get()));
    EXPECT_FALSE(form->lblTagCount->isVisibleTo(form.get()));
}

// Closing the pane saves the section states only when the file already exists. Once it does, both
// panels are written, the untouched one as "True", and other sections of the file are kept.
TEST_F(PaneSections, StatesAreSavedOnCloseOnlyIntoAnExistingFile)
{
    form->pnlSynopsis->SetExpanded(false);
    // Destroying the form is what triggers the save.
    form.reset();
    EXPECT_FALSE(QFile::exists(ini));

    vcl::IniFile(ini).writeString(QStringLiteral("other"), QStringLiteral("x"), QStringLiteral("1"));
    form = std::make_unique<TfrmDocMetaData>(nullptr, &op);
    form->pnlSynopsis->SetExpanded(false);
    form.reset();
    const vcl::IniFile states(ini);
    EXPECT_EQ(states.readString(QStringLiteral("frmDocMetaData"), QStringLiteral("pnlSynopsis.Expanded")),
              QStringLiteral("False"));
    EXPECT_EQ(states.readString(QStringLiteral("frmDocMetaData"), QStringLiteral("pnlTags.Expanded")),
              QStringLiteral("True"));
    EXPECT_EQ(states.readString(QStringLiteral("other"), QStringLiteral("x")), QStringLiteral("1"));
}

// The compile section is hidden for the Drafts folder. The hint still unhides it, expands it and
// shows a balloon, which the test reads as the last recorded UI call.
TEST_F(PropsPaneFixture, TheCompileHintShowsTheSectionEvenWhereItIsHidden)
{
    Select(Drafts());
    ASSERT_TRUE(form->pnlCompile->isHidden());
    form->pnlCompile->SetExpanded(false);
    form->ShowCompileOptionsHint();
    EXPECT_FALSE(form->pnlCompile->isHidden());
    EXPECT_TRUE(form->pnlCompile->Expanded());
    const vcl::UiCall& balloon = testutil::Ui().calls().back();
    EXPECT_EQ(balloon.kind, vcl::UiCall::ShowBalloon);
    EXPECT_EQ(balloon.text, QStringLiteral("\r\nVarious document-level compilation options can be found here.\r\n"));
}

// A text loaded and left alone must round-trip as stored: leaving the edits, committing and
// changing the selection write nothing back and send no notice.
TEST_F(PropsPaneFixture, TextsTheWriterLeftAloneAreNeverWrittenBack)
{
    // Line breaks of another system, a non-breaking space, a tab and a lone carriage return, as stored.
    const QString stored = QStringLiteral("First line\r\nsecond\u00a0line\tend\rlast");
    op.SetDocSynopsis(&other, project.get(), chapter2, stored);
    op.SetDocNotes(project.get(), chapter2, stored);
    Select(chapter2);
    // Drops the notices from the setup writes so only the pane's own writes would be counted.
    log.clear();
    LeaveEdit(form->edtSynopsis);
    LeaveEdit(form->edtNotes);
    form->CommitEdits();
    Select(chapter1);
    EXPECT_TRUE(PropNotices().isEmpty());
    EXPECT_EQ(chapter2->Synopsis, stored);
    EXPECT_EQ(chapter2->Notes, stored);
}

// Folding a section shrinks it to its header and hands the freed height to the notes. For example,
// with a 120 section, a 24 header and 200 notes, the notes become 296; unfolding restores 120 and
// 200.
TEST_F(PropsPaneFixture, AFoldedSectionGivesItsRoomToTheNotesAndTakesItBackWhenUnfolded)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Flushes the pending layout requests so the heights measured below are settled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (TZuFlipPanel* section : {form->pnlSynopsis, form->pnlTags}) {
        const int open = section->height();
        const int notes = form->pnlNotes->height();
        section->SetExpanded(false);
        (void)QTest::qWaitFor([&] {
            return section->height() == section->HeaderHeight() &&
                   form->pnlNotes->height() == notes + open - section->HeaderHeight();
        });
        EXPECT_EQ(section->height(), section->HeaderHeight()) << section->objectName().toStdString();
        EXPECT_EQ(form->pnlNotes->height(), notes + open - section->HeaderHeight());
        section->SetExpanded(true);
        (void)QTest::qWaitFor([&] { return section->height() == open && form->pnlNotes->height() == notes; });
        EXPECT_EQ(section->height(), open);
        EXPECT_EQ(form->pnlNotes->height(), notes);
    }
}

// Losing focus to a popup or to another window commits nothing and keeps the cursor at position 7;
// only a plain LeaveEdit afterwards writes the notes.
TEST_F(PropsPaneFixture, AContextMenuOrAnotherWindowTakingTheFocusCommitsNothing)
{
    form->edtNotes->setPlainText(QStringLiteral("Harbour scene"));
    QTextCursor cursor = form->edtNotes->textCursor();
    cursor.setPosition(7);
    form->edtNotes->setTextCursor(cursor);
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(form->edtNotes, &out);
    }
    EXPECT_TRUE(PropNotices().isEmpty());
    EXPECT_EQ(form->edtNotes->textCursor().position(), 7);
    LeaveEdit(form->edtNotes);
    EXPECT_EQ(chapter1->Notes, QStringLiteral("Harbour scene"));
}

// The caption label shows an elided title ending in "…", but Caption() keeps the full title, and
// the pane's minimum width does not grow.
TEST_F(PropsPaneFixture, ALongTitleIsElidedAndNeverWidensThePane)
{
    const int narrowest = form->minimumSizeHint().width();
    chapter1->Title = QStringLiteral("The night the harbour lights went out ").repeated(10);
    op.NotifyDocChanged(nullptr, project.get(), chTitle, chapter1);
    const auto* shown = form->pnlGeneral->Header()->findChild<QLabel*>(QStringLiteral("pnlGeneralCaption"));
    ASSERT_NE(shown, nullptr);
    (void)QTest::qWaitFor([&] { return shown->text().endsWith(QChar(0x2026)); });
    EXPECT_EQ(form->minimumSizeHint().width(), narrowest);
    EXPECT_EQ(form->pnlGeneral->Caption(), chapter1->Title);
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), form->width());
}

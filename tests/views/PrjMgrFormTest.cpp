// The project manager form's project life cycle: opening, creating and closing projects, the
// automatic revision at close, the backup reminder, suspend and resume, and their failures.
#include "PrjWindowWorld.h"

#include "common/DamagedFile.h"
#include "common/KeptHooks.h"
#include "host/GlobalModule.h"
#include "model/DocsDbU.h"
#include "model/ZuBakTargetTrustU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "common/CaseNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

using namespace viewtest;

namespace {

class PrjMgrForm : public PrjWindowWorld {
protected:
    // Every observer has let go of the project, the panes show the welcome page, the file is closed.
    void ExpectAbandoned()
    {
        EXPECT_EQ(form().GetProject(), nullptr);
        EXPECT_EQ(tabs().Project(), nullptr);
        EXPECT_EQ(tabs().TabCount(), 0);
        EXPECT_FALSE(form().DocsDb()->Connected());
        EXPECT_TRUE(host.log.contains("ShowWelcome")) << host.log.join(',').toStdString();
    }
    QString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const vcl::Exception& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(PrjMgrForm, FileThatIsNoProjectIsReportedWithItsNameAndReason)
{
    const QString junk = folder.write("Junk.zuprj", QByteArray(4096, 'x'));
    const QString error = ErrorOf([&] { form().OpenProject(junk, false); });
    EXPECT_TRUE(error.startsWith("Failed opening project: " + junk + "\r\nError message: ")) << error.toStdString();
    EXPECT_GT(error.size(), QString("Failed opening project: " + junk + "\r\nError message: ").size());
    ExpectAbandoned();
}

TEST_F(PrjMgrForm, ObserversAreAttachedInWindowOrderForAnOpenedAndANewProject)
{
    const auto names = [this] {
        QStringList list;
        for (IZuProjectObserver* o : open()->Observers)
            list << o->GetObserverName().section(' ', 0, 0);
        return list;
    };
    // The pane, the tab strip, the form and its tree, then the tabs the strip opened.
    const QStringList expected{"Pane", "TfrmTabs", "TfrmPrjMgr", "TfrmPrjTreeView", "TfrmTabWindowDocContent"};
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(names(), expected);
    ASSERT_TRUE(form().NewProject(folder.file("Fresh.zuprj")));
    vcl::DrainPostedMessages();
    EXPECT_EQ(names(), expected);
}

// Damage that only the full check finds: the tree is shown first, then the file turns read-only and
// the writer is offered a rescued copy, with the message of a file found damaged at opening.
TEST_F(PrjMgrForm, DamageFoundAfterTheTreeIsShownTurnsTheFileReadOnlyWithTheMessage)
{
    ASSERT_NO_FATAL_FAILURE(testutil::DamageStatusIndex(file));
    testutil::Ui().answer(vcl::mrCancel);  // no rescued copy
    ASSERT_TRUE(form().OpenProject(file, false));
    ASSERT_NE(Find("Two"), nullptr);
    const auto said = [] {
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.text.contains("damaged"))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(said, 20000));
    EXPECT_TRUE(form().DocsDb()->IsReadOnly());
    // closed without the save, which a damaged file refuses
    EXPECT_TRUE(ZuApp()->ProjectOperator()->CloseProject(&form(), &form(), ZuApp()->ActiveTabsObserver(), open(), false,
                                                         false));
}

TEST_F(PrjMgrForm, MissingFileGivesFalseWithoutAWord)
{
    EXPECT_FALSE(form().OpenProject(folder.file("Gone.zuprj"), false));
    EXPECT_EQ(form().GetProject(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(folder.file("Gone.zuprj")));
    EXPECT_TRUE(testutil::Ui().calls().empty());
}

TEST_F(PrjMgrForm, FailedLoadTellsEveryObserverBeforeTheProjectGoes)
{
    const QString hollow = folder.file("Hollow.zuprj");
    {
        TDocsDb maker;
        ASSERT_TRUE(maker.Open(hollow, true));  // the tables and the project's row, but not one document
        TZuProject made(hollow, &maker);
        ASSERT_TRUE(maker.SaveProject(&made));
        maker.Close();
    }
    const QString error = ErrorOf([&] { form().OpenProject(hollow, false); });
    EXPECT_TRUE(error.startsWith("Error loading project from file: " + hollow)) << error.toStdString();
    ExpectAbandoned();
    // Nothing of the failed project is kept for the next time.
    TZuProjectInfoList& recent = ZuApp()->UserData().GetProjectInfoList();
    recent.Load(0, true);
    EXPECT_EQ(recent.FindByFileName(hollow), nullptr);
}

TEST_F(PrjMgrForm, FailedReloadLeavesNoProjectOverAClosedFile)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(form().OpenProject(file, true));
    ExpectAbandoned();
}

// A revert closes the project and opens it again in place, here while the document tab showed the
// compiled output: afterwards the tab shows the document the tree selects, in the view that fits it,
// and a click on another row and back shows each in the editor.
TEST_F(PrjMgrForm, AfterAReloadTheEditorShowsTheDocumentTheTreeSelects)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("Two"));
    ASSERT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
    // The compiled output is shown in the document tab, as after compiling; it is hidden again once
    // the project is read anew.
    TZuDoc* output = open()->GetExportFolder();
    output->Visible = true;
    ZuApp()->ProjectOperator()->SetCurrentDoc(nullptr, open(), output, ssPrjMgrTree, false, true);
    vcl::DrainPostedMessages();
    ASSERT_EQ(tabs().DocOfTab(tabs().ActiveIndex()), output);
    ASSERT_FALSE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
    TZuProject* project = open();
    ASSERT_TRUE(ZuApp()->ProjectOperator()->CloseProject(nullptr, form().GetObserver(), ZuApp()->ActiveTabsObserver(),
                                                         project, false, true));
    project->Db->Close();
    ASSERT_TRUE(form().OpenProject(file, true));
    vcl::DrainPostedMessages();

    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    TZuDoc* current = open()->CurrentDoc;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(view->GetFocusedDoc(), current);
    ASSERT_GE(tabs().ActiveIndex(), 0);
    EXPECT_EQ(tabs().DocOfTab(tabs().ActiveIndex()), current);
    // The compiled output is hidden again: the first folder is shown, in its outline, not the editor.
    EXPECT_EQ(current, open()->GetDraftsFolder());
    const auto* tab = qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(tabs().ActiveIndex()));
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->InnerView()->IsOfType(ttWordEditor));
    ClickInTree(Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line")) << WordText().toStdString();
    ClickInTree(Find("Two"));
    EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
}

// Rebuilding the tree (a search typed and cleared) keeps the row of the document being edited.
TEST_F(PrjMgrForm, AfterATreeRebuildTheTreeSelectsTheDocumentBeingEdited)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("Two"));
    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    for (const QString& search : {QStringLiteral("opening"), QStringLiteral("")}) {
        form().SetSearchText(search);
        vcl::DrainPostedMessages();
        EXPECT_EQ(open()->CurrentDoc, Find("Two")) << search.toStdString();
        EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
        EXPECT_EQ(tabs().DocOfTab(tabs().ActiveIndex()), open()->CurrentDoc) << search.toStdString();
        if (search.isEmpty()) {
            EXPECT_EQ(view->GetFocusedDoc(), open()->CurrentDoc);
        }
    }
}

// When the tree's focused row and the editor disagree (here the row was focused without its event), a
// click on that row brings the row's document into the editor.
TEST_F(PrjMgrForm, AClickOnTheFocusedRowShowsItsDocumentWhenTheEditorShowsAnother)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("One"));
    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    TZuPrjTreeControllerBase::SelectNodeSilently(view->treePrj,
                                                 view->Controller()->FindNodeOfDoc(view->treePrj, Find("Two")), true);
    vcl::DrainPostedMessages();
    ASSERT_EQ(view->GetFocusedDoc(), Find("Two"));
    ASSERT_TRUE(WordText().startsWith("Opening line")) << WordText().toStdString();
    ClickInTree(Find("Two"));
    EXPECT_EQ(open()->CurrentDoc, Find("Two"));
    EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
    EXPECT_EQ(tabs().DocOfTab(tabs().ActiveIndex()), Find("Two"));
}

TEST_F(PrjMgrForm, NewProjectOpensOnItsFirstFolderWithTheEmptyDocumentTemplate)
{
    const QString fresh = folder.file("Fresh.zuprj");
    ASSERT_TRUE(form().NewProject(fresh));
    vcl::DrainPostedMessages();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->CurrentDoc, open()->Root->GetFirstVisibleChild());
    ASSERT_EQ(tabs().TabCount(), 1);
    EXPECT_EQ(tabs().DocOfTab(0), open()->CurrentDoc);
    EXPECT_TRUE(QFileInfo(open()->GetEmptyDocTemplate()).isFile());
    // A project without documents brings no backup reminder.
    EXPECT_TRUE(testutil::Ui().calls().empty());
}

TEST_F(PrjMgrForm, FailedFirstSaveClosesAndDeletesTheHalfMadeFile)
{
    const QString fresh = folder.file("Fresh.zuprj");
    // The schema is made in a commit of its own, which goes through; the first save's commit fails.
    auto commits = std::make_shared<int>(0);
    form().DocsDb()->SetFaultHook(
        [commits](const QString& sql) { return sql.startsWith("COMMIT") && ++*commits > 1 ? SQLITE_FULL : SQLITE_OK; });
    EXPECT_FALSE(form().NewProject(fresh));
    form().DocsDb()->SetFaultHook(nullptr);
    ExpectAbandoned();
    EXPECT_FALSE(QFileInfo::exists(fresh));
    const vcl::UiCall& box = testutil::Ui().lastCall();
    EXPECT_EQ(box.kind, vcl::UiCall::MessageBox);
    EXPECT_TRUE(box.text.startsWith("Error saving project file.")) << box.text.toStdString();
}

struct RevisionCase {
    const char* name;
    bool autoOn;
    const char* target;  // "" none; a name in the test folder; "Blocked.zip" is taken by a folder
    bool modified;
    vcl::UiCall::Kind kind;    // the last call; MessageBox with no text expected means none
    const char* text;          // start of its text; nullptr when no call
    const char* archive;       // the file written, in the test folder; "" none
    bool confirmed = false;    // the user chose the target on this computer
    int answer = vcl::mrNone;  // to the question where the revision goes; mrNone: not asked
};

class AutoRevision : public PrjMgrForm, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(AutoRevision, AtCloseAsSetAndAlwaysCloses)
{
    const RevisionCase& c = GetParam();
    // A first session stores the views' settings, so that the second changes nothing by itself.
    OpenInNewWindow();
    ASSERT_TRUE(form().CloseProject());
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    testutil::Ui().reset();
    const QString target = *c.target ? folder.file(c.target) : QString();
    if (QString(c.target) == "Blocked.zip")
        QDir(folder.path()).mkdir(c.target);
    QDir(folder.path()).mkpath("Elsewhere/deeper");
    ASSERT_TRUE(QFile::link(folder.file("Elsewhere/deeper"), folder.file("Linked")));
    if (c.confirmed)
        TrustBakTarget(file, target);
    form().DocsDb()->SetOptionBool("bak.auto", c.autoOn);
    form().DocsDb()->SetOptionStr("bak.target", target);
    open()->SetModified(c.modified);
    if (c.answer != vcl::mrNone)
        testutil::Ui().answer(c.answer);
    ASSERT_TRUE(form().CloseProject());
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(form().DocsDb()->Connected());
    const auto asked = [] {
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.text.startsWith("This project saves a revision automatically when it closes"))
                return true;
        return false;
    };
    EXPECT_EQ(asked(), c.answer != vcl::mrNone);
    if (!c.text) {
        EXPECT_EQ(testutil::Ui().calls().size(), c.answer != vcl::mrNone ? 1u : 0u)
            << vcl::Describe(testutil::Ui().lastCall()).toStdString();
    } else {
        const vcl::UiCall& call = testutil::Ui().lastCall();
        EXPECT_EQ(call.kind, c.kind);
        EXPECT_TRUE(call.text.startsWith(c.text)) << call.text.toStdString();
    }
    QStringList written;
    for (const QString& name : {"Novel.zip", "Blocked.zip", "Elsewhere/Novel.zip", "Elsewhere/escaped.zip",
                                "escaped.zip", "Novel - backup.zip"})
        if (QFileInfo(folder.file(name)).isFile())
            written << name;
    EXPECT_EQ(written, *c.archive ? QStringList{c.archive} : QStringList());
    EXPECT_FALSE(QFileInfo::exists(folder.file(".config")));  // no folder made for an unconfirmed target
    // A target confirmed by the answer is one this user chose: the next close does not ask.
    const bool beside = *c.target && !QString(c.target).contains('/');
    EXPECT_EQ(IsBakTargetTrusted(file, target), c.confirmed || c.answer == vcl::mrYes || beside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRevision,
    ::testing::Values(
        RevisionCase{"Written", true, "Novel.zip", true, vcl::UiCall::Alert, "New revision 1 of the project",
                     "Novel.zip"},
        RevisionCase{"NoTarget", true, "", true, vcl::UiCall::Alert, "Auto project backup was failed", ""},
        RevisionCase{"TargetUnwritable", true, "Blocked.zip", true, vcl::UiCall::MessageBox,
                     "Failed saving a revision of the project to file", ""},
        RevisionCase{"Off", false, "Novel.zip", true, vcl::UiCall::MessageBox, nullptr, ""},
        RevisionCase{"Unmodified", true, "Novel.zip", false, vcl::UiCall::MessageBox, nullptr, ""},
        // A project from someone else names where its backups go: the writer is asked before the close
        // whether to back up there (and confirm it), beside the project instead, or not this time.
        RevisionCase{"TargetNotChosenHereConfirmed", true, "Elsewhere/Novel.zip", true, vcl::UiCall::Alert,
                     "New revision 1 of the project", "Elsewhere/Novel.zip", false, vcl::mrYes},
        RevisionCase{"TargetNotChosenHereBackedUpBeside", true, "Elsewhere/Novel.zip", true, vcl::UiCall::Alert,
                     "New revision 1 of the project", "Novel - backup.zip", false, vcl::mrNo},
        RevisionCase{"TargetNotChosenHereSkipped", true, "Elsewhere/Novel.zip", true, vcl::UiCall::MessageBox, nullptr,
                     "", false, vcl::mrCancel},
        RevisionCase{"TargetNotChosenHereUnmodified", true, "Elsewhere/Novel.zip", false, vcl::UiCall::MessageBox,
                     nullptr, ""},
        RevisionCase{"TargetInAutostart", true, ".config/autostart/novel.desktop", true, vcl::UiCall::MessageBox,
                     nullptr, "", false, vcl::mrCancel},
        // Beside the project by its text only: "Linked" leads to Elsewhere/deeper, so "Linked/.." is
        // Elsewhere.
        RevisionCase{"TargetLinkedOutOfTheFolder", true, "Linked/../escaped.zip", true, vcl::UiCall::MessageBox,
                     nullptr, "", false, vcl::mrCancel},
        RevisionCase{"TargetChosenHere", true, "Elsewhere/Novel.zip", true, vcl::UiCall::Alert,
                     "New revision 1 of the project", "Elsewhere/Novel.zip", true}),
    testutil::NameBy(&RevisionCase::name));

// Closed from the project menu, which closes through the operator rather than the form: the question
// comes all the same before anything closes, and text typed but not yet stored counts as a change.
TEST_F(PrjMgrForm, TheProjectMenusCloseAsksWhereAnUnconfirmedTargetsRevisionGoes)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    QDir(folder.path()).mkdir("Elsewhere");
    const QString target = folder.file("Elsewhere/Novel.zip");
    form().DocsDb()->SetOptionBool("bak.auto", true);
    form().DocsDb()->SetOptionStr("bak.target", target);
    open()->SetModified(false);
    app.activeDocument()->content().insertAfter(" Typed just before the close.");
    testutil::Ui().reset();
    testutil::Ui().answer(vcl::mrYes);
    TdmGlobal module;
    module.actCloseProject->trigger();
    EXPECT_EQ(open(), nullptr);
    ASSERT_FALSE(testutil::Ui().calls().empty());
    EXPECT_TRUE(testutil::Ui().calls().front().text.startsWith("This project saves a revision automatically"));
    EXPECT_TRUE(QFileInfo(target).isFile());
}

struct ReminderCase {
    const char* name;
    bool documents;
    bool autoOn;
    bool reminded;
};

class BackupReminder : public PrjMgrForm, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(BackupReminder, ShownOnceAfterLoadingAProjectWithDocumentsAndNoAutomaticBackup)
{
    const ReminderCase& c = GetParam();
    if (!c.documents) {
        ASSERT_TRUE(form().NewProject(folder.file("Empty.zuprj")));
        ASSERT_TRUE(form().CloseProject());
    }
    const QString name = c.documents ? file : folder.file("Empty.zuprj");
    {
        TDocsDb setter;
        ASSERT_TRUE(setter.Open(name, false));
        if (c.autoOn)
            setter.SetOptionBool("bak.auto", true);
        setter.Close();
    }
    testutil::Ui().reset();
    ZuApp()->OpenProject(name);
    vcl::DrainPostedMessages();
    ASSERT_NE(open(), nullptr);
    int reminders = 0;
    for (const vcl::UiCall& call : testutil::Ui().calls())
        if (call.kind == vcl::UiCall::Alert && call.caption == "Auto Project Bakup isn't set")
            ++reminders;
    EXPECT_EQ(reminders, c.reminded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupReminder,
                         ::testing::Values(ReminderCase{"NotSet", true, false, true},
                                           ReminderCase{"Set", true, true, false},
                                           ReminderCase{"NoDocuments", false, false, false}),
                         testutil::NameBy(&ReminderCase::name));

TEST_F(PrjMgrForm, SuspendClosesTheFileAndAutomaticResumeOpensItAgain)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    const struct {
        int event;
        bool connected;
    } steps[] = {{TfrmPrjMgr::PBT_APMSUSPEND, false},
                 {TfrmPrjMgr::PBT_APMRESUMESUSPEND, false},
                 {TfrmPrjMgr::PBT_APMRESUMEAUTOMATIC, true}};
    for (const auto& step : steps) {
        vcl::PostMessage(&form(), 0x0218, step.event);
        vcl::DrainPostedMessages();
        EXPECT_EQ(form().DocsDb()->Connected(), step.connected) << step.event;
    }
}

// A file deleted under the open project: at the next save, or at resume when it went while the computer
// slept, the writer chooses a file and the window goes on there with what was typed in Word.
struct VanishCase {
    const char* name;
    bool atResume;
};

class VanishedProjectFile : public PrjMgrForm, public ::testing::WithParamInterface<VanishCase> {
protected:
    void Power(int event)
    {
        vcl::PostMessage(&form(), 0x0218, event);
        vcl::DrainPostedMessages();
    }
};

TEST_P(VanishedProjectFile, TheWindowGoesOnInTheChosenFileWithWhatWasTyped)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    SelectInTree(Find("One"));
    open()->ProjectTitle.clear();  // the caption shows the file's name
    const QString rescue = folder.file("Rescued Novel.zuprj");
    if (GetParam().atResume)
        Power(TfrmPrjMgr::PBT_APMSUSPEND);
    ASSERT_TRUE(QFile::remove(file));
    app.activeDocument()->content().insertAfter(" Typed while the file was gone.");

    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerFile(rescue);
    if (GetParam().atResume)
        Power(TfrmPrjMgr::PBT_APMRESUMEAUTOMATIC);
    else
        EXPECT_TRUE(ZuApp()->ProjectOperator()->SaveAll(nullptr, open(), false));

    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->FileName, rescue);
    EXPECT_TRUE(form().DocsDb()->Connected());
    EXPECT_EQ(host.pane.caption, "Rescued Novel");
    ASSERT_TRUE(form().CloseProject());
    auto stored = Reload(rescue);
    TZuDoc* one = stored->project->GetDraftsFolder()->FirstChild;
    stored->db.LoadDocFtsText(one);
    EXPECT_TRUE(one->FtsText.contains("Typed while the file was gone.")) << one->FtsText.toStdString();
}

// Declined at resume, the project is still offered a new file when its window goes.
TEST_F(VanishedProjectFile, DeclinedAtResumeIsOfferedAgainWhenTheWindowGoes)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    SelectInTree(Find("One"));
    const QString rescue = folder.file("Rescued Novel.zuprj");
    Power(TfrmPrjMgr::PBT_APMSUSPEND);
    ASSERT_TRUE(QFile::remove(file));
    app.activeDocument()->content().insertAfter(" Typed while the file was gone.");
    testutil::Ui().answer(vcl::mrNo);
    Power(TfrmPrjMgr::PBT_APMRESUMEAUTOMATIC);
    ASSERT_NE(open(), nullptr);

    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerFile(rescue);
    host.pane.form.reset();
    ASSERT_TRUE(QFileInfo::exists(rescue));
    auto stored = Reload(rescue);
    TZuDoc* one = stored->project->GetDraftsFolder()->FirstChild;
    stored->db.LoadDocFtsText(one);
    EXPECT_TRUE(one->FtsText.contains("Typed while the file was gone.")) << one->FtsText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, VanishedProjectFile,
                         ::testing::Values(VanishCase{"AtTheNextSave", false}, VanishCase{"AtResume", true}),
                         testutil::NameBy(&VanishCase::name));

TEST_F(PrjMgrForm, WorkingDocumentClosingClosesTheProjectSaved)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    SelectInTree(Find("One"));
    app.activeDocument()->content().insertAfter(" Written before Word closed.");
    vcl::PostMessage(&form(), vcl::WM_USER + 5);
    vcl::DrainPostedMessages();
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(host.log.contains("CloseWordDocument"));
    auto stored = Reload();
    TZuDoc* one = stored->project->Root->GetFirstVisibleChild()->GetFirstVisibleChild();
    EXPECT_TRUE(StoredContent(stored->project.get(), one).size() > 0);
    stored->db.LoadDocFtsText(one);
    EXPECT_TRUE(one->FtsText.contains("Written before Word closed.")) << one->FtsText.toStdString();
}

}  // namespace

namespace {

TEST_F(PrjMgrForm, ProjectFileOpenedAsADocumentIsClosedAndOpenedAsTheProject)
{
    // Word opened a project file as a document (here: a document saved under the project's name).
    const QString other = folder.file("Other.zuprj");
    word::DocumentPtr doc = app.documents().add();
    doc->saveAs(other, word::FormatXmlDocument);
    QFile::remove(other);
    ASSERT_TRUE(QFile::copy(file, other));
    form().DocumentOpen(doc.get());
    EXPECT_EQ(open(), nullptr);  // not while Word is still opening it
    vcl::DrainPostedMessages();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->FileName, other);
    word::DocumentPtr stillOpen;
    EXPECT_FALSE(TWordHelper::FindOpenDocument(app, other, stillOpen));
}

}  // namespace

namespace {

TEST_F(PrjMgrForm, WindowGoingWithItsProjectOpenKeepsTheTextAndLeavesNobodyShowingIt)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    ClickInTree(Find("One"));
    app.activeDocument()->content().insertAfter(" The storm broke.");
    host.pane.form.reset();
    EXPECT_EQ(tabs().Project(), nullptr);
    EXPECT_EQ(tabs().TabCount(), 0);
    OpenInNewWindow();
    ClickInTree(Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one. The storm broke.")) << WordText().toStdString();
}

}  // namespace

namespace {

TEST_F(PrjMgrForm, WhileARevisionIsWrittenNoProjectOpensAndNoSecondRevisionStarts)
{
    testutil::KeptHooks keptHooks;
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    form().DocsDb()->SetOptionStr("bak.target", folder.file("Novel.zip"));
    open()->SetModified(true);
    bool opened = true;
    ZuApp()->Hooks.EditBackupRemarks.Register([&](QString&, QString&) {
        testutil::Ui().reset();
        opened = form().OpenProject(file, false);
        EXPECT_TRUE(testutil::Ui().calls().empty());
        form().SaveRevision(true, "again");
        EXPECT_EQ(testutil::Ui().lastCall().text, "A backup process is already in progress!");
        return true;
    });
    form().SaveRevision(true, "first");
    EXPECT_FALSE(opened);
    EXPECT_NE(open(), nullptr);
    EXPECT_FALSE(open()->ModifiedFlag);  // the revision holds everything
    EXPECT_FALSE(form().BackupRunning());
}

}  // namespace

namespace {

TEST_F(PrjMgrForm, EmptyDocumentTemplateIsMadeAtOnceOnlyForTheOldestWordVersion)
{
    for (const QString& version : {QString("11.0"), QString("14.0")}) {
        app.setVersion(version);
        app.documents().add();
        ASSERT_TRUE(form().OpenProject(file, false)) << version.toStdString();
        const QString path = open()->GetEmptyDocTemplate();
        EXPECT_EQ(QFileInfo::exists(path), version == "11.0") << version.toStdString();
        vcl::DrainPostedMessages();
        EXPECT_TRUE(QFileInfo::exists(path)) << version.toStdString();
        ASSERT_TRUE(form().CloseProject());
    }
}

}  // namespace

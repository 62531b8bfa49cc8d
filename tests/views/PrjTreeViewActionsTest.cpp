/*
 * Tests the project tree view's commands: which actions show on a row's menu, what adding,
 * trashing, moving, converting, duplicating, exporting and setting a status do to the tree and the
 * stored project, plus Ctrl-click tabs, the compiled-output export button and the menu keys.
 * TreeActions installs a host whose tab strip records opened documents, and restores the host, the
 * view hooks and the view's clock after each test. Most tests go through Run, which makes a row
 * the menu's row, refreshes the actions, triggers one and settles. Any dialog a command raises is
 * answered ahead of time through Ui().
 */
#include "TreeWorld.h"

#include "common/FakeAddInHost.h"
#include "common/HostileInputs.h"
#include "common/KeptHooks.h"
#include "common/ScriptedEnv.h"
#include "host/PrjMgrFormIntf.h"
#include "host/PrjMgrPaneIntf.h"
#include "host/ZuTabStripIntf.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/FileNotices.h"
#include "views/ExportFormsU.h"
#include "views/PrjTreeViewHooksU.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

using testutil::TreeWorld;
using testutil::Ui;

// A tab strip that records which documents it was asked to open.
class RecordingTabs : public IZuTabStrip {
public:
    // Titles in the order OpenDocTab was asked for them; the Ctrl-click test expects exactly
    // {"B"}.
    QStringList opened;
    // Returns false for every document; OpenDocTab is the only override that records anything.
    bool ActivateDocTab(TZuDoc*) override { return false; }
    bool OpenDocTab(TZuDoc* Doc) override
    {
        opened << Doc->Title;
        return true;
    }
    void CommitCorkboardEdits() override {}
    int IndexOfTabWindow(const TfrmTabWindowBase*) override { return -1; }
    void SetTabCaption(int, const QString&) override {}
    void SetTabImage(int, int) override {}
};

// Hands out the recording strip as the active tabs form, so a test can read which documents the
// view asked to open.
class TabsHost : public testutil::FakeAddInHost {
public:
    RecordingTabs tabs;
    IZuTabStrip* ActiveTabsForm() override { return &tabs; }
};

class TreeActions : public TreeWorld {
public:
    TabsHost host;
    testutil::KeptHooks keptHooks;
    // The host is installed after the world is set up, so the view under test reaches the
    // recording tab strip.
    void SetUp() override
    {
        TreeWorld::SetUp();
        ZuApp()->SetAddInHost(&host);
    }
    void TearDown() override
    {
        TreeWorld::TearDown();
        ZuApp()->SetAddInHost(nullptr);
        // Default hooks drop every ConvertFile, GetSaveFilter or ShowFinishExportDlg a test
        // registered, so none of them reaches the next test.
        TreeViewHooks() = TZuTreeViewHooks();
        // Puts back the wall clock that the move tests replace with a counter they control.
        TfrmPrjTreeView::Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }
    // Names of the main actions that are both visible and enabled for Doc's row, in MainActionList
    // order, with the three-letter prefix cut off ("actTrashDoc" gives "TrashDoc"); the add-folder
    // submenu is reported separately as "(AddFolder)".
    QStringList VisibleFor(TZuDoc* doc)
    {
        view->SetContextNode(Row(doc));
        view->UpdateActions();
        QStringList names;
        for (QAction* action : view->MainActionList())
            if (action->isVisible() && action->isEnabled())
                names << action->objectName().mid(3);
        if (view->mnuAddFolder->menuAction()->isVisible())
            names << "(AddFolder)";
        return names;
    }
    // Making the row the menu's row and refreshing the actions first matters because enabled state
    // is worked out per row; Settle then lets queued tree changes reach the view before the test
    // reads it.
    void Run(QAction* action, TZuDoc* target)
    {
        view->SetContextNode(Row(target));
        view->UpdateActions();  // as the application does whenever it falls idle
        action->trigger();
        Settle();
    }
};

TEST_F(TreeActions, MenusShowOnlyWhatApplies)
{
    TZuDoc* scene = AddStored(Drafts(), "Scene");
    TZuDoc* trashed = AddStored(Drafts(), "Trashed");
    // Trashed before Show(), so the view first meets the document already inside the Trash.
    op.MoveDocToTrash(nullptr, project.get(), &db, trashed);
    TZuDoc* folder = AddStored(project->Root->FindChildByType(dtResearch, false), "Folder", true);
    Show();
    struct Case {
        TZuDoc* doc;
        QStringList visible;
    };
    const Case cases[] = {
        {Drafts(),
         {"AddChild", "AddSiblingFolder", "AddSubFolder", "EditTitle", "DocumentProperties", "CompileBranch",
          "ExportBranch", "Copy", "Cut", "OpenInNewMultiColOutlinerTab", "OpenInNewCorkBoardTab", "MoveDown",
          "(AddFolder)"}},
        {scene,
         {"AddSibling", "AddChild", "AddSiblingFolder", "AddSubFolder", "ConvertToFolder", "EditTitle",
          "DocumentProperties", "ExportSingleDoc", "TrashDoc", "Copy", "Cut", "OpenInNewTab",
          "OpenInNewMultiColOutlinerTab", "OpenInNewCorkBoardTab", "(AddFolder)"}},
        {folder,
         {"AddSibling", "AddChild", "AddSiblingFolder", "AddSubFolder", "ConvertToNativeDoc", "EditTitle",
          "DocumentProperties", "TrashDoc", "Copy", "Cut", "OpenInNewTab", "OpenInNewMultiColOutlinerTab",
          "OpenInNewCorkBoardTab", "MoveLeft", "(AddFolder)"}},  // a folder may go to the top level
        {trashed,
         {"AddSiblingFolder", "AddSubFolder", "ConvertToFolder", "DocumentProperties", "ExportSingleDoc", "EmptyTrash",
          "Copy", "Cut", "OpenInNewTab", "OpenInNewMultiColOutlinerTab", "OpenInNewCorkBoardTab"}},
    };
    // Lists are compared whole and in order, so an extra, missing or reordered action fails with
    // the row's title.
    for (const Case& c : cases)
        EXPECT_EQ(VisibleFor(c.doc), c.visible) << c.doc->Title.toStdString();
    EXPECT_TRUE(view->actPaste->isVisible());  // Paste always shows, enabled or not
}

TEST_F(TreeActions, AFolderBesideATopLevelFolderOpensForItsTitle)
{
    Show();
    Run(view->actAddSiblingFolder, Drafts());
    EXPECT_TRUE(tree().IsEditing());
    TZuDoc* added = Drafts()->NextSibling;
    ASSERT_TRUE(added->IsUserFolder());
    EXPECT_EQ(project->CurrentDoc, added);
    EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Row(added));
}

// Each trash picks the next current document from what is left: trashing B leaves A,C and makes C
// current; trashing C leaves A, which becomes current; trashing A leaves Drafts empty, so the
// Drafts folder itself becomes current.
TEST_F(TreeActions, TrashingTheCurrentDocumentMakesItsNeighbourCurrent)
{
    TZuDoc* a = AddStored(Drafts(), "A");
    TZuDoc* b = AddStored(Drafts(), "B");
    TZuDoc* c = AddStored(Drafts(), "C");
    struct Case {
        TZuDoc* trashed;
        TZuDoc* next;
    };
    const Case cases[] = {{b, c}, {c, a}, {a, Drafts()}};
    Show();
    for (const Case& step : cases) {
        op.SetCurrentDoc(nullptr, project.get(), step.trashed, ssPrjMgrTree, true, false);
        // An OK is queued before each trash so that a confirmation, if the command asks one, is
        // accepted.
        Ui().answer(vcl::mrOk);
        Run(view->actTrashDoc, step.trashed);
        EXPECT_EQ(project->CurrentDoc, step.next) << step.trashed->Title.toStdString();
        EXPECT_EQ(model().NodeData(tree().currentIndex()).Doc, step.next);
        EXPECT_TRUE(step.trashed->IsInTrash());
    }
    EXPECT_EQ(resets->count(), 0);  // the rows moved; the tree was not read afresh
    // The Trash keeps the documents in the order they were trashed.
    EXPECT_EQ(Outline(), "Drafts Folder|Research Folder|Notes Folder|Trash[B,C,A]");
}

TEST_F(TreeActions, MovesReshapeTheTree)
{
    TZuDoc* part = AddStored(Drafts(), "Part", true);
    TZuDoc* a = AddStored(part, "A");
    TZuDoc* b = AddStored(part, "B");
    AddStored(part, "C");
    Show();
    qint64 now = 1000;
    TfrmPrjTreeView::Clock = [&now] { return now; };
    struct Case {
        QAction* action;
        TZuDoc* doc;
        QString outline;
    };
    // Traced from Part[A,B,C]: A down gives B,A,C; up restores it; B right goes under its previous
    // sibling A; B left returns after A; B left again leaves Part and takes C, the sibling after
    // it, as its child.
    const Case cases[] = {
        {view->actMoveDown, a, "Part[B,A,C]"},   {view->actMoveUp, a, "Part[A,B,C]"},
        {view->actMoveRight, b, "Part[A[B],C]"}, {view->actMoveLeft, b, "Part[A,B,C]"},
        {view->actMoveLeft, b, "Part[A],B[C]"},  // the siblings after it become its children
    };
    for (const Case& c : cases) {
        ++now;
        Run(c.action, c.doc);
        EXPECT_EQ(Outline(Row(Drafts())), c.outline);
        EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Row(c.doc));
        EXPECT_EQ(resets->count(), 0) << c.outline.toStdString();  // rows moved, nothing read afresh
    }
    EXPECT_TRUE(tree().isExpanded(Row(b)));  // the outdented document shows the siblings it took
    // The reloaded project shows the moves were stored, not only shown: Drafts now holds Part and
    // B.
    auto stored = Reload();
    QStringList order;
    for (TZuDoc* d = stored->project->GetDraftsFolder()->FirstChild; d; d = d->NextSibling)
        order << d->Title;
    EXPECT_EQ(order, QStringList({"Part", "B"}));
}

TEST_F(TreeActions, AHeldKeyMovesOncePerClockTick)
{
    TZuDoc* x = AddStored(Drafts(), "X");
    AddStored(Drafts(), "Y");
    AddStored(Drafts(), "Z");
    Show();
    qint64 now = 1000;
    TfrmPrjTreeView::Clock = [&now] { return now; };
    // Two moves within one tick count as one: X passes Y only once. After the tick is advanced,
    // the next move goes through.
    Run(view->actMoveDown, x);
    Run(view->actMoveDown, x);
    EXPECT_EQ(Outline(Row(Drafts())), "Y,X,Z");
    ++now;
    Run(view->actMoveDown, x);
    EXPECT_EQ(Outline(Row(Drafts())), "Y,Z,X");
}

TEST_F(TreeActions, ConvertingAskedFirstWhenTheDocumentHasText)
{
    TZuDoc* doc = AddStored(Drafts(), "Chapter");
    // Giving the document text is what makes the conversion ask first; the No answer must leave it
    // a document.
    doc->FtsText = "Some words";
    Show();
    Ui().answer(vcl::mrNo);
    Run(view->actConvertToFolder, doc);
    EXPECT_TRUE(doc->IsDocument());
    Ui().answer(vcl::mrYes);
    Run(view->actConvertToFolder, doc);
    EXPECT_TRUE(doc->IsUserFolder());
    Run(view->actConvertToNativeDoc, doc);
    EXPECT_TRUE(doc->IsDocument());
}

TEST_F(TreeActions, ADuplicateAppearsAfterItsOriginal)
{
    TZuDoc* doc = AddStored(Drafts(), "Chapter");
    AddStored(Drafts(), "Next");
    Show();
    // Inserted after the original, so Next follows the copy.
    ASSERT_TRUE(op.DuplicateDoc(nullptr, project.get(), " (copy)", doc, Drafts(), doc));
    EXPECT_EQ(Outline(Row(Drafts())), "Chapter,Chapter (copy),Next");
}

TEST_F(TreeActions, CtrlClickOpensATabWithoutSelecting)
{
    TZuDoc* a = AddStored(Drafts(), "A");
    TZuDoc* b = AddStored(Drafts(), "B");
    Show();
    tree().expandAll();
    tree().setCurrentIndex(Row(a));
    Settle();
    // The middle of B's row, clicked with Ctrl: B gets a tab while A stays current.
    const QPoint at = tree().visualRect(Row(b)).center();
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    Settle();
    EXPECT_EQ(host.tabs.opened, QStringList{"B"});
    EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Row(a));
}

// A right-click leaves the selection where it was: the row under the mouse is framed as the menu's
// row, and what the menu offers and does is for that row.
TEST_F(TreeActions, ARightClickedRowIsTheOneTheMenuActsOn)
{
    TZuDoc* a = AddStored(Drafts(), "A");
    TZuDoc* research = project->Root->FindChildByType(dtResearch, false);
    TZuDoc* notes = project->Root->FindChildByType(dtNotes, false);
    TZuDoc* trash = project->Root->FindChildByType(dtTrash, false);
    Show();
    tree().expandAll();
    struct Case {
        TZuDoc* clicked;
        QAction* TfrmPrjTreeView::*chosen;
        std::function<bool()> done;
        QString question;  // asked before the command runs; empty: none
    };
    // Moving Notes up puts it before Research and asks nothing; trashing Research first asks the
    // sDelResearchFolder question.
    const Case cases[] = {
        {notes, &TfrmPrjTreeView::actMoveUp, [&] { return notes->NextSibling == research; }, ""},
        {research, &TfrmPrjTreeView::actTrashDoc, [&] { return research->IsInTrash(); },
         GetLangStr("sDelResearchFolder")},
    };
    for (const Case& c : cases) {
        tree().setCurrentIndex(Row(a));
        Settle();
        Ui().reset();
        QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, tree().visualRect(Row(c.clicked)).center());
        ASSERT_TRUE(view->pmTree->isVisible()) << c.clicked->Title.toStdString();
        EXPECT_EQ(view->ContextNode(), Row(c.clicked));
        EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Row(a)) << "the selection stays";
        QAction* chosen = view.get()->*c.chosen;
        ASSERT_TRUE(chosen->isVisible());
        if (!c.question.isEmpty())
            Ui().answer(vcl::mrOk);
        // The item is clicked at its place in the open menu, as a mouse would, not triggered
        // directly.
        QTest::mouseClick(view->pmTree, Qt::LeftButton, {}, view->pmTree->actionGeometry(chosen).center());
        Settle();
        EXPECT_TRUE(c.done()) << c.clicked->Title.toStdString();
        EXPECT_FALSE(a->IsInTrash());
        EXPECT_EQ(Ui().calls().empty() ? QString() : Ui().calls().front().text, c.question);
    }

    // The Trash offers to be emptied, not to be trashed.
    QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, tree().visualRect(Row(trash)).center());
    ASSERT_TRUE(view->pmTree->isVisible());
    EXPECT_FALSE(view->actTrashDoc->isVisible());
    EXPECT_TRUE(view->actEmptyTrash->isVisible());
    view->pmTree->close();
}

TEST_F(TreeActions, ExportingAnEmptyDocumentSaysSo)
{
    TZuDoc* doc = AddStored(Drafts(), "Never written");
    Show();
    Run(view->actExportSingleDoc, doc);
    EXPECT_EQ(Ui().lastCall().text, "The document is empty!");
}

TEST_F(TreeActions, AnExportReplacesTheChosenFileOnlyWhenTheNewOneIsWritten)
{
    TZuDoc* doc = AddStored(Drafts(), "Chapter");
    // Giving the content file text and marking it extracted keeps the export from stopping at the
    // empty-document message seen in the test above.
    QFile content(doc->GetContentFileName());
    ASSERT_TRUE(content.open(QIODevice::WriteOnly));
    content.write("new text");
    content.close();
    doc->ContentExtracted = true;
    QString finished;
    TreeViewHooks().GetSaveFilter.Register([] { return QStringLiteral("Rich Text|*.rtf"); });
    TreeViewHooks().ShowFinishExportDlg.Register([&finished](const QString& file) { finished = file; });
    Show();
    struct Case {
        bool converts;
        QByteArray result;
    };
    // With a converter that fails, the chosen file keeps the writer's text, no finish dialog is
    // shown and "Failed to export!" is reported; with one that works, the file holds "converted"
    // and the finish dialog gets the chosen path.
    for (const Case& c : {Case{false, "what the writer had"}, Case{true, "converted"}}) {
        // The target is written again each round, so the first round's outcome cannot carry into
        // the second.
        const QString target = folder.write("Chapter.rtf", "what the writer had");
        TreeViewHooks().ConvertFile.Register([&c](const QString&, const QString& to) {
            if (!c.converts)
                return false;
            QFile out(to);
            return out.open(QIODevice::WriteOnly) && out.write("converted") > 0;
        });
        Ui().answerFile(target);
        Run(view->actExportSingleDoc, doc);
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), c.result);
        EXPECT_EQ(finished, c.converts ? target : QString());
        if (!c.converts) {
            EXPECT_EQ(Ui().lastCall().text, "Failed to export!");
        }
        // In both cases, no hidden file whose name starts with ".Chapter" is left in the folder.
        EXPECT_TRUE(QDir(folder.path()).entryList({".Chapter*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

// What the converted file could not carry is told once the file is in place, naming the file the
// writer chose, not the one written beside it; a failed conversion tells nothing.
TEST_F(TreeActions, AnExportTellsWhatItsFileCouldNotCarryNamingTheChosenFile)
{
    TZuDoc* doc = AddStored(Drafts(), "Chapter");
    QFile content(doc->GetContentFileName());
    ASSERT_TRUE(content.open(QIODevice::WriteOnly));
    content.write("text");
    content.close();
    doc->ContentExtracted = true;
    TreeViewHooks().GetSaveFilter.Register([] { return QStringLiteral("Rich Text|*.rtf"); });
    TreeViewHooks().ShowFinishExportDlg.Register([](const QString&) {});
    const QString note = QStringLiteral("2 equations were saved as their text.");
    Show();
    for (const bool converts : {true, false}) {
        // The notice is told for the path being written before the converter succeeds or fails, so
        // the failing round checks that a failed conversion reports nothing.
        TreeViewHooks().ConvertFile.Register([&](const QString&, const QString& to) {
            word::FileNotice notice;
            notice.repairNotes.append(note);
            word::FileNoticeHold::Tell(notice, to);
            QFile out(to);
            return converts && out.open(QIODevice::WriteOnly) && out.write("converted") > 0;
        });
        const QString target = folder.file("Chapter.rtf");
        Ui().reset();
        Ui().answerFile(target);
        Run(view->actExportSingleDoc, doc);
        QStringList told;
        for (const vcl::UiCall& call : Ui().calls())
            if (call.text.contains(note))
                told.append(call.text);
        // Expected exactly once when the conversion works, and never when it fails.
        ASSERT_EQ(told.size(), converts ? 1 : 0) << told.join("\n---\n").toStdString();
        if (converts) {
            // The message ends with the chosen path in parentheses, e.g. "(…/Chapter.rtf)".
            EXPECT_TRUE(told.first().endsWith(QStringLiteral("(%1)").arg(target))) << told.first().toStdString();
        }
    }
}

// With the dialog the add-in installs, a written file ends in "Export/Save Finished", never in an error;
// also for a document an older project stored as ".doc" that holds the word processor's format, which
// is proposed and written as the ".docx" it is.
TEST_F(TreeActions, AWrittenExportEndsInTheFinishDialog)
{
    TreeViewHooks().GetSaveFilter.Register([] { return QStringLiteral("Documents|*.docx"); });
    // Installs the add-in's own export forms, so the finish dialog reached is the real one and not
    // a test hook.
    RegisterExportForms();
    for (const char* stored : {".docx", ".doc"}) {
        TZuDoc* doc = AddStored(Drafts(), QString("Chapter") + stored);
        doc->Ext = stored;
        QFile content(doc->GetContentFileName());
        ASSERT_TRUE(content.open(QIODevice::WriteOnly));
        // Both rounds store a .docx body, so the ".doc" document really holds the word processor's
        // newer format.
        content.write(testutil::hostile::DocxBody("<w:p><w:r><w:t>text</w:t></w:r></w:p>"));
        content.close();
        doc->ContentExtracted = true;
        Show();
        Ui().reset();
        const QString target = folder.file(doc->Title + ".docx");
        Ui().answerFile(target);
        // Every form shown, the finish dialog included, is closed by rejecting it.
        Ui().answerForm([](QDialog& form) {
            form.reject();
            return form.result();
        });
        Run(view->actExportSingleDoc, doc);
        const auto dialog = std::find_if(Ui().calls().begin(), Ui().calls().end(),
                                         [](const vcl::UiCall& call) { return call.kind == vcl::UiCall::SaveFile; });
        ASSERT_NE(dialog, Ui().calls().end());
        // The proposed file name ends in ".docx" even for the document stored as ".doc".
        EXPECT_TRUE(dialog->text.endsWith(doc->Title + ".docx")) << vcl::Describe(*dialog).toStdString();
        EXPECT_TRUE(QFile::exists(target)) << stored;
        EXPECT_EQ(Ui().lastCall().kind, vcl::UiCall::Modal) << stored;
        EXPECT_EQ(Ui().lastCall().text, "frmFinishExportDlg") << stored;
        // Any message box at all, not only an error, fails the round.
        for (const vcl::UiCall& call : Ui().calls())
            EXPECT_NE(call.kind, vcl::UiCall::MessageBox) << vcl::Describe(call).toStdString();
    }
}

}  // namespace

namespace {

TEST_F(TreeActions, TheStatusMenuSetsTheTargetsStatus)
{
    // A no-op menu look, registered so building the status menu needs nothing more from the
    // application.
    ZuApp()->Hooks.ApplyMenuLook.Register([](QMenu*) {});
    TZuDoc* doc = AddStored(Drafts(), "Chapter");
    Show();
    view->SetContextNode(Row(doc));
    // Emitting aboutToShow has the view fill the status menu for the menu's row, as it would just
    // before opening it.
    emit view->pmStatus->aboutToShow();
    QAction* approved = nullptr;
    for (QAction* item : view->pmStatus->actions())
        if (item->data().isValid() && item->data().toInt() == 3)
            approved = item;
    ASSERT_TRUE(approved);
    approved->trigger();
    EXPECT_EQ(doc->Status, 3);
    // Reading the reloaded project shows the status was stored, not only set on the object in
    // memory.
    EXPECT_EQ(Reload()->project->Root->FindById(doc->DocId, true)->Status, 3);
}

}  // namespace

namespace {

// A project manager whose search box holds Search.
class SearchingForm : public IPrjMgrForm, public IPrjMgrPane {
public:
    // What GetSearchText reports; the export button test sets it per case.
    QString Search;
    bool OpenProject(const QString&, bool) override { return false; }
    bool NewProject(const QString&) override { return false; }
    IZuProjectObserver* GetObserver() override { return nullptr; }
    TZuProject* GetProject() override { return nullptr; }
    QString GetSearchText() override { return Search; }
    IPrjMgrForm* GetPrjMgrForm() override { return this; }
    bool IsActivePane() override { return true; }
    void AttachProject(TZuProject*) override {}
    void ShowPrjMgr() override {}
    void ShowWelcome(bool, bool) override {}
    void SetCaption(const QString&) override {}
};

class FormHost : public TabsHost {
public:
    SearchingForm form;
    IPrjMgrPane* GetPrjMgrPaneIntf() override { return &form; }
};

TEST_F(TreeActions, TheExportButtonShowsAtACompiledOutputWithContentWhileNothingIsSearched)
{
    FormHost formHost;
    ZuApp()->SetAddInHost(&formHost);
    TZuDoc* output = project->GetExportFolder();
    output->Visible = true;
    Show();
    tree().expandAll();
    struct Case {
        bool content;
        QString search;
        bool shown;
    };
    // Traced: no content gives no button; content with an empty search shows it; content while
    // "rain" is searched hides it again.
    const Case cases[] = {{false, "", false}, {true, "", true}, {true, "rain", false}};
    for (const Case& c : cases) {
        // The file is only written when a case has content; once written it stays for the cases
        // after it.
        QFile file(output->GetContentFileName());
        if (c.content) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("compiled");
            file.close();
        }
        formHost.form.Search = c.search;
        view->UpdateExportButton();
        EXPECT_EQ(view->btnExportCompiledOutput->isVisible(), c.shown) << c.content << c.search.toStdString();
    }
    // formHost is destroyed when the test ends, so the application is pointed back at the
    // fixture's host first.
    ZuApp()->SetAddInHost(&host);
}

// Trashing a document above the compiled output moves its row up: the button goes with it at once,
// not when the mouse next moves.
TEST_F(TreeActions, TheExportButtonFollowsTheCompiledOutputRowWhenADocumentAboveGoesToTheTrash)
{
    FormHost formHost;
    ZuApp()->SetAddInHost(&formHost);
    TZuDoc* output = project->GetExportFolder();
    output->Visible = true;
    QFile file(output->GetContentFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("compiled");
    file.close();
    // Drafts opens, so Scene's row lies above the compiled output and trashing it moves that row
    // up.
    Drafts()->Expanded = true;
    TZuDoc* scene = AddStored(Drafts(), "Scene");
    Show();
    view->UpdateExportButton();
    // The row's top mapped into the view's coordinates, the same frame as the button's y().
    const auto rowTop = [this, output] {
        return tree().viewport()->mapTo(view.get(), tree().visualRect(Row(output)).topLeft()).y();
    };
    const int before = rowTop();
    op.MoveDocToTrash(nullptr, project.get(), &db, scene);
    ASSERT_NE(rowTop(), before);
    EXPECT_TRUE(view->btnExportCompiledOutput->isVisible());
    // The button sits one pixel below the row's new top straight after the trash, with no mouse
    // move in between.
    EXPECT_EQ(view->btnExportCompiledOutput->y(), rowTop() + 1);
    ZuApp()->SetAddInHost(&host);
}

}  // namespace

namespace {

using TreeMenuKeys = TreeActions;

TEST_F(TreeMenuKeys, TheMenuKeyAndShiftF10OpenTheDocumentMenuAtTheFocusedRow)
{
    TZuDoc* scene = AddStored(Drafts(), "Scene");
    Drafts()->Expanded = true;
    Show();
    tree().setCurrentIndex(Row(scene));
    // A keyboard context-menu event sent to the focused widget, with no mouse position.
    const auto contextKey = [] {
        // What the platform makes of the keyboard's menu key.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(QApplication::focusWidget(), &request);
    };
    const std::function<void()> presses[] = {
        [this] { QTest::keyClick(&tree(), Qt::Key_Menu); },
        [this] { QTest::keyClick(&tree(), Qt::Key_F10, Qt::ShiftModifier); },
        contextKey,
    };
    for (const auto& press : presses) {
        QApplication::setActiveWindow(view.get());  // the closed menu leaves no active window offscreen
        tree().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &tree());
        press();
        // Each way of asking must open the tree's menu; closing it and settling gives the next
        // press the same start.
        ASSERT_TRUE(view->pmTree->isVisible());
        view->pmTree->close();
        Settle();
    }
}

}  // namespace

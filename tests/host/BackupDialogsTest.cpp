// The backup dialogs as the user meets them: naming a revision, the backup options, the revert
// confirmation, and the revision list from which a project is reverted, with and without a copy first.
#include "WordWorld.h"
#include "host/HoverLinkU.h"
#include "views/KestrovaFormHooksU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "views/BackupOptionsForm.h"
#include "views/BackupOptionsFrame.h"
#include "views/BackupRemarksForm.h"
#include "views/ConfirmRestorePrjForm.h"
#include "views/RevListForm.h"
#include "views/ZuStringTreeU.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testutil::Ui;

// Answers the next modal form by acting on it; its result is whether it was accepted.
void AnswerForm(std::function<void(QDialog&)> Act)
{
    // The callback runs while the form is shown modally, and its return value becomes the modal
    // result the code under test sees: mrOk when the dialog ended Accepted, otherwise mrCancel. A
    // dialog that Act leaves open therefore counts as cancelled.
    Ui().answerForm([Act](QDialog& dialog) {
        Act(dialog);
        return dialog.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
    });
}

// The child is found by object name. A missing child fails the test through EXPECT, naming the
// child, but the test keeps running and null is returned.
template <typename T>
T* Child(QDialog& Dialog, const char* Name)
{
    T* child = Dialog.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

void Click(QDialog& Dialog, const char* Button) { Child<QPushButton>(Dialog, Button)->click(); }

// Every stored document row of a project file (contents included), for comparing two states.
QStringList DocRows(const QString& File)
{
    // The file is opened read-only, so reading a state cannot change the project file. Each cell
    // is taken as raw bytes and hex-encoded, so every column type compares byte for byte. Ordering
    // by DocId makes two files with the same rows give equal lists.
    sqlite3* db = nullptr;
    sqlite3_open_v2(File.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from Docs order by DocId", -1, &st, nullptr);
    QStringList rows;
    // If prepare failed, st stays null and the result is an empty list.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells << QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c))
                         .toHex();
        rows << cells.join(u'|');
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

QString LastError()
{
    // The recorded UI calls are walked from newest to oldest. The text of the most recent error
    // message box is returned, and an empty string when none was shown since the last reset.
    for (auto call = Ui().calls().rbegin(); call != Ui().calls().rend(); ++call)
        if (call->kind == vcl::UiCall::MessageBox && call->icon == vcl::MsgIcon::Error)
            return call->text;
    return {};
}

TEST(BackupRemarks, ANameMustBeEmptyOrAValidFolderName)
{
    // Each case gives the typed name, whether OK is accepted, and the name held afterwards. "ab"
    // and "a/bc" are refused and leave "proposal" in place. An empty name is allowed, and
    // surrounding spaces are trimmed, so "  Outline done " is stored as "Outline done".
    const struct {
        QString typed;
        bool accepted;
        QString stored;
    } cases[] = {{"ab", false, "proposal"},
                 {"a/bc", false, "proposal"},
                 {"", true, ""},
                 {"  Outline done ", true, "Outline done"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clears the recorded calls so that LastError sees only this case's error box.
        Ui().reset();
        QString name = "proposal";
        QString remarks = "first line\nsecond line";
        AnswerForm([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Backup Name and Remarks");
            EXPECT_EQ(Child<QLineEdit>(dialog, "edtName")->text(), "proposal");
            Child<QLineEdit>(dialog, "edtName")->setText(c.typed);
            Click(dialog, "btnOK");
        });
        // The remarks must come back unchanged whether the name is accepted or refused.
        EXPECT_EQ(EditBackupRemarks(name, remarks), c.accepted);
        EXPECT_EQ(name, c.stored);
        EXPECT_EQ(remarks, "first line\nsecond line");
        // A refusal shows an error that lists the characters a folder name may not contain.
        EXPECT_EQ(LastError(), c.accepted ? QString() : GetLangStrFmt("sInvalidRevName", {"\\/*?<>:|\""}));
    }
}

TEST(ConfirmRestore, WithoutACopyFirstTheRevertIsAskedAgain)
{
    bool makeBackupFirst = true;
    // With the copy box cleared, OK raises a second question. Answering Cancel keeps the dialog
    // open; answering OK to it closes the dialog accepted.
    Ui().answerForm([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Revert Project");
        EXPECT_EQ(Child<TZuHoverLink>(dialog, "lblWarning")->text(),
                  "You are going to revert current project to revision 5");
        Child<QCheckBox>(dialog, "chkMakeABakFirst")->setChecked(false);
        Ui().answerCancel();
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open
        Ui().answer(vcl::mrOk);
        Click(dialog, "btnOK");
        return dialog.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
    });
    // The cleared checkbox is written back to makeBackupFirst.
    EXPECT_TRUE(ConfirmRestoreProject(5, makeBackupFirst));
    EXPECT_FALSE(makeBackupFirst);
    // The last UI call is the revert question raised by OK without a copy.
    EXPECT_EQ(Ui().lastCall().text, GetLangStr("sRevertPrj"));

    Ui().answerForm([](QDialog& dialog) {
        Click(dialog, "btnCancel");
        return int(vcl::mrCancel);
    });
    // Although false is passed in, true comes back. This is the box's state when the dialog
    // closed, and it is written back even on Cancel.
    EXPECT_FALSE(ConfirmRestoreProject(5, makeBackupFirst));
    EXPECT_TRUE(makeBackupFirst);  // the box as the dialog closed
}

TEST(RevList, EscapeInTheSearchBoxClearsATypedTextAndOtherwiseClosesTheList)
{
    TZuRevList revisions;
    revisions.Add({1, "Draft", "first pass", 0});
    // The first Escape only clears "pass". The second, with the search box empty, closes the list,
    // which the helper then reports as mrCancel.
    AnswerForm([](QDialog& dialog) {
        dialog.show();
        auto* search = Child<QLineEdit>(dialog, "edtSearch");
        QTest::keyClicks(search, "pass");
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_TRUE(search->text().isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(search, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // No revision was chosen, so ShowRevisions answers false.
    EXPECT_FALSE(GetRevListForm()->ShowRevisions(nullptr, revisions));
}

// An open project "Saga" in a folder whose name holds ".zip", with the document Drafts/First.
class BackupDialogs : public testutil::WordWorld {
protected:
    TZuProject* project = nullptr;
    QString target;

    void SetUp() override
    {
        WordWorld::SetUp();
        // The folder name holds ".zip", which checks that the proposed target replaces only the
        // project file's own extension.
        QDir().mkpath(folder.file("old.zip.d"));
        project = OpenNewProject("old.zip.d/Saga.zuprj");
        ASSERT_NE(project, nullptr);
        target = folder.file("old.zip.d/Saga - backup.zip");
        TZuDoc* first = ZuApp()->ProjectOperator()->NewDoc(project, project->GetDraftsFolder(), nullptr, false);
        first->Title = "First";
        // The document is saved so that the project file already holds it before any backup.
        ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, project, first, nullptr, false));
        // The calls made during setup are cleared afterwards, so tests see only their own dialogs.
        RegisterKestrovaFormHooks();
        Ui().reset();
    }
    // The only document created is "First", so it is the first child of Drafts.
    static TZuDoc* FirstDraft(TZuProject* p) { return p->GetDraftsFolder()->FirstChild; }
    void Retitle(const QString& Title)
    {
        ZuApp()->ProjectOperator()->SetDocTitle(nullptr, project, FirstDraft(project), Title);
    }
    // The project file of revision RevNo, restored beside the project.
    QString RevisionFile(int RevNo)
    {
        // Each revision is restored once into the test folder. Later calls reuse that file, so a
        // revision asked for twice is compared against the same copy.
        const QString copy = folder.file(QStringLiteral("rev%1.zuprj").arg(RevNo));
        if (!QFileInfo::exists(copy)) {
            EXPECT_TRUE(TZuZipBakMgr(target).Restore(RevNo, copy));
        }
        return copy;
    }
    // The title of the first draft in the project file of revision RevNo.
    QString StoredTitle(int RevNo)
    {
        // The restored file is opened in its own database and loaded as a separate project object,
        // so the open project is untouched. The database is closed before returning.
        const QString copy = RevisionFile(RevNo);
        TDocsDb db;
        EXPECT_TRUE(db.Open(copy, false));
        TZuProject stored(copy, &db);
        EXPECT_TRUE(ZuApp()->ProjectOperator()->LoadProject(nullptr, &stored));
        const QString title = FirstDraft(&stored)->Title;
        db.Close();
        return title;
    }
};

TEST_F(BackupDialogs, TheOptionsProposeATargetBesideTheProjectAndStoreBothChoices)
{
    AnswerForm([&](QDialog& dialog) {
        // The modal form is a TfrmBackupOptions, and the cast reaches its options frame.
        auto* frame = static_cast<TfrmBackupOptions&>(dialog).fraBackupOptions();
        // Only the file's own extension is replaced, not the ".zip" of its folder.
        EXPECT_EQ(frame->Target(), target);
        EXPECT_TRUE(frame->chkAutoBackup()->isChecked());  // never chosen: proposed
        // "ab" is not a valid path, so OK leaves the dialog open and shows an error listing the
        // characters a path may not contain.
        frame->edtTarget()->setText("ab");
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(LastError(), GetLangStrFmt("sInvalidFilePath", {QLatin1String(kInvalidFilePathChars)}));

        // The dialog is shown and activated so that focus and the Tab key reach the edit.
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        frame->edtTarget()->setText(folder.file("Archive"));
        frame->edtTarget()->setFocus();
        // Leaving the edit completes a target that has no extension: "Archive" becomes
        // "Archive.zip".
        QTest::keyClick(frame->edtTarget(), Qt::Key_Tab);  // leaving the edit
        EXPECT_EQ(frame->Target(), folder.file("Archive.zip"));
        Click(dialog, "btnOK");
    });
    QString chosen;
    // Both choices are stored in the project database. OptionExists shows the auto flag was
    // written, not read from its default.
    ASSERT_TRUE(ShowBackupOptions(project, chosen));
    EXPECT_EQ(chosen, folder.file("Archive.zip"));
    EXPECT_EQ(project->Db->GetOptionStr("bak.target"), chosen);
    EXPECT_TRUE(project->Db->OptionExists("bak.auto"));
    EXPECT_TRUE(project->Db->GetOptionBool("bak.auto", false));

    AnswerForm([](QDialog& dialog) {
        auto* frame = static_cast<TfrmBackupOptions&>(dialog).fraBackupOptions();
        frame->chkAutoBackup()->setChecked(false);
        Click(dialog, "btnCancel");
    });
    // Cancel returns false, and the stored flag stays true despite the cleared box.
    EXPECT_FALSE(ShowBackupOptions(project, chosen));
    EXPECT_TRUE(project->Db->GetOptionBool("bak.auto", false));  // nothing stored on Cancel
}

// A target that a backup would refuse is said so as soon as it is chosen, with a free name offered
// instead; kept all the same, OK asks again and stores nothing. The empty file is left as it is.
TEST_F(BackupDialogs, AnEmptyFileChosenAsTargetIsSaidAtOnceAndAnotherNameOffered)
{
    // A zero-byte file that is to be chosen as the target.
    const QString empty = folder.write("Empty.zip", QByteArray());
    const QString other = folder.file("Empty (2).zip");
    const auto question = [] { return Ui().lastCall().text; };
    AnswerForm([&](QDialog& dialog) {
        auto* frame = static_cast<TfrmBackupOptions&>(dialog).fraBackupOptions();
        // The browse dialog is answered with the empty file, and No declines the offered name, so
        // the frame keeps the empty file as target.
        Ui().answerFile(empty);
        Ui().answer(vcl::mrNo);
        Child<QToolButton>(dialog, "btnBrowseTarget")->click();
        EXPECT_TRUE(question().contains("It is an empty file, not a backup archive; it is left as it is."))
            << question().toStdString();
        EXPECT_TRUE(question().contains("Use [" + other + "] instead?")) << question().toStdString();
        EXPECT_EQ(frame->Target(), empty);

        // With the empty file still chosen, OK asks the same question again. No keeps the dialog
        // open and stores nothing.
        Ui().answer(vcl::mrNo);
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(question().contains("It is an empty file")) << question().toStdString();

        // Yes takes the offered name, so the dialog closes accepted with "Empty (2).zip" as
        // target.
        Ui().answer(vcl::mrYes);
        Click(dialog, "btnOK");
    });
    QString chosen;
    ASSERT_TRUE(ShowBackupOptions(project, chosen));
    EXPECT_EQ(chosen, other);
    EXPECT_EQ(project->Db->GetOptionStr("bak.target"), other);
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    // No queued answer is left over, so each question was asked exactly as many times as answered.
    EXPECT_EQ(Ui().pendingAnswers(), 0);
}

TEST_F(BackupDialogs, ARevisionNamedBrowsedAndRevertedRestoresItsStateWithOrWithoutACopyFirst)
{
    // The first interactive backup asks for the target and the name.
    AnswerForm([](QDialog& dialog) { Click(dialog, "btnOK"); });
    // The two queued answers are used in order by the interactive first backup: the options form
    // keeps its proposed target, then the name form names revision 1 "Outline one". The later
    // backups ask nothing. Revisions 1 to 3 hold the titles First, Second and Third, while the
    // open project holds Fourth.
    AnswerForm([](QDialog& dialog) {
        Child<QLineEdit>(dialog, "edtName")->setText("Outline one");
        Click(dialog, "btnOK");
    });
    ASSERT_TRUE(ZuApp()->BackupProject(project, true, "one"));
    Retitle("Second");
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, "two"));
    Retitle("Third");
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, "three"));
    Retitle("Fourth");

    // Browse: the newest first, the search narrows, Escape clears it; revert to 1 with a copy first.
    AnswerForm([&](QDialog& dialog) {
        dialog.show();
        auto* tree = Child<TZuStringTree>(dialog, "treeList");
        auto* search = Child<QLineEdit>(dialog, "edtSearch");
        const QAbstractItemModel* rows = tree->model();
        // There are three rows, newest first, so row 0 is revision 3 and row 2 is revision 1,
        // whose name is in column 1.
        ASSERT_EQ(rows->rowCount(), 3);
        EXPECT_EQ(rows->index(0, 0).data().toString(), "3");
        EXPECT_EQ(rows->index(2, 1).data().toString(), "Outline one");
        // "TWO" shows only revision 2's row, so the search ignores case.
        QTest::keyClicks(search, "TWO");
        // Posted messages are drained before the hidden rows are checked.
        vcl::DrainPostedMessages();
        EXPECT_EQ(QList<bool>({tree->isRowHidden(0, {}), tree->isRowHidden(1, {}), tree->isRowHidden(2, {})}),
                  QList<bool>({true, false, true}));
        QTest::keyClick(search, Qt::Key_Escape);
        vcl::DrainPostedMessages();
        EXPECT_TRUE(search->text().isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(tree->isRowHidden(0, {}));

        // The confirmation opened by the revert click is answered with OK while its copy box is
        // left as it opens, so a copy is made first.
        AnswerForm([](QDialog& confirm) { Click(confirm, "btnOK"); });
        // Column 4 of revision 1's row is the cell whose click reverts.
        const QModelIndex revert = rows->index(2, 4);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(revert).center());
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(ZuApp()->ShowRevisions(project));
    // The revert replaces the active project, so the pointer is fetched again.
    project = ZuApp()->ActiveProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(FirstDraft(project)->Title, "First");
    EXPECT_EQ(DocRows(RevisionFile(1)).size(), 6);                    // the default folders and "First"
    EXPECT_EQ(DocRows(project->FileName), DocRows(RevisionFile(1)));  // exactly the stored state
    std::unique_ptr<TZuRevList> revisions = TZuZipBakMgr(target).GetRevList();
    // The copy made first adds revision 4, the newest, at index 3, holding the unreverted title
    // "Fourth".
    ASSERT_EQ(revisions->Count(), 4);
    EXPECT_EQ(revisions->GetItem(3).Remarks, "Backup before reverting to rev. 1");
    EXPECT_EQ(StoredTitle(4), "Fourth");  // the copy holds the state before the revert

    // Without the copy: confirmed twice, and no revision is added.
    AnswerForm([&](QDialog& dialog) {
        dialog.show();
        auto* tree = Child<TZuStringTree>(dialog, "treeList");
        AnswerForm([](QDialog& confirm) {
            // The copy box is cleared, and the queued OK answers the second question that follows.
            Child<QCheckBox>(confirm, "chkMakeABakFirst")->setChecked(false);
            Ui().answer(vcl::mrOk);
            Click(confirm, "btnOK");
        });
        // There are now four revisions listed newest first (4, 3, 2, 1), so row 2 is revision 2.
        const QModelIndex revert = tree->model()->index(2, 4);  // revision 2
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(revert).center());
    });
    ASSERT_TRUE(ZuApp()->ShowRevisions(project));
    project = ZuApp()->ActiveProject();
    EXPECT_EQ(FirstDraft(project)->Title, "Second");
    EXPECT_EQ(DocRows(project->FileName), DocRows(RevisionFile(2)));
    // With no copy made, the count stays at 4.
    EXPECT_EQ(TZuZipBakMgr(target).GetRevList()->Count(), 4);
}

}  // namespace

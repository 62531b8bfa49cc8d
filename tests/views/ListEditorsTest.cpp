// The status, label and tag list editors as the user drives them: renames reach the project's lists,
// its documents (and through them the trees), the project file and its full-text index; a failed
// write is reported and renames nothing; tags are added and deleted.
#include "common/KeptHooks.h"
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "views/KestrovaFormHooksU.h"
#include "model/RecordingObserver.h"
#include "model/util/OstrelUtils.h"
#include "views/EditTagsForm.h"
#include "views/ZuStringTreeU.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testutil::Ui;

// Each test starts from a newly created stored project holding one document, "Scene", in Drafts,
// with status 1 and label 2. project, op, db and file come from the StoredProject base, and the
// observer records notices into log.
class ListEditors : public ::testing::Test, public testutil::StoredProject {
protected:
    testutil::KeptHooks keptHooks;
    QStringList log;
    // The observer is built with a reference to log, so log must be declared above it: members are
    // initialised in declaration order. Entries look like "Tree:AfterDocPropsChanged(Scene,N)",
    // and the tests search for exactly that form.
    testutil::RecordingObserver observer{"Tree", log};
    TZuDoc* doc = nullptr;

    void SetUp() override
    {
        // If creating the project fails, SetUp stops here rather than going on to use a null
        // project.
        ASSERT_NO_FATAL_FAILURE(CreateProject());
        doc = AddStored(Drafts(), "Scene");
        // Status row 1 and label row 2 are the rows the tests rename, so IndexText sees the new
        // names through this document.
        op.SetDocStatus(project.get(), doc, 1);
        op.SetDocLabel(project.get(), doc, 2);
        project->AddObserver(&observer);
        RegisterKestrovaFormHooks();
        // Ui and log are emptied after setup, so each test sees only the calls and notices its own
        // actions cause.
        Ui().reset();
        log.clear();
    }
    // The observer is removed in TearDown, which runs before the fixture's members, and with them
    // the observer, are destroyed.
    void TearDown() override { project->RemoveObserver(&observer); }

    // A column of the full-text index row of Doc, read through a connection of its own.
    QString IndexText(const char* Column)
    {
        // A second, read-only connection reads what reached the database file, not what the
        // project's own connection holds.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // Column is pasted into the SQL as it stands, so it must name a column of DocsFTS.
        const QByteArray sql = QByteArray("select ") + Column +
                               " from DocsFTS where rowid=" + QByteArray::number(doc->DocId);
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        QString text;
        // With no row, or with a failed prepare that leaves st null, the result is an empty
        // string.
        if (st && sqlite3_step(st) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return text;
    }
};

// Shows the dialog, edits the name of Row as the user does (a click, the text, Enter), then Escape.
int RenameRow(QDialog& Dialog, int Row, const QString& Typed)
{
    // QTest only delivers the clicks and keys once the dialog is shown and active.
    Dialog.show();
    Dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    auto* tree = Dialog.findChild<TZuStringTree*>("treeList");
    const QModelIndex row = tree->model()->index(Row, 0);
    // One click on the row opens the in-place editor, which IsEditing then reports.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    EXPECT_TRUE(tree->IsEditing());
    if (TZuStringTreeEditLink* link = tree->EditLink()) {
        // Selecting all first makes the typed text replace the old name instead of being inserted
        // into it.
        link->Edit->selectAll();
        QTest::keyClicks(link->Edit, Typed);
        // Return commits the edit and closes the editor.
        QTest::keyClick(link->Edit, Qt::Key_Return);
    }
    EXPECT_FALSE(tree->IsEditing());
    QTest::keyClick(tree, Qt::Key_Escape);  // "Close" is the cancel button: closes with OK
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // answerForm hands the returned value back as the dialog's modal result, so Accepted becomes
    // mrOk.
    return Dialog.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
}

TEST_F(ListEditors, AStatusRenameReachesTheListTheDocumentsTheFileAndTheIndex)
{
    const QString before = project->StatusList.GetItem(1)->Name;
    const struct {
        QString typed;
        QString name;
        bool changed;
    } cases[] = {{"   ", before, false}, {before, before, false}, {"Polished ", "Polished ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The version is read again for each case, so each case checks only its own increment.
        const int version = project->StatusListVersion;
        log.clear();
        Ui().answerForm([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Edit Status List");
            return RenameRow(dialog, 1, c.typed);
        });
        ZuApp()->EditStatusList(project.get());
        EXPECT_EQ(project->StatusList.GetItem(1)->Name, c.name);
        EXPECT_EQ(project->StatusListVersion, version + (c.changed ? 1 : 0));
        EXPECT_EQ(IndexText("Status"), c.name);
        EXPECT_EQ(log.contains(QStringLiteral("Tree:AfterDocPropsChanged(Scene,%1)").arg(int(chStatus))), c.changed)
            << log.join(' ').toStdString();
    }
    // Reload reads the project file afresh, so only the rename that was written is seen there.
    EXPECT_EQ(Reload()->project->StatusList.GetItem(1)->Name, "Polished ");
}

TEST_F(ListEditors, ALabelRenameThatCannotBeWrittenIsReportedAndKeepsTheOldName)
{
    const QString before = project->LabelList.GetItem(2)->Name;
    Ui().answerForm([](QDialog& dialog) { return RenameRow(dialog, 2, "Urgent"); });
    ZuApp()->EditLabelList(project.get());
    EXPECT_EQ(project->LabelList.GetItem(2)->Name, "Urgent");
    EXPECT_EQ(IndexText("Label"), "Urgent");

    // With the connection closed, the second rename cannot be written.
    db.Close();  // the next write fails
    Ui().answerForm([](QDialog& dialog) { return RenameRow(dialog, 2, "Lost"); });
    ZuApp()->EditLabelList(project.get());
    EXPECT_EQ(project->LabelList.GetItem(2)->Name, "Urgent");
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
    // The message only has to start with the formatted text; more may follow it.
    EXPECT_TRUE(Ui().lastCall().text.startsWith(GetLangStrFmt("sListRenameFailed", {"Urgent", "Lost"})));
    // This shows the first rename really changed the name and was not a no-op.
    EXPECT_NE(before, "Urgent");
}

class TagEditor : public ListEditors {
protected:
    TfrmEditTags* form = TfrmEditTags::GetInstance();

    // The scripted form shows the dialog, lets Act drive it, then accepts it. ManageTags must
    // return mrOk.
    void Run(std::function<void(TfrmEditTags&)> Act)
    {
        Ui().answerForm([Act](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            Act(static_cast<TfrmEditTags&>(dialog));
            dialog.accept();
            return int(vcl::mrOk);
        });
        EXPECT_EQ(ZuApp()->ManageTags(project.get()), vcl::mrOk);
    }
    static TZuStringTree* Tree(TfrmEditTags& f) { return f.findChild<TZuStringTree*>("treeList"); }
    static QLineEdit* NewTag(TfrmEditTags& f) { return f.findChild<QLineEdit*>("edtNewTag"); }
    // Each row becomes its name plus the text in Qt::UserRole + 1, giving entries such as
    // "Idea(1)" for a tag used by one document.
    static QStringList Rows(TfrmEditTags& f)
    {
        QStringList rows;
        const QAbstractItemModel* m = Tree(f)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString() + m->index(r, 0).data(Qt::UserRole + 1).toString();
        return rows;
    }
};

TEST_F(TagEditor, AddsOnlyNewNamesAndMarksTheTagATypedNameWouldRepeat)
{
    op.AddNewTagToDoc(project.get(), "Idea", doc);
    Run([](TfrmEditTags& f) {
        EXPECT_EQ(Rows(f), QStringList({"Idea(1)"}));
        QTest::keyClick(NewTag(f), Qt::Key_Return);  // nothing typed: nothing added
        // "iDEA" differs from "Idea" only in case. It counts as a repeat: Add is disabled and the
        // existing row turns red.
        QTest::keyClicks(NewTag(f), "iDEA");
        EXPECT_FALSE(f.findChild<QPushButton*>("btnAdd")->isEnabled());
        EXPECT_EQ(Tree(f)->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // Return on a repeated name adds nothing, as the later row list shows.
        QTest::keyClick(NewTag(f), Qt::Key_Return);
        NewTag(f)->clear();
        // " Plot " is trimmed and added as "Plot" with a usage count of 0, and the field is
        // cleared.
        QTest::keyClicks(NewTag(f), " Plot ");
        EXPECT_TRUE(f.findChild<QPushButton*>("btnAdd")->isEnabled());
        QTest::keyClick(NewTag(f), Qt::Key_Return);
        EXPECT_TRUE(NewTag(f)->text().isEmpty());
        EXPECT_EQ(Rows(f), QStringList({"Idea(1)", "Plot(0)"}));
    });
    EXPECT_TRUE(project->TagExists("Plot"));
    // Two tags in all shows that "iDEA" never became a tag.
    EXPECT_EQ(project->Tags.size(), 2);
}

TEST_F(TagEditor, RenamesReachTheDocumentsAndDeletionAsksWithTheUsageCount)
{
    TZuDoc* second = AddStored(Drafts(), "Second");
    TZuDoc* third = AddStored(Drafts(), "Third");
    op.AddNewTagToDoc(project.get(), "Draft", doc);
    for (TZuDoc* d : {second, third})
        op.AddDocTag(project.get(), d, doc->Tags.at(0).TagId);
    op.AddNewTagToDoc(project.get(), "Idea", doc);
    log.clear();
    Run([](TfrmEditTags& f) {
        TZuStringTree* tree = Tree(f);
        // Renamed to the other tag's name: accepted, both rows show it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(1, 0)).center());
        ASSERT_TRUE(tree->IsEditing());
        tree->EditLink()->Edit->selectAll();
        QTest::keyClicks(tree->EditLink()->Edit, " Draft ");
        QTest::keyClick(tree->EditLink()->Edit, Qt::Key_Return);
        EXPECT_EQ(Rows(f), QStringList({"Draft(3)", "Draft(1)"}));
    });
    EXPECT_EQ(doc->Tags.size(), 2);
    EXPECT_EQ(doc->Tags.at(1).TagName, "Draft");
    EXPECT_EQ(IndexText("Tag").count("Draft"), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Tree:AfterDocPropsChanged(Scene,%1)").arg(int(chTags))));

    // The second run starts from an empty Ui record, so calls().at(1) is the confirmation asked in
    // this run.
    Ui().reset();
    Run([](TfrmEditTags& f) {
        TZuStringTree* tree = Tree(f);
        // The answer is queued before the click because the confirmation is asked during the
        // click.
        Ui().answer(vcl::mrOk);
        // A click in column 1 of row 0 deletes the "Draft" used by three documents. The
        // confirmation names it with its count, 3, and the tag leaves second, third and doc.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 1)).center());
        EXPECT_EQ(Rows(f), QStringList({"Draft(1)"}));
    });
    EXPECT_EQ(Ui().calls().at(1).text, GetLangStrFmt("sConfirmDelTag", {"Draft", 3}));
    for (TZuDoc* d : {second, third})
        EXPECT_TRUE(d->Tags.isEmpty());
    EXPECT_EQ(doc->Tags.size(), 1);
}

}  // namespace

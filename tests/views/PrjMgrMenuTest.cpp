// The project manager's project menu and window: copying and compressing the project file, the
// "saved" alert, the caption, and the notes panel's state kept in the window-state file.
#include "PrjWindowWorld.h"

#include "host/ZuFlipPanel.h"
#include "platform/vcl/IniFile.h"
#include "views/ZuPopupMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMenu>

#include <sqlite3.h>

using namespace viewtest;

namespace {

class PrjMgrMenu : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
        testutil::Ui().reset();
    }
    // The command as the menu runs it.
    void Run(QAction* action)
    {
        form().UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        vcl::DrainPostedMessages();
    }
    // "Copy Project File To..." with Target chosen in the save dialog, and Confirm the answer when
    // the copy asks whether to overwrite.
    void CopyTo(const QString& target, int confirm = -1)
    {
        testutil::Ui().answerFile(target);
        if (confirm >= 0)
            testutil::Ui().answer(confirm);
        Run(form().actSavePrjCopy);
    }
    QStringList Texts(vcl::UiCall::Kind kind)
    {
        QStringList texts;
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.kind == kind)
                texts << call.text;
        return texts;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QStringList StoredTitles(const QString& path)
    {
        auto stored = Reload(path);
        QStringList titles;
        for (TZuDoc* doc = stored->project->GetDraftsFolder()->FirstChild; doc; doc = doc->NextSibling)
            titles << doc->Title;
        return titles;
    }
};

// Each menu item's second line is its hint; an item without one has no second line, never the
// localisation table's "missing" text.
TEST_F(PrjMgrMenu, ItemsWithoutAHintShowNoSecondLine)
{
    QMap<QString, QString> hints;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (!item->objectName().isEmpty())
                hints[item->objectName()] = item->statusTip();
            if (item->menu())
                walk(item->menu());
        }
    };
    walk(form().pmProject);
    walk(form().pmSearchBox);
    for (auto it = hints.cbegin(); it != hints.cend(); ++it)
        EXPECT_FALSE(it.value().contains("Can't find")) << it.key().toStdString();
    EXPECT_EQ(hints.value("actImportDocs"), "");
    EXPECT_EQ(hints.value("miSearchByTitle"), "");
    EXPECT_EQ(hints.value("actAddNewTab"), "Muti-column Outliner, Corkboard, etc");
    EXPECT_EQ(hints.value("miPrefixSearch"), "Example: 'bro*' matches all these: broad, brother and brochure");
}

TEST_F(PrjMgrMenu, CopyOntoTheProjectItselfIsRefusedUnderAnySpelling)
{
    QDir(folder.path()).mkdir("sub");
    const QByteArray before = Bytes(file);
    CopyTo(folder.path() + "/sub/../Novel.zuprj");
    EXPECT_EQ(Texts(vcl::UiCall::MessageBox), QStringList{"Target file can't be the current project file!"});
    EXPECT_TRUE(Texts(vcl::UiCall::Alert).isEmpty());
    EXPECT_EQ(Bytes(file), before);
}

TEST_F(PrjMgrMenu, CopyOntoAnExistingFileAsksAndOverwritesOnlyWhenTold)
{
    const QString target = folder.file("Old copy.zuprj");
    {
        TDocsDb older;
        ASSERT_TRUE(older.Open(target, true));  // a project without documents
        older.Close();
    }
    const QByteArray before = Bytes(target);
    CopyTo(target, vcl::mrCancel);
    EXPECT_EQ(Bytes(target), before);
    ASSERT_EQ(Texts(vcl::UiCall::MessageBox).size(), 1);
    EXPECT_TRUE(Texts(vcl::UiCall::MessageBox).last().endsWith("Target file name: [" + target + "]"));

    testutil::Ui().reset();
    CopyTo(target, vcl::mrOk);
    EXPECT_EQ(Texts(vcl::UiCall::Alert), QStringList{"Successfully copied project file to [" + target + "]"});
    EXPECT_EQ(StoredTitles(target), (QStringList{"One", "Two"}));
    EXPECT_EQ(open()->FileName, file);  // the window stays with its own file

    // A file that is no database cannot take the copy: that is told as the copy's failure.
    testutil::Ui().reset();
    const QString junk = folder.write("Junk.zuprj", QByteArray(4096, 'x'));
    CopyTo(junk, vcl::mrOk);
    ASSERT_EQ(Texts(vcl::UiCall::Alert).size(), 1);
    EXPECT_TRUE(Texts(vcl::UiCall::Alert).first().startsWith("Failed copying project file.\r\n"));
}

// A target another window or program holds is refused at once; one that SQLite keeps locked
// (a writer in the middle of a transaction) is given up after a few tries: neither hangs.
TEST_F(PrjMgrMenu, CopyOntoAProjectInUseIsRefusedAndNeverWaitsForEver)
{
    const QString other = folder.file("Other.zuprj");
    ASSERT_TRUE(QFile::copy(file, other));
    {
        TDocsDb elsewhere;
        ASSERT_TRUE(elsewhere.Open(other, false));
        CopyTo(other);
        EXPECT_EQ(Texts(vcl::UiCall::MessageBox),
                  QStringList{"Target file is open as a project. Close it first, or choose another name."});
        elsewhere.Close();
    }
    testutil::Ui().reset();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    CopyTo(other, vcl::mrOk);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_EQ(Texts(vcl::UiCall::Alert).size(), 1);
    EXPECT_TRUE(Texts(vcl::UiCall::Alert).first().startsWith("Failed copying project file.\r\n"));
}

TEST_F(PrjMgrMenu, CompressTellsHowMuchTheFileShrank)
{
    // Room left behind by a large value that is gone again.
    form().DocsDb()->SetOptionStr("bulk", QString(400000, u'x'));
    form().DocsDb()->SetOptionStr("bulk", "");
    const qint64 before = QFileInfo(file).size();
    Run(form().actCompressPrjFile);
    const qint64 after = QFileInfo(file).size();
    ASSERT_LT(after, before);
    const int percent = int((before - after) * 100 / before);
    EXPECT_EQ(Texts(vcl::UiCall::Alert), QStringList{QString("Project file size reduced %1 percent").arg(percent)});
}

TEST_F(PrjMgrMenu, SavedAlertFollowsOnlyASaveThatHappened)
{
    const QString saved = "\r\nproject has been saved to disk.";
    open()->SetModified(true);
    form().DocsDb()->SetFaultHook(
        [](const QString& sql) { return sql.startsWith("COMMIT") ? SQLITE_FULL : SQLITE_OK; });
    Run(form().actSaveProj);
    form().DocsDb()->SetFaultHook(nullptr);
    EXPECT_FALSE(Texts(vcl::UiCall::Alert).contains(saved)) << Texts(vcl::UiCall::Alert).join('|').toStdString();
    EXPECT_FALSE(testutil::Ui().calls().empty());  // the failure was told instead

    testutil::Ui().reset();
    open()->SetModified(true);
    Run(form().actSaveProj);
    EXPECT_TRUE(Texts(vcl::UiCall::Alert).contains(saved)) << Texts(vcl::UiCall::Alert).join('|').toStdString();
}

TEST_F(PrjMgrMenu, CaptionNamesTheProjectAndTheProjectManager)
{
    const QString title = open()->GetTitle();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(host.pane.caption, title + " | Project Manager");
    EXPECT_EQ(form().windowTitle(), title + " | Project Manager");
    ASSERT_TRUE(form().CloseProject());
    EXPECT_EQ(form().windowTitle(), ZuApp()->ProductTitle);
}

// The notes panel's state is kept only by a user who keeps a window-state file.
class PanelState : public PrjMgrMenu {
protected:
    const QString ini = ZuApp()->WinStateIniFile();
    void SetUp() override
    {
        QFile::remove(ini);
        PrjMgrMenu::SetUp();
    }
    void TearDown() override
    {
        PrjMgrMenu::TearDown();
        QFile::remove(ini);
        QDir().rmdir(ini);
    }
    // The form goes and a new one comes for the project, as when the window is closed and reopened.
    void NewWindow(bool expanded)
    {
        form().pnlPrjNotes->SetExpanded(expanded);
        ASSERT_TRUE(form().CloseProject());
        host.pane.form.reset();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
    }
};

TEST_F(PanelState, KeptOnlyInAWindowStateFileThatExists)
{
    NewWindow(true);
    EXPECT_FALSE(QFileInfo::exists(ini));  // none is made
    EXPECT_FALSE(form().pnlPrjNotes->Expanded());

    {
        QFile made(ini);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    NewWindow(true);
    EXPECT_TRUE(vcl::IniFile(ini).readBool("frmPrjMgr", "pnlPrjNotes.Expanded", false));
    EXPECT_TRUE(form().pnlPrjNotes->Expanded());
    NewWindow(false);
    EXPECT_FALSE(vcl::IniFile(ini).readBool("frmPrjMgr", "pnlPrjNotes.Expanded", true));
    EXPECT_FALSE(form().pnlPrjNotes->Expanded());
}

// A state file that cannot be written costs the state, never the program.
TEST_F(PanelState, AnUnwritableStateFileIsReportedWhenTheWindowGoes)
{
    ASSERT_TRUE(QDir().mkpath(ini));  // a folder where the file should be
    NewWindow(true);
    EXPECT_FALSE(testutil::Ui().calls().empty());
    EXPECT_TRUE(QFileInfo(ini).isDir());
}

}  // namespace

/*
 * Tests the shared application object reached through ZuApp(). It covers default file extensions
 * as they follow the connected add-in host's version, file-name recognition, the busy cursor,
 * alerts and balloons, stored dates read in a fixed locale, data folders and the user manual, the
 * question before trashing, the status and label menus, and opening projects into host windows.
 * ZuApp() is one object across all tests, so tests that connect a host with SetAddInHost
 * disconnect it again with nullptr before they end. Dialogs and shell requests are recorded by the
 * scripted Ui() and Shell(), and tests check the recorded calls instead of real windows.
 */
#include "host/ZuAppU.h"

#include "WordWorld.h"
#include "common/CaseNames.h"
#include "common/FakeAddInHost.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "model/DocTree.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/FileLock.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QToolTip>
#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using testutil::Shell;
using testutil::Ui;

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// equals any expected non-empty content.
QByteArray ReadFile(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- versions, extensions and names ---------------------------------------------------------------

struct ExtCase {
    const char* version;  // nullptr: no add-in host connected
    const char* doc;
    const char* templ;
};
// Each case gives a host version and the document and template extensions expected for it.
class WordExtensions : public ::testing::TestWithParam<ExtCase> {};

TEST_P(WordExtensions, FollowTheHostVersion)
{
    testutil::FakeAddInHost host;
    host.Version = GetParam().version ? GetParam().version : "";
    // A null version leaves no host connected, which is expected to give the older ".doc"/".dot"
    // pair, the same as the unparsable "x.y".
    ZuApp()->SetAddInHost(GetParam().version ? &host : nullptr);
    EXPECT_EQ(ZuApp()->DefaultDocExt(true), GetParam().doc);
    // Without the dot flag the extension is expected without its leading dot, for example ".docx"
    // becomes "docx".
    EXPECT_EQ(ZuApp()->DefaultDocExt(false), QString(GetParam().doc).mid(1));
    EXPECT_EQ(ZuApp()->DefaultTemplateExt(true), GetParam().templ);
    // Upper-casing the extension, for example to ".DOCX", checks that IsDefaultDocExt ignores
    // case.
    EXPECT_TRUE(ZuApp()->IsDefaultDocExt(QString(GetParam().doc).toUpper()));
    // The dot in the folder part "/a.b/" is expected not to change the answer, which only depends
    // on how the file name ends.
    EXPECT_TRUE(ZuApp()->IsWordDocFile(QString("/a.b/Chapter") + GetParam().doc));
    // Disconnects before the local host is destroyed, so the shared app object keeps no pointer to
    // it for the next case.
    ZuApp()->SetAddInHost(nullptr);
}

// Versions 9.0 and 11.0, a non-numeric version and no host expect ".doc"/".dot"; 12.0, 14.0 and
// 16.0 expect ".docx"/".dotx". Cases are named by their version text.
INSTANTIATE_TEST_SUITE_P(All, WordExtensions,
                         ::testing::Values(ExtCase{"9.0", ".doc", ".dot"}, ExtCase{"11.0", ".doc", ".dot"},
                                           ExtCase{"12.0", ".docx", ".dotx"}, ExtCase{"14.0", ".docx", ".dotx"},
                                           ExtCase{"16.0", ".docx", ".dotx"}, ExtCase{"x.y", ".doc", ".dot"},
                                           ExtCase{nullptr, ".doc", ".dot"}),
                         testutil::NameBy(&ExtCase::version));

struct NameCase {
    const char* name;
    bool project;
    const char* ensured;
    bool wordDoc;  // with the default host: ".docx"
    bool text;
};
class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, AreRecognisedByTheirExtension)
{
    testutil::FakeAddInHost host;
    ZuApp()->SetAddInHost(&host);
    const NameCase& c = GetParam();
    EXPECT_EQ(ZuApp()->IsProjectFile(c.name), c.project);
    // EnsureProjectExt appends ".zuprj" whenever IsProjectFile is false, so "Saga.ZUPRJ" becomes
    // "Saga.ZUPRJ.zuprj".
    EXPECT_EQ(ZuApp()->EnsureProjectExt(c.name), c.ensured);
    EXPECT_EQ(ZuApp()->IsWordDocFile(c.name), c.wordDoc);
    EXPECT_EQ(ZuApp()->IsTextFile(c.name), c.text);
    ZuApp()->SetAddInHost(nullptr);
}

// The project extension must match in lower case, while ".DOCX" and ".TXT" match in any case; a
// bare ".docx" with no name before it is not a Word document.
INSTANTIATE_TEST_SUITE_P(All, FileNames,
                         ::testing::Values(NameCase{"/p/Saga.zuprj", true, "/p/Saga.zuprj", false, false},
                                           NameCase{"/p/Saga.ZUPRJ", false, "/p/Saga.ZUPRJ.zuprj", false, false},
                                           NameCase{"Saga", false, "Saga.zuprj", false, false},
                                           NameCase{"Draft.DOCX", false, "Draft.DOCX.zuprj", true, false},
                                           NameCase{".docx", false, ".docx.zuprj", false, false},
                                           NameCase{"notes.TXT", false, "notes.TXT.zuprj", false, true}),
                         testutil::NameBy(&NameCase::name));

// --- user-interface services ----------------------------------------------------------------------

TEST(AppServices, BusyCursorDoesNotNest)
{
    // Two BeginBusy calls followed by a single EndBusy must clear the override cursor, so busy
    // calls do not nest the way stacked Qt override cursors do.
    ZuApp()->BeginBusy();
    ZuApp()->BeginBusy();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ZuApp()->EndBusy();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The guard sets the wait cursor for its scope, and leaving the scope removes it.
        TZuBusyCursor busy;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(AppServices, AlertsWithoutATitleCarryTheProductTitle)
{
    // An alert with no caption takes the product title "Tamblor"; one given a caption, such as
    // "Backup", keeps it.
    ZuApp()->ShowWarningAlert("Careful");
    EXPECT_EQ(Ui().lastCall().caption, "Tamblor");
    EXPECT_EQ(Ui().lastCall().alert, vcl::AlertKind::Warning);
    ZuApp()->ShowInfoAlert("Done", "Backup");
    EXPECT_EQ(Ui().lastCall().caption, "Backup");
}

TEST(AppServices, TheRestoreHintHasABalloonOfItsOwnInTheSavedHintFont)
{
    // The hint font is saved first, and RestoreHintFont must bring back that saved family, not the
    // serif font set in between.
    const QFont original = QToolTip::font();
    ZuApp()->SaveHintFontName();
    QToolTip::setFont(QFont("Liberation Serif"));
    ZuApp()->RestoreHintFont();
    EXPECT_EQ(QToolTip::font().family(), original.family());
    ZuApp()->ShowBalloonAt("Click here", QRect(10, 20, 1, 1), "Tamblor");
    // A plain balloon uses slot 0 and the restore hint uses slot 1; HideBalloon hides only slot 0,
    // so the restore hint stays shown.
    EXPECT_EQ(Ui().lastCall().slot, 0);
    ZuApp()->ShowRestoreBalloon("Click the bar", QRect(10, 20, 1, 1), "Tamblor");
    EXPECT_EQ(Ui().lastCall().slot, 1);
    EXPECT_EQ(Ui().lastCall().text, "Click the bar");
    ZuApp()->HideBalloon();
    EXPECT_FALSE(Ui().isBalloonShown(0));
    EXPECT_TRUE(Ui().isBalloonShown(1));
}

TEST(AppServices, TheCompileFormIsMadeOnceWhenAvailable)
{
    // Two calls give the same pointer, so the project operator is made once and kept.
    EXPECT_EQ(ZuApp()->ProjectOperator(), ZuApp()->ProjectOperator());
    // With no compiler factory installed, asking for the compiler throws instead of giving a null.
    ZuApp()->SetNativeDocCompilerFactory(nullptr);
    EXPECT_THROW(ZuApp()->NativeDocCompiler(), std::exception);
}

TEST(AppServices, ProductTitleAndLinks)
{
    EXPECT_EQ(ZuApp()->ProductTitle, "Tamblor");
    EXPECT_EQ(ZuApp()->GetDllVersion(), TAMBLOR_VERSION);
    EXPECT_EQ(ZuApp()->GetVersionCaption(), TAMBLOR_VERSION);
    // The update URL is the website URL followed by the check page with the build version as its
    // query value.
    EXPECT_EQ(ZuApp()->GetCheckUpdateUrl(), ZuApp()->GetWebsiteUrl() + "/check-version.php?v=" + TAMBLOR_VERSION);
    EXPECT_TRUE(ZuApp()->GetSupportEmail().contains('@'));
    EXPECT_TRUE(ZuApp()->HelpFile().isEmpty());

    // Sending the contact mail must make exactly one shell call, a mailto link to the support
    // address with a subject that starts "Questions", and must leave no busy cursor behind.
    ZuApp()->SendContactMail();
    ASSERT_EQ(Shell().calls().size(), 1u);
    EXPECT_TRUE(Shell().calls()[0].target.startsWith("mailto:" + ZuApp()->GetSupportEmail() + "?subject=Questions"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- stored dates ---------------------------------------------------------------------------------

struct StoredDateCase {
    const char* text;
    TDateTime value;      // 0: not a stored date
    const char* written;  // what the value is written as
};
// Each case gives the text to read, the value expected, and the text that value is written back
// as.
class StoredDates : public ::testing::TestWithParam<StoredDateCase> {};

// The revision index of a backup archive may have been written by hand or by an older version.
TEST_P(StoredDates, AreWrittenAndReadInUsEnglishWhateverTheLocale)
{
    const StoredDateCase& c = GetParam();
    // The default-constructed locale captures the current default so it can be put back; EXPECT
    // failures do not return early, so the restore always runs.
    const QLocale userLocale;
    // A French default would use day-first order and French month names, which reading and writing
    // must both ignore.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(ZuApp()->ParseDateTime(c.text), c.value);
    // Only valid dates are written back, and reading what was written must give the same value
    // again.
    if (c.value != 0) {
        EXPECT_EQ(ZuApp()->FormatDateTime(c.value), c.written);
        EXPECT_EQ(ZuApp()->ParseDateTime(c.written), c.value);
    }
    QLocale::setDefault(userLocale);
}

// "3/5/2024 2:10 PM" is March 5 at 14:10 and is written with seconds as "3/5/2024 2:10:00 PM".
// Exactly midnight is written as the date alone, while 00:30 keeps "12:30:00 AM". Surrounding
// spaces and 24-hour times are accepted, but February 30, a French month, "13:00 PM" and empty
// text each give 0.
INSTANTIATE_TEST_SUITE_P(
    All, StoredDates,
    ::testing::Values(
        StoredDateCase{"3/5/2024 2:10 PM", vcl::EncodeDateTime(2024, 3, 5, 14, 10), "3/5/2024 2:10:00 PM"},
        StoredDateCase{" 3/5/2024 14:10:07 ", vcl::EncodeDateTime(2024, 3, 5, 14, 10, 7), "3/5/2024 2:10:07 PM"},
        StoredDateCase{"12/31/1999 12:00:00 AM", vcl::EncodeDateTime(1999, 12, 31), "12/31/1999"},
        StoredDateCase{"1/2/2025 12:30:00 AM", vcl::EncodeDateTime(2025, 1, 2, 0, 30), "1/2/2025 12:30:00 AM"},
        StoredDateCase{"2/30/2024", 0, nullptr}, StoredDateCase{"5 mars 2024", 0, nullptr},
        StoredDateCase{"3/5/2024 13:00 PM", 0, nullptr}, StoredDateCase{"", 0, nullptr}),
    testutil::NameBy(&StoredDateCase::text));

// --- folders and the manual -----------------------------------------------------------------------

class Folders : public ::testing::Test {
protected:
    // Both folders lie inside the temporary test folder; SetUp creates only the documents folder,
    // so the shared one starts missing.
    testutil::TestFolder folder;
    const QString shared = folder.file("shared");
    const QString documents = folder.file("documents");

    void SetUp() override
    {
        QDir().mkpath(documents);
        // Redirecting the special folders through the scripted shell makes the app resolve common
        // data and documents inside the test folder.
        Shell().setSpecialFolder(vcl::sfCommonAppData, shared);
        Shell().setSpecialFolder(vcl::sfDocuments, documents);
    }
    QString UserCopy() const { return documents + "/Tamblor Manual.zuprj"; }
};

TEST_F(Folders, AreMadeWhenMissingAndNamedInThem)
{
    // The common data folder is "Vellicor" under the common app data folder, and asking for it
    // creates it when missing.
    EXPECT_EQ(ZuApp()->CommonDataDir(), shared + "/Vellicor");
    EXPECT_TRUE(QFileInfo(shared + "/Vellicor").isDir());
    EXPECT_TRUE(QFileInfo(ZuApp()->UserDataDir()).isDir());
    EXPECT_EQ(ZuApp()->WinStateIniFile(), ZuApp()->UserDataDir() + "/ZuWinState.ini");
    EXPECT_EQ(ZuApp()->SharedManualFile(), shared + "/Vellicor/Tamblor Manual.zuprj");
    EXPECT_EQ(ZuApp()->OutlineReportTemplate(), shared + "/Vellicor/Project Outline Report.docx");
    // ModuleFileName must name a file that exists.
    EXPECT_TRUE(QFileInfo(ZuApp()->ModuleFileName()).isFile());
}

TEST_F(Folders, TheUserManualIsResetFromTheSharedCopyOnlyWhenThereIsOne)
{
    // With only the user copy present, GetUserManualFile returns its path and leaves its content
    // alone.
    folder.write("documents/Tamblor Manual.zuprj", "the user's copy");
    EXPECT_EQ(ZuApp()->GetUserManualFile(), UserCopy());
    EXPECT_EQ(ReadFile(UserCopy()), "the user's copy");  // no shared copy: nothing is deleted

    QDir().mkpath(shared + "/Vellicor");
    // Once a shared copy exists, the next call replaces the user copy's content with it.
    folder.write("shared/Vellicor/Tamblor Manual.zuprj", "shared manual");
    ZuApp()->GetUserManualFile();
    EXPECT_EQ(ReadFile(UserCopy()), "shared manual");

    folder.write("shared/Vellicor/Tamblor Manual.zuprj", "newer manual");
    // While this lock is held, the newer shared copy must not replace the user copy, which keeps
    // "shared manual".
    vcl::FileLock open;
    ASSERT_TRUE(open.lock(UserCopy(), vcl::LockMode::Shared));  // open as a project
    ZuApp()->GetUserManualFile();
    EXPECT_EQ(ReadFile(UserCopy()), "shared manual");
}

TEST_F(Folders, AMissingManualIsReportedWithItsPath)
{
    // Neither copy exists here, so OpenUserManual must throw a vcl::Exception quoting the full
    // user-copy path; reaching FAIL means nothing was thrown.
    try {
        ZuApp()->OpenUserManual();
        FAIL() << "no exception";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.message(), "Missing User Manual \"" + UserCopy() + "\"");
    }
}

// --- the question before trashing -----------------------------------------------------------------

struct TrashCase {
    const char* name;
    TZuDocType kind;
    bool withChild;
    bool inTrash;
    const char* question;  // nullptr: refused without a question
};
class TrashQuestion : public ::testing::TestWithParam<TrashCase> {};

TEST_P(TrashQuestion, FitsWhatGoesToTheTrash)
{
    const TrashCase& c = GetParam();
    testutil::DocTree tree;
    // Only the in-trash case gets a Trash parent; the others are added at the top level.
    TZuDoc* parent = c.inTrash ? tree.Add(nullptr, dtTrash, "Trash") : nullptr;
    TZuDoc* doc = tree.Add(parent, c.kind, "Scene 1");
    if (c.withChild)
        tree.Add(doc, dtDocument, "Child");
    // An OK answer is scripted only when a question is expected; a refused case must make no UI
    // call at all.
    if (c.question)
        Ui().answer(vcl::mrOk);
    // ConfirmTrash returns true only when a question was asked and answered OK, and false when
    // trashing is refused.
    EXPECT_EQ(ZuApp()->ConfirmTrash(doc), c.question != nullptr);
    if (c.question) {
        // The question is the named language string with the document title "Scene 1" filled in.
        EXPECT_EQ(Ui().lastCall().text, GetLangStrFmt(c.question, {"Scene 1"}));
    } else {
        EXPECT_TRUE(Ui().calls().empty());
    }
}

// Drafts and export folders, and a document already in the trash, are refused. Research and notes
// folders, a top-level user folder with a child, a document with a child and a plain document each
// have a question of their own.
INSTANTIATE_TEST_SUITE_P(All, TrashQuestion,
                         ::testing::Values(TrashCase{"ResearchFolder", dtResearch, false, false, "sDelResearchFolder"},
                                           TrashCase{"NotesFolder", dtNotes, false, false, "sDelNotesFolder"},
                                           TrashCase{"TopLevelFolderWithChild", dtUserFolder, true, false,
                                                     "sDelTopLvlFldr"},
                                           TrashCase{"DocumentWithChild", dtDocument, true, false, "sDelParentDoc"},
                                           TrashCase{"Document", dtDocument, false, false, "sDelDoc"},
                                           TrashCase{"DraftsFolder", dtDrafts, false, false, nullptr},
                                           TrashCase{"ExportFolder", dtPrjExport, false, false, nullptr},
                                           TrashCase{"DocumentInTrash", dtDocument, false, true, nullptr}),
                         testutil::NameBy(&TrashCase::name));

// --- status and label menus -----------------------------------------------------------------------

class Menus : public testutil::WordWorld {
protected:
    QMenu popup;
    QStringList looks;  // menus the shared look was applied to
    // Data values of the triggered items, in the order they were clicked.
    QList<int> clicked;

    void SetUp() override
    {
        WordWorld::SetUp();
        // The look hook records each menu's title, so the number of entries shows how many builds
        // applied the look.
        ZuApp()->Hooks.ApplyMenuLook.Register([this](QMenu* menu) { looks << menu->title(); });
    }
    TZuMenuClick Click()
    {
        // Gives a handler that records the data value of whichever item is triggered.
        return [this](QAction* item) { clicked << item->data().toInt(); };
    }
    static QStringList Texts(const QMenu* menu)
    {
        QStringList texts;
        // Separators are written as "-" so a whole menu compares as one list.
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? "-" : a->text());
        return texts;
    }
};

TEST_F(Menus, TheStatusMenuIsBuiltOncePerListVersion)
{
    TZuProject* project = OpenNewProject("Saga.zuprj");
    ZuApp()->BuildStatusMenu(project, &popup, true, nullptr, Click(), Click());
    const QStringList built = Texts(&popup);
    // The status names come first; from index 10 follow a separator, the filter entry, another
    // separator and the edit entry, 14 items in all.
    EXPECT_EQ(built.mid(0, 3), QStringList({"N/A", "Done", "Important"}));
    EXPECT_EQ(built.mid(10), QStringList({"-", "&Filter Documents By This Status", "-", "&Edit Status List..."}));
    EXPECT_FALSE(popup.actions()[1]->icon().isNull());
    EXPECT_EQ(looks.size(), 1);

    // The QPointer stays set while the action lives, so a second build with an unchanged
    // StatusListVersion must leave the menu and its look as they were.
    const QPointer<QAction> done = popup.actions()[1];  // cleared when a rebuild deletes it
    ZuApp()->BuildStatusMenu(project, &popup, true, nullptr, Click(), Click());
    EXPECT_FALSE(done.isNull());  // the same version: left as it was
    EXPECT_EQ(looks.size(), 1);

    // Renaming alone does not rebuild the menu; bumping StatusListVersion is what does.
    project->StatusList.GetItem(1)->Name = "Finished";
    ++project->StatusListVersion;
    // Built with false and no filter handler, the menu keeps only its 10 statuses, without the
    // trailing separators and entries.
    ZuApp()->BuildStatusMenu(project, &popup, false, nullptr, nullptr, Click());
    EXPECT_EQ(Texts(&popup).mid(0, 2), QStringList({"N/A", "Finished"}));
    EXPECT_EQ(popup.actions().size(), 10);
    // Triggering the fourth item records 3, so each item's data matches its position in the list.
    popup.actions()[3]->trigger();
    EXPECT_EQ(clicked, QList<int>{3});
}

TEST_F(Menus, TheLabelMenuIsRebuiltEveryTimeIntoItsSubmenu)
{
    TZuProject* project = OpenNewProject("Saga.zuprj");
    // The label items go into this submenu, while the popup keeps only the submenu's own entry.
    QMenu* labels = popup.addMenu("By Label");
    ZuApp()->BuildLabelMenu(project, &popup, false, labels, Click(), nullptr);
    // Unlike the status menu, each label build deletes the old items, even with the project
    // unchanged.
    const QPointer<QAction> first = labels->actions()[0];
    ZuApp()->BuildLabelMenu(project, &popup, false, labels, Click(), nullptr);
    EXPECT_TRUE(first.isNull());  // a new item can reuse the old one's address
    EXPECT_EQ(Texts(labels), QStringList({"N/A", "Concept", "Scene", "Character", "Place", "Event", "Label 1",
                                          "Label 2", "Label 3", "-", "&Filter Documents By This Label"}));
    EXPECT_EQ(popup.actions().size(), 1);  // only the submenu's own entry
    // The look is applied on each build, to the submenu titled "By Label".
    EXPECT_EQ(looks, QStringList({"By Label", "By Label"}));
}

TEST_F(Menus, TheEditEntryShowsTheListEditorOfTheActiveProject)
{
    TZuProject* project = OpenNewProject("Saga.zuprj");
    TZuProject* edited = nullptr;
    // The hook stands in for the status list editor: it records which project it got and returns a
    // dialog that the scripted Ui reports by its object name.
    ZuApp()->Hooks.CreateStatusListEditor.Register([&](TZuProject* p) {
        edited = p;
        auto editor = std::make_unique<QDialog>();
        editor->setObjectName("frmStatusListEditor");
        return editor;
    });
    ZuApp()->BuildStatusMenu(project, &popup, true, nullptr, nullptr, Click());
    // An OK answer is scripted for the modal editor before the last item, the edit entry, is
    // triggered.
    Ui().answer(vcl::mrOk);
    popup.actions().last()->trigger();
    EXPECT_EQ(edited, project);
    EXPECT_EQ(Ui().lastCall().text, "frmStatusListEditor");
}

TEST_F(Menus, ErrorsOfTheirItemsAreShownNotThrownIntoTheEventLoop)
{
    TZuProject* project = OpenNewProject("Saga.zuprj");
    // Built with true, the last item is the edit entry; every label item throws from its handler.
    ZuApp()->BuildLabelMenu(project, &popup, true, nullptr, nullptr,
                            [](QAction*) { throw vcl::Exception(QStringLiteral("No such label")); });
    popup.actions().last()->trigger();  // no label list editor installed
    // With no label list editor hook registered, the edit entry must show an error box instead of
    // throwing.
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_TRUE(Ui().lastCall().text.startsWith("The label list editor is not available"))
        << Ui().lastCall().text.toStdString();
    // An exception from an item's handler is shown with its message unchanged.
    popup.actions()[0]->trigger();
    EXPECT_EQ(Ui().lastCall().text, "No such label");
}

TEST_F(Menus, AMenuWithoutItsLookInstalledIsReported)
{
    TZuProject* project = OpenNewProject("Saga.zuprj");
    // Registering a null look removes it, so building any menu then throws.
    ZuApp()->Hooks.ApplyMenuLook.Register(nullptr);
    try {
        ZuApp()->BuildLabelMenu(project, &popup, false, nullptr, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const vcl::Exception& e) {
        EXPECT_TRUE(e.message().startsWith("The menu look is not available")) << e.what();
    }
}

// --- windows and opening --------------------------------------------------------------------------

using Windows = testutil::WordWorld;

TEST_F(Windows, OpeningAProjectThatIsOpenActivatesItsWindow)
{
    // StoredProject writes a project file; opening it adds one Word document and makes its project
    // active.
    const QString file = StoredProject("Saga.zuprj");
    const int documents = WordDocumentCount();
    ZuApp()->OpenProject(file);
    EXPECT_EQ(WordDocumentCount(), documents + 1);
    ASSERT_NE(ZuApp()->ActiveProject(), nullptr);
    EXPECT_EQ(ZuApp()->ActiveProject()->FileName, file);
    const word::DocumentPtr projectWindow = host.app.activeDocument();

    // With another document active, ActiveProject is null, so the active project follows the
    // active window.
    host.app.documents().add();  // another window becomes the active one
    EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);
    // The count rises only by the window just added, so reopening makes no new document; it must
    // reactivate the project's window and show the project manager pane.
    ZuApp()->OpenProject(file);
    EXPECT_EQ(WordDocumentCount(), documents + 2);
    EXPECT_EQ(host.app.activeDocument(), projectWindow);
    EXPECT_TRUE(host.log.contains("Pane:ShowPrjMgr"));
}

TEST_F(Windows, AFileThatDoesNotOpenLeavesTheWelcomePage)
{
    // A missing file throws nothing; the welcome page is shown and nothing becomes active.
    ZuApp()->OpenProject(folder.file("Missing.zuprj"));
    EXPECT_EQ(host.log.last(), "Pane:ShowWelcome(0,1)");
    EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);

    const QString text = folder.write("Notes.zuprj", "just some text");
    // A file that is not a project throws, but the welcome page is still what the log shows last.
    EXPECT_THROW(ZuApp()->OpenProject(text), vcl::Exception);
    EXPECT_EQ(host.log.last(), "Pane:ShowWelcome(0,1)");
}

TEST_F(Windows, ANewWindowWithoutItsPaneIsReported)
{
    const QString file = StoredProject("Saga.zuprj");
    // Ui().reset clears earlier calls, so lastCall must be the missing-pane report given when
    // panes are off.
    host.panesEnabled = false;
    Ui().reset();
    EXPECT_FALSE(ZuApp()->NewWordWindow());
    EXPECT_EQ(Ui().lastCall().text, GetLangStr("sNoPrjMgrPane"));
    ZuApp()->OpenProject(file);
    // Opening a project then also leaves no active project.
    EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);
}

// Observers that stand for the tab strip and the document properties form.
class TabsDouble : public IZuTabStrip, public testutil::RecordingObserver {
public:
    // Each double logs under its own prefix through RecordingObserver and keeps the same log for
    // the entries it adds itself.
    explicit TabsDouble(QStringList& log) : RecordingObserver("Tabs", log), log_(log) {}
    // Returns false and -1 throughout, so no tab is ever found, activated or opened.
    bool ActivateDocTab(TZuDoc*) override { return false; }
    bool OpenDocTab(TZuDoc*) override { return false; }
    void CommitCorkboardEdits() override { log_ << "Tabs:CommitCorkboardEdits"; }
    int IndexOfTabWindow(const TfrmTabWindowBase*) override { return -1; }
    void SetTabCaption(int, const QString&) override {}
    void SetTabImage(int, int) override {}

private:
    QStringList& log_;
};
class MetaDataDouble : public IDocMetaDataForm, public testutil::RecordingObserver {
public:
    explicit MetaDataDouble(QStringList& log) : RecordingObserver("MetaData", log), log_(log) {}
    void ShowCompileOptionsHint() override { log_ << "MetaData:ShowCompileOptionsHint"; }

private:
    QStringList& log_;
};
// Hands out its two doubles as the active forms and logs pane requests, all into the one log; the
// base is built before the members, so that log exists when they bind to it.
class PanesHost : public testutil::TestHost {
public:
    TabsDouble tabs{log};
    MetaDataDouble metaData{log};
    IZuTabStrip* ActiveTabsForm() override { return &tabs; }
    IDocMetaDataForm* ActiveDocMetaDataForm() override { return &metaData; }
    void ShowProjectPanes() override { log << "Host:ShowProjectPanes"; }
    void ShowDocMetaDataPane() override { log << "Host:ShowDocMetaDataPane"; }
};

TEST(ProjectPanes, AreShownAndAttachedInTheirOrder)
{
    testutil::TestFolder folder;
    PanesHost host;
    ZuApp()->SetAddInHost(&host);
    // The null shared_ptr with a deleter acts as a scope guard: the host is disconnected even when
    // an ASSERT below returns early.
    const std::shared_ptr<void> disconnect(nullptr, [](void*) { ZuApp()->SetAddInHost(nullptr); });
    ASSERT_TRUE(ZuApp()->RunInNewWordWindow([&](IPrjMgrForm& f) { return f.NewProject(folder.file("S.zuprj")); }));
    TZuProject* project = ZuApp()->ActiveProject();
    // Observers must be attached in this order: tab strip, document properties form, then the
    // project manager's own observer.
    const QList<IZuProjectObserver*> order{&host.tabs, &host.metaData, ZuApp()->ActivePrjMgrForm()->GetObserver()};
    EXPECT_EQ(project->Observers, order);
    EXPECT_TRUE(host.log.contains("Host:ShowProjectPanes"));

    host.log.clear();
    // ShowCompileOptions must first show the document properties pane, then ask its form for the
    // hint; CommitCorkboardEdits goes to the tab strip; the log holds just these three, in order.
    ZuApp()->ShowCompileOptions();
    ZuApp()->CommitCorkboardEdits();
    EXPECT_EQ(host.log, QStringList({"Host:ShowDocMetaDataPane", "MetaData:ShowCompileOptionsHint",
                                     "Tabs:CommitCorkboardEdits"}));
    // Closes the project through the same observer and tab strip before the guard disconnects the
    // host.
    ZuApp()->ProjectOperator()->CloseProject(nullptr, ZuApp()->ActivePrjMgrForm()->GetObserver(), &host.tabs, project,
                                             true, false);
}

}  // namespace

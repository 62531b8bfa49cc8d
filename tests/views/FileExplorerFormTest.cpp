// The file explorer tab: its filter, presets, address line, attention blink and the folder it keeps
// for its own project.
#include "PrjWindowWorld.h"

#include "model/DocsDbU.h"
#include "platform/vcl/Colors.h"
#include "views/FileExplorerForm.h"
#include "views/ImportHooksU.h"
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

using namespace viewtest;

namespace {

// Typed is the text in the filter box; Applied is the pattern the list should use.
struct FilterCase {
    const char* name;
    const char* typed;
    const char* applied;
};

class ExplorerFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ExplorerFilter, APlainWordMatchesNamesContainingItAndPatternsStayAsTyped)
{
    // A plain word is trimmed and wrapped in stars; text holding a star, a question mark or a dot
    // is kept as typed; blank text gives an empty filter.
    EXPECT_EQ(TfrmFileExplorerForm::EffectiveFilter(GetParam().typed), GetParam().applied);
}

INSTANTIATE_TEST_SUITE_P(
    All, ExplorerFilter,
    ::testing::Values(FilterCase{"Word", "chapter", "*chapter*"}, FilterCase{"Wildcard", "*.txt", "*.txt"},
                      FilterCase{"QuestionMark", "a?c", "a?c"}, FilterCase{"Dotted", "notes.doc", "notes.doc"},
                      FilterCase{"Trimmed", "  draft  ", "*draft*"}, FilterCase{"Blank", "   ", ""}),
    testutil::NameBy(&FilterCase::name));

// Each test opens the project in a new window and adds the folders Manuscripts/Part One and
// Research to the project folder.
class Explorer : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
        QDir(folder.path()).mkpath("Manuscripts/Part One");
        QDir(folder.path()).mkpath("Research");
    }
    void TearDown() override
    {
        // The explorer is destroyed before the base fixture tears down the project it uses.
        explorer.reset();
        PrjWindowWorld::TearDown();
    }
    TfrmFileExplorerForm* Make(TZuProject* project, int mode = 0)
    {
        // Each call replaces and destroys the previous explorer, so a pointer from an earlier call
        // must not be used afterwards.
        explorer.reset(TfrmTabWindowBase::Create<TfrmFileExplorerForm>(nullptr, &parent, project, -1, nullptr, mode));
        parent.resize(800, 500);
        parent.show();
        explorer->show();
        return explorer.get();
    }
    // Cleaned so it compares equal with the paths the explorer reports.
    QString Sub(const QString& name) const { return QDir::cleanPath(folder.file(name)); }
    // The names the file list shows, sorted.
    static QStringList Shown(TfrmFileExplorerForm* x)
    {
        QStringList names;
        const QModelIndex root = x->listFiles->rootIndex();
        const QAbstractItemModel* model = x->listFiles->model();
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->index(row, 0, root).data().toString();
        names.sort();
        return names;
    }

    QWidget parent;
    std::unique_ptr<TfrmFileExplorerForm> explorer;
};

// GoTo stores the folder under the project's option "FileExplorer.LastDir", and a new tab for the
// same project starts there.
TEST_F(Explorer, KeepsTheFolderLastShownForItsOwnProject)
{
    TfrmFileExplorerForm* first = Make(open());
    ASSERT_TRUE(first->Initialised);
    ASSERT_TRUE(first->GoTo(Sub("Manuscripts/Part One")));
    EXPECT_EQ(first->CurrentPath(), Sub("Manuscripts/Part One"));
    EXPECT_EQ(open()->Db->GetOptionStr("FileExplorer.LastDir"), Sub("Manuscripts/Part One"));

    // A new tab of the same project starts where the last one was.
    TfrmFileExplorerForm* second = Make(open());
    EXPECT_EQ(second->CurrentPath(), Sub("Manuscripts/Part One"));
    // The address line shows native separators, so they are converted back before comparing.
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(second->edtAddress->text())), Sub("Manuscripts/Part One"));
}

// With a null project the tab neither starts at the stored folder nor overwrites it when it goes
// elsewhere.
TEST_F(Explorer, ATabWithoutAnOpenProjectOfItsOwnNeitherReadsNorWritesTheFolder)
{
    open()->Db->SetOptionStr("FileExplorer.LastDir", Sub("Research"));
    TfrmFileExplorerForm* loose = Make(nullptr);
    EXPECT_NE(loose->CurrentPath(), Sub("Research"));
    loose->GoTo(Sub("Manuscripts"));
    EXPECT_EQ(open()->Db->GetOptionStr("FileExplorer.LastDir"), Sub("Research"));
}

// The Go label is hidden for a folder that does not exist and Return then leaves the view where it
// is; for an existing folder the label shows and Return goes there.
TEST_F(Explorer, TheAddressLineGoesOnlyToAnotherExistingFolder)
{
    TfrmFileExplorerForm* x = Make(open());
    x->GoTo(Sub("Research"));
    x->edtAddress->setText(Sub("Nowhere"));
    EXPECT_FALSE(x->lblGo->isVisible());
    x->edtAddress->setFocus();
    QTest::keyClick(x->edtAddress, Qt::Key_Return);
    EXPECT_EQ(x->CurrentPath(), Sub("Research"));

    x->edtAddress->setText(Sub("Manuscripts"));
    EXPECT_TRUE(x->lblGo->isVisible());
    QTest::keyClick(x->edtAddress, Qt::Key_Return);
    EXPECT_EQ(x->CurrentPath(), Sub("Manuscripts"));
}

// Folder names differ by case here: "research" is another folder than "Research".
TEST_F(Explorer, TheAddressLineTellsFoldersApartByCase)
{
    QDir(folder.path()).mkpath("research");
    TfrmFileExplorerForm* x = Make(open());
    x->GoTo(Sub("Research"));
    x->edtAddress->setText(Sub("research"));
    EXPECT_TRUE(x->lblGo->isVisible());
    x->edtAddress->setFocus();
    QTest::keyClick(x->edtAddress, Qt::Key_Return);
    EXPECT_EQ(x->CurrentPath(), Sub("research"));
}

// A file dropped on the list over one of the same name replaces it only when the writer says so; a
// file dropped where it lies already is left alone without a question.
TEST_F(Explorer, AFileDroppedOverOneOfTheSameNameAsksBeforeReplacingIt)
{
    // Each pass writes "stale" at the target and "fresh" at the source, then drops the source onto
    // an empty spot at the bottom of the list.
    const QString there = folder.file("Research/Scene.docx");
    const QString dropped = folder.file("Manuscripts/Scene.docx");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    TfrmFileExplorerForm* x = Make(open());
    x->GoTo(Sub("Research"));
    QWidget* list = x->listFiles->viewport();
    const QPoint empty(10, list->height() - 5);
    const struct {
        vcl::ModalResult answer;
        const char* kept;
    } cases[] = {{vcl::mrNo, "stale"}, {vcl::mrCancel, "stale"}, {vcl::mrYes, "fresh"}};
    for (const auto& c : cases) {
        write(there, "stale");
        write(dropped, "fresh");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        testutil::Ui().reset();
        testutil::Ui().answer(c.answer);
        DeliverDrop(list, empty, data);
        // Exactly one question, and it names the file that would be replaced; the dropped file is
        // left in place either way.
        ASSERT_EQ(testutil::Ui().calls().size(), 1u) << c.kept;
        EXPECT_TRUE(testutil::Ui().calls().front().text.contains(there))
            << testutil::Ui().calls().front().text.toStdString();
        EXPECT_EQ(read(there), QByteArray(c.kept)) << int(c.answer);
        EXPECT_EQ(read(dropped), QByteArray("fresh"));
    }

    // The file dropped onto its own folder gets no question and keeps the "fresh" content left by
    // the Yes pass.
    QMimeData same;
    same.setUrls({QUrl::fromLocalFile(there)});
    testutil::Ui().reset();
    DeliverDrop(list, empty, same);
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_EQ(read(there), QByteArray("fresh"));
}

TEST_F(Explorer, FilterKeysAndThePresetMenu)
{
    TfrmFileExplorerForm* x = Make(open());
    // The filter the explorer starts with.
    EXPECT_EQ(x->edtFileFilter->text(), "*.doc;*.docx;*.rtf;*.txt;*.wri");
    x->edtFileFilter->setFocus();
    QTest::keyClick(x->edtFileFilter, Qt::Key_Escape);
    EXPECT_TRUE(x->edtFileFilter->text().isEmpty());

    // Three presets; the third is All Files and the second the Word documents.
    const QList<QAction*> presets = x->pmFilterList->actions();
    ASSERT_EQ(presets.size(), 3);
    presets[2]->trigger();  // "All Files"
    EXPECT_EQ(x->edtFileFilter->text(), "*.*");
    presets[1]->trigger();
    EXPECT_EQ(x->edtFileFilter->text(), "*.doc;*.docx");
    // Ctrl+Backspace empties the whole filter here.
    QTest::keyClick(x->edtFileFilter, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(x->edtFileFilter->text().isEmpty());
}

TEST_F(Explorer, TheListShowsTheFilesTheFilterLetThrough)
{
    for (const char* name :
         {"Research/notes.doc", "Research/draft.txt", "Research/map.png", "Research/chapter draft.docx"})
        folder.write(name, "x");
    TfrmFileExplorerForm* x = Make(open());
    ASSERT_TRUE(x->GoTo(Sub("Research")));
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList shown;
    };
    // By default the png is left out; the typed word "draft" becomes "*draft*" and matches both
    // names that contain it.
    const Step steps[] = {
        {"the common documents", [] {}, {"chapter draft.docx", "draft.txt", "notes.doc"}},
        {"all files",
         [&] { x->pmFilterList->actions()[2]->trigger(); },
         {"chapter draft.docx", "draft.txt", "map.png", "notes.doc"}},
        {"word documents", [&] { x->pmFilterList->actions()[1]->trigger(); }, {"chapter draft.docx", "notes.doc"}},
        {"a typed word",
         [&] {
             x->edtFileFilter->setFocus();
             QTest::keyClick(x->edtFileFilter, Qt::Key_Backspace, Qt::ControlModifier);
             QTest::keyClicks(x->edtFileFilter, "draft");
         },
         {"chapter draft.docx", "draft.txt"}},
    };
    for (const Step& s : steps) {
        s.act();
        // QTRY because the file system model fills the list asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(Shown(x), s.shown, 10000);
    }
}

TEST_F(Explorer, TheFileListHasAFileManagersContextMenu)
{
    const QString doomed = folder.write("Research/old draft.txt", "x");
    const QString kept = folder.write("Research/keep.txt", "x");
    TfrmFileExplorerForm* x = Make(open());
    ASSERT_TRUE(x->GoTo(Sub("Research")));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(x), QStringList({"keep.txt", "old draft.txt"}), 10000);
    // Finds the row by its shown name, sends a mouse context menu event at its centre, and returns
    // the popup that opened.
    const auto menuOn = [&](const QString& name) {
        const QModelIndex root = x->listFiles->rootIndex();
        QModelIndex row;
        for (int r = 0; r < x->listFiles->model()->rowCount(root); ++r)
            if (x->listFiles->model()->index(r, 0, root).data().toString() == name)
                row = x->listFiles->model()->index(r, 0, root);
        const QPoint at = x->listFiles->visualRect(row).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, x->listFiles->viewport()->mapToGlobal(at));
        QApplication::sendEvent(x->listFiles->viewport(), &menu);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    // Items are found by object name; a failed ASSERT only leaves this lambda.
    const auto click = [](QMenu* menu, const char* item) {
        QAction* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    };
    QMenu* menu = menuOn("old draft.txt");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, x->pmFiles);
    click(menu, "miExplorerOpen");
    // Open goes to the shell with the file's full path.
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    EXPECT_EQ(testutil::Shell().calls().front().target, doomed);

    menu = menuOn("old draft.txt");
    ASSERT_NE(menu, nullptr);
    // Confirms the delete question in advance.
    testutil::Ui().answer(vcl::mrOk);
    click(menu, "miExplorerDelete");
    EXPECT_FALSE(QFileInfo::exists(doomed));
    EXPECT_TRUE(QFileInfo::exists(kept));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(x), QStringList({"keep.txt"}), 10000);
}

// Mode 0 has no blink timer and mode 1 has a 500 ms one. Ticks 1 to 9 alternate starting with
// orange, so the odd ticks are orange; the tenth ends on yellow, removes the timer and resets the
// count.
TEST_F(Explorer, TheHintBlinksNineTimesWhenOpenedForImportAndEndsLightYellow)
{
    EXPECT_EQ(Make(open(), 0)->TimerHint, nullptr);

    TfrmFileExplorerForm* x = Make(open(), 1);
    ASSERT_NE(x->TimerHint, nullptr);
    EXPECT_EQ(x->TimerHint->interval(), 500);
    const QColor yellow = vcl::ToQColor(0xDCFFFF), orange = vcl::ToQColor(0x69BDFF);
    QList<QColor> seen;
    for (int tick = 0; tick < 9; ++tick) {
        x->TimerHintTimer();
        seen << x->pnlHint->palette().color(QPalette::Window);
    }
    EXPECT_EQ(seen.first(), orange);
    EXPECT_EQ(seen[1], yellow);
    EXPECT_EQ(seen.last(), orange);
    x->TimerHintTimer();  // the tenth tick
    EXPECT_EQ(x->pnlHint->palette().color(QPalette::Window), yellow);
    EXPECT_EQ(x->TimerHint, nullptr);
    EXPECT_EQ(x->BlinkCount, 0);
}

TEST_F(Explorer, AFileDraggedFromTheListIntoTheProjectTreeIsImported)
{
    RegisterImportHooks();
    const QString chapter = folder.file("Research/Harbour notes.docx");
    ASSERT_TRUE(QFile::copy(MakeDocx("harbour.docx", "The harbour at dawn."), chapter));
    TfrmFileExplorerForm* x = Make(open());
    x->GoTo(Sub("Research"));
    auto* files = static_cast<QFileSystemModel*>(x->listFiles->model());
    // The file model's own drag data for the file, as the list would offer it in a drag.
    std::unique_ptr<QMimeData> dragged(files->mimeData({files->index(chapter)}));
    ASSERT_TRUE(dragged && dragged->hasUrls());
    form().resize(300, 600);
    form().show();

    // Answers the import options dialog and lets the import run before the drop.
    testutil::Ui().answer(vcl::mrOk);  // "Import Documents": Go!
    testutil::Ui().answerRun();        // "Importing Documents..." runs to its end
    DropOnTreeRow(open()->GetDraftsFolder(), *dragged);

    // The document is named after the file without its extension, and its text shows in Word once
    // it is clicked in the tree.
    TZuDoc* imported = Find("Harbour notes");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Parent, open()->GetDraftsFolder());
    ClickInTree(imported);
    EXPECT_TRUE(WordText().contains("The harbour at dawn."));
}

}  // namespace

// Export of a branch to a folder: the numbered names, what is skipped, the index document with its
// relative links, and the failures that stop an export.
#include "ExportFixture.h"
#include "common/FileSizeLimit.h"
#include "model/ZuContentExtU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Documents.h"
#include "platform/word/Hyperlinks.h"

#include <QUrl>

#include <QFileInfo>
#include <QScreen>

#include <cerrno>
#include <cstring>

namespace {

using testutil::Ui;

using ExportToFolder = testutil::ExportFixture;
using testutil::Listing;

TEST_F(ExportToFolder, NumbersFilesAndFoldersInOutlineOrderWithSafeNames)
{
    AddWithContent(Drafts(), "Intro");
    AddWithContent(Drafts(), "A/B: part");
    TZuDoc* chapter = AddWithContent(Drafts(), "Intro");  // the same title again
    AddWithContent(chapter, "Scene");
    AddStored(Drafts(), "Empty", true);  // a folder without children: no number
    AddStored(Drafts(), "Blank");        // no content: no file, but its number
    AddWithContent(Drafts(), "Last");

    bool succeeded = false;
    ExportThroughDialog(Drafts(), false, &succeeded);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(Listing(target), QStringList({"1 - Intro.docx", "2 - A B  part.docx", "3 - Intro", "3 - Intro.docx",
                                            "3 - Intro/1 - Scene.docx", "5 - Last.docx"}));
    EXPECT_EQ(chapter->LastExportedFile, QDir(target).filePath("3 - Intro.docx"));
    // The settings are kept with the project.
    EXPECT_EQ(project->Db->GetOptionStr("TfraExportToFolder.Target"), target);
    EXPECT_FALSE(project->Db->GetOptionBool("TfraExportToFolder.GenIndex", true));
}

// The extension a project stores is not trusted: each file written carries what its content is. A
// document of an old project stored as ".doc" holds the word processor's format and is written
// ".docx"; one stored as ".desktop" holding a launcher is written ".txt", in the folder and as the
// copy a drag takes out; the index carries the extension of what it holds, with links to the
// files by their names with blanks, "#" and "%".
TEST_F(ExportToFolder, FilesCarryTheExtensionOfTheirContentNeverTheStoredOne)
{
    const auto addStoredAs = [this](const QString& title, const QString& ext, const QString& source) {
        TZuDoc* doc = AddStored(Drafts(), title);
        doc->Ext = ext;
        EXPECT_TRUE(op.SaveDoc(nullptr, project.get(), doc, nullptr, false));
        StoreContent(doc, source);
        return doc;
    };
    addStoredAs("Welcome to #1 at 50%", ".doc", WriteDocx(host.app, "welcome.docx", "Welcome"));
    TZuDoc* launcher = addStoredAs(
        "desk", ".desktop",
        folder.write("desk", "[Desktop Entry]\nType=Application\nName=desk\nExec=sh -c 'touch /tmp/owned'\n"));

    bool succeeded = false;
    ExportThroughDialog(Drafts(), true, &succeeded);
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(Listing(target), QStringList({"1 - Welcome to #1 at 50%.docx", "2 - desk.txt", "_Index.docx"}));
    EXPECT_EQ(ContentFileExt(target + "/_Index.docx"), ".docx");
    word::DocumentPtr index = host.app.documents().open(target + "/_Index.docx");
    word::Hyperlinks links = index->hyperlinks();
    ASSERT_EQ(links.count(), 2);
    EXPECT_EQ(links.item(1).address(), "./1%20-%20Welcome%20to%20%231%20at%2050%25.docx");
    for (int i = 1; i <= links.count(); ++i)
        EXPECT_TRUE(QFileInfo::exists(
            QUrl::fromLocalFile(target + "/_Index.docx").resolved(QUrl(links.item(i).address())).toLocalFile()));
    index->close(word::DoNotSaveChanges);

    // The drag-out copy of the next session, whose content is not taken out yet.
    const auto stored = Reload();
    TZuDoc* again = stored->project->Root->FindById(launcher->DocId, true);
    op.MakeNamedCopy(stored->project.get(), again);
    EXPECT_EQ(QFileInfo(again->GetNamedCopyPath()).fileName(), "desk.txt");
    EXPECT_TRUE(QFileInfo::exists(again->GetNamedCopyPath()));
}

TEST_F(ExportToFolder, PadsNumbersToTheWidthOfTheChildCountAndNumbersADocumentRootZero)
{
    TZuDoc* root = AddWithContent(Drafts(), "Root");
    for (int i = 1; i <= 12; ++i)
        AddWithContent(root, QStringLiteral("C%1").arg(i));
    ExportThroughDialog(root, false);
    const QStringList files = Listing(target);
    ASSERT_EQ(files.size(), 13);
    EXPECT_EQ(files.first(), "00 - Root.docx");
    EXPECT_EQ(files.at(1), "01 - C1.docx");
    EXPECT_EQ(files.last(), "12 - C12.docx");
}

TEST(ExportItemName, CutsLongTitlesButKeepsTheExtension)
{
    const struct {
        QString title;
        QString ext;
    } cases[] = {
        {QString(300, u'x'), ".docx"}, {QString(200, QChar(0x00e9)), ".rtf"}, {"Plain", ".docx"}, {"Folder", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.left(10).toStdString());
        const QString name = ExportItemName(7, 2, c.title, c.ext);
        EXPECT_TRUE(name.startsWith("07 - "));
        EXPECT_TRUE(name.endsWith(c.ext));
        EXPECT_LE(name.size(), 260);
        EXPECT_LE(name.toUtf8().size(), 255);
        if (c.title.size() < 20) {
            EXPECT_EQ(name, "07 - " + c.title + c.ext);
        }
    }
}

TEST_F(ExportToFolder, ANonEmptyTargetIsExportedIntoOnlyWhenConfirmed)
{
    AddWithContent(Drafts(), "Intro");
    QDir().mkpath(target);
    folder.write("out/old.txt", "old");
    bool succeeded = true;
    ExportThroughDialog(Drafts(), false, &succeeded, vcl::mrCancel);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(QFileInfo::exists(target + "/1 - Intro.docx"));
    EXPECT_TRUE(Ui().calls().at(1).text.startsWith("Warning!\r\nTarget folder \"" + target + "\" is not empty!"));
}

// The index is written for what was written before the failure, and links nothing of an earlier export.
TEST_F(ExportToFolder, AFailedCopyStopsTheExportAndTheIndexListsWhatWasWritten)
{
    TZuDoc* intro = AddWithContent(Drafts(), "Intro");
    TZuDoc* next = AddWithContent(Drafts(), "Next");
    TZuDoc* last = AddWithContent(Drafts(), "Last");
    last->LastExportedFile = folder.write("earlier/3 - Last.docx", "old");
    QDir().mkpath(target + "/2 - Next.docx");  // a folder where the file should go
    bool succeeded = true;
    ExportThroughDialog(Drafts(), true, &succeeded, vcl::mrOk);  // overwrite the non-empty target
    EXPECT_FALSE(succeeded);
    // The writer knows the document by its title, never by its working copy's name, and learns why.
    const QString told = "Error copying \"Next.docx\" to \"" + target + "/2 - Next.docx\"!\r\n\r\n";
    bool copyError = false;
    for (const auto& call : Ui().calls())
        copyError = copyError || (call.text.startsWith(told) && call.text.size() > told.size());
    EXPECT_TRUE(copyError);
    EXPECT_EQ(Listing(target), QStringList({"1 - Intro.docx", "2 - Next.docx", "_Index.docx"}));
    // The index took the links of what it linked; Last, not written this time, has none.
    EXPECT_TRUE(intro->LastExportedFile.isEmpty());
    EXPECT_TRUE(next->LastExportedFile.isEmpty());
    EXPECT_TRUE(last->LastExportedFile.isEmpty());
}

TEST_F(ExportToFolder, ADiskThatTakesNoMoreIsToldWithTheSystemsReason)
{
    AddWithContent(Drafts(), "Intro");
    ASSERT_TRUE(op.ExtractContents(project.get(), Drafts(), true));
    TfraExportToFolder frame;
    TZuExportOptions options{Drafts(), true, project.get(), target, {}};
    QDir().mkpath(target);
    {
        testutil::FileSizeLimit full(512);
        EXPECT_FALSE(frame.ExportBranch(Drafts(), target, true, options));
    }
    ASSERT_FALSE(Ui().calls().empty());
    EXPECT_EQ(Ui().lastCall().text, "Error copying \"Intro.docx\" to \"" + target + "/1 - Intro.docx\"!\r\n\r\n" +
                                        QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(Listing(target), QStringList()) << "nothing half written is left";
}

TEST_F(ExportToFolder, TheDialogNamesTheBranchOffersVisibleOnlyWhileFilteredAndOpensTheFolder)
{
    AddWithContent(Drafts(), "Shown");
    TZuDoc* hidden = AddWithContent(Drafts(), "Hidden");
    const auto show = [this](TZuDoc* Root, std::function<void(TfrmExport&)> Act) {
        Ui().answerForm([Act](QDialog& dialog) {
            Act(static_cast<TfrmExport&>(dialog));
            return dialog.result() == QDialog::Accepted ? int(vcl::mrOk) : int(vcl::mrCancel);
        });
        TreeViewHooks().ExportBranch(project.get(), Root, true);
    };
    show(project->Root, [](TfrmExport& form) {
        EXPECT_EQ(form.findChild<QLabel*>("lblExportWhat")->text(), "Entire Project");
        EXPECT_FALSE(form.findChild<QCheckBox*>("chkVisibleOnly")->isVisibleTo(&form));
        EXPECT_TRUE(form.findChild<QLabel*>("lblHint")->isVisibleTo(&form));
    });

    hidden->Visible = false;  // the outline is filtered
    show(Drafts(), [this](TfrmExport& form) {
        EXPECT_EQ(form.findChild<QLabel*>("lblExportWhat")->text(), Drafts()->Title);
        auto* visibleOnly = form.findChild<QCheckBox*>("chkVisibleOnly");
        ASSERT_TRUE(visibleOnly->isVisibleTo(&form));
        EXPECT_TRUE(visibleOnly->isChecked());
        visibleOnly->setChecked(false);
        form.fraExportToFolder()->edtTarget()->setText(target);
        form.findChild<QPushButton*>("btnExport")->click();
        QLabel* success = form.fraExportToFolder()->lblSuccess();
        ASSERT_FALSE(success->isHidden());
        emit success->linkActivated("folder");  // the label's link, as clicked
    });
    EXPECT_EQ(Listing(target), QStringList({"1 - Shown.docx", "2 - Hidden.docx", "_Index.docx"}));
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    EXPECT_EQ(testutil::Shell().calls().front().target, target);
    EXPECT_EQ(Ui().lastCall().kind, vcl::UiCall::Modal);
}

TEST_F(ExportToFolder, AnUnusableTargetStartsNoExport)
{
    AddWithContent(Drafts(), "Intro");
    const QString aFile = folder.write("plain.txt", "x");
    const struct {
        QString typed;
        QString error;
    } cases[] = {{"ab", GetLangStrFmt("sInvalidFilePath", {QLatin1String(kInvalidFilePathChars)})},
                 {folder.file("out*"), GetLangStrFmt("sInvalidFilePath", {QLatin1String(kInvalidFilePathChars)})},
                 {aFile + "/sub", GetLangStrFmt("sErrCreateFolder", {aFile + "/sub"})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Ui().reset();
        Ui().answerForm([&](QDialog& dialog) {
            auto& form = static_cast<TfrmExport&>(dialog);
            form.fraExportToFolder()->edtTarget()->setText(c.typed);
            form.findChild<QPushButton*>("btnExport")->click();
            EXPECT_TRUE(form.fraExportToFolder()->lblSuccess()->isHidden());
            return int(vcl::mrCancel);
        });
        TreeViewHooks().ExportBranch(project.get(), Drafts(), true);
        EXPECT_EQ(Ui().lastCall().text, c.error);
        EXPECT_TRUE(Drafts()->FirstChild->LastExportedFile.isEmpty());
    }
}

}  // namespace

namespace {

// A 300-character title and a long target path: the dialog stays within the screen, buttons included.
TEST_F(ExportToFolder, ALongTitleAndPathKeepTheDialogAndItsButtonsOnTheScreen)
{
    TZuDoc* branch = AddStored(Drafts(), QString("A very long branch title ").repeated(12), true);
    AddWithContent(branch, "Scene");
    const QString longTarget = target + "/" + QString("deeper").repeated(20);
    testutil::Ui().answerForm([&](QDialog& dialog) {
        auto& form = static_cast<TfrmExport&>(dialog);
        form.fraExportToFolder()->edtTarget()->setText(longTarget);
        form.show();
        const QRect screen = form.screen()->availableGeometry();
        const auto onScreen = [&](const char* when) {
            form.adjustSize();
            EXPECT_LE(form.width(), screen.width()) << when;
            auto* button = form.findChild<QPushButton*>("btnExport");
            const QRect drawn(button->mapToGlobal(QPoint(0, 0)) - form.mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(QRect(QPoint(), form.size()).contains(drawn)) << when;
            EXPECT_LE(drawn.right(), screen.width()) << when;
        };
        onScreen("opened");
        form.findChild<QPushButton*>("btnExport")->click();
        onScreen("after the export");
        return int(vcl::mrCancel);
    });
    TreeViewHooks().ExportBranch(project.get(), branch, true);
    EXPECT_TRUE(QFileInfo::exists(longTarget + "/1 - Scene.docx"));
}

}  // namespace

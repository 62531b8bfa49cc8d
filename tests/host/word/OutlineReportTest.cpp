// The outline report: the index written beside an export (one row per document, titles linked
// relative to the export folder), what a whole-project report lists, and templates it refuses.
#include "ExportFixture.h"
#include "common/LibreOfficeText.h"
#include "host/word/PrjOutlineRptExporterMSWordU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Exception.h"
#include "platform/word/Documents.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Tables.h"

#include <QStandardPaths>
#include <QUrl>

namespace {

using OutlineReport = testutil::ExportFixture;

// A cell's range text ends with the end-of-cell mark '\a' and may hold paragraph marks. Both are
// removed, leaving the visible text. Rows and columns count from 1.
QString CellText(word::Table& Table, int Row, int Column)
{
    QString text = Table.cell(Row, Column).range().text();
    text.remove(u'\a');
    text.remove(u'\r');
    return text;
}

TEST_F(OutlineReport, TheIndexHasOneRowPerDocumentLinkedToItsExportedFile)
{
    TZuDoc* intro = AddWithContent(Drafts(), "Intro");
    TZuDoc* chapter = AddWithContent(Drafts(), "Chapter");
    TZuDoc* scene = AddWithContent(chapter, "Scene");
    op.AddNewTagToDoc(project.get(), "Draft", intro);
    op.AddNewTagToDoc(project.get(), "Idea", intro);
    // Intro has 900 words against a 1000 target; Scene has the same count and no target.
    intro->WordCount = 900;
    intro->TargetWordCount = 1000;
    scene->WordCount = 900;  // no target: never red

    bool succeeded = false;
    ExportThroughDialog(Drafts(), true, &succeeded);
    ASSERT_TRUE(succeeded);
    const QString index = target + "/_Index.docx";
    ASSERT_TRUE(QFileInfo::exists(index));
    // The report uses up the document's LastExportedFile value, leaving it empty.
    EXPECT_TRUE(intro->LastExportedFile.isEmpty());  // consumed by the report

    word::DocumentPtr report = host.app.documents().open(index);
    word::Table header = report->tables().item(1);
    EXPECT_EQ(CellText(header, 1, 2), file);
    word::Table rows = report->tables().item(2);
    // A header row plus one row for each of the three documents, in outline order.
    ASSERT_EQ(rows.rows().count(), 4);
    EXPECT_EQ(CellText(rows, 2, 1), "1.1 Intro.docx");
    EXPECT_EQ(CellText(rows, 3, 1), "1.2 Chapter.docx");
    // The title cell is the outline number, the title and ".docx". Scene, under Chapter, gets
    // 1.2.1.
    EXPECT_EQ(CellText(rows, 4, 1), "1.2.1 Scene.docx");
    // Tags are joined by a comma with no space.
    EXPECT_EQ(CellText(rows, 2, 4), "Draft,Idea");
    // Column 7 has colour 255 for Intro, which is below its target, and 0 for Scene, which has no
    // target.
    EXPECT_EQ(rows.cell(2, 7).range().font().color(), 255);
    EXPECT_EQ(rows.cell(4, 7).range().font().color(), 0);
    EXPECT_EQ(CellText(rows, 4, 15), QString::number(scene->DocId));
    QStringList links;
    word::Hyperlinks hyperlinks = report->hyperlinks();
    for (int i = 1; i <= hyperlinks.count(); ++i)
        links << hyperlinks.item(i).address();
    // Encoded links relative to the index, each leading to its file.
    EXPECT_EQ(links,
              QStringList({"./1%20-%20Intro.docx", "./2%20-%20Chapter.docx", "./2%20-%20Chapter/1%20-%20Scene.docx"}));
    for (const QString& link : links) {
        // StrictMode rejects unencoded characters such as spaces, so a valid URL shows the link
        // was encoded.
        const QUrl url(link, QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << link.toStdString();
        // Resolving each link against the index's own file URL must reach a file that exists.
        EXPECT_TRUE(QFileInfo::exists(QUrl::fromLocalFile(index).resolved(url).toLocalFile())) << link.toStdString();
    }
    report->close(word::DoNotSaveChanges);

    const QString soffice = QStandardPaths::findExecutable("soffice");
    // This check runs only where LibreOffice is installed; without it the test still passes.
    if (!soffice.isEmpty()) {
        const QStringList lines = testutil::TextByLibreOffice(soffice, folder, index);
        EXPECT_TRUE(lines.join('\n').contains("1.2.1 Scene.docx"));
    }
}

TEST_F(OutlineReport, AWholeProjectListsTrashedDocumentsButNotTheTrashAndAnEmptyBranchLeavesTheDataRow)
{
    TZuDoc* kept = AddWithContent(Drafts(), "Kept");
    TZuDoc* gone = AddWithContent(Drafts(), "Gone");
    // Gone is moved to the trash before the report is made.
    op.MoveDocToTrash(nullptr, project.get(), nullptr, gone);
    TZuDoc* empty = AddStored(Drafts(), "Empty", true);

    // Exports from Root into the folder and returns the column-1 text of every row after the
    // header. It then closes and deletes the report, so the next call starts clean.
    const auto rowTitles = [this](TZuDoc* Root) {
        TZuExportOptions options{Root, false, project.get(), folder.path(), {}};
        TPrjOutlineRptExporterMSWord exporter;
        EXPECT_TRUE(exporter.Export(options));
        word::DocumentPtr report = host.app.documents().open(options.OutputFile);
        word::Table rows = report->tables().item(2);
        QStringList titles;
        for (int row = 2; row <= rows.rows().count(); ++row)
            titles << CellText(rows, row, 1);
        report->close(word::DoNotSaveChanges);
        QFile::remove(options.OutputFile);
        return titles;
    };
    const QStringList all = rowTitles(project->Root);
    EXPECT_TRUE(all.contains(kept->GetOutlineNumber(true, ".") + " Kept.docx"));
    EXPECT_TRUE(all.contains(gone->GetOutlineNumber(true, ".") + " Gone.docx"));
    // Trashed documents get rows, but the trash folder itself does not.
    for (const QString& title : all)
        EXPECT_FALSE(title.endsWith(" Trash")) << title.toStdString();
    // An empty branch adds no rows, so the single row is the template's blank data row.
    EXPECT_EQ(rowTitles(empty), QStringList({""}));  // the template's own data row, untouched
}

// The rows of a large branch: one each, in the order of the branch, every cell in the template's
// 8-point type (the template's own data row and every row added after it).
TEST_F(OutlineReport, SeveralHundredDocumentsGiveOneRowEachInTheTemplatesType)
{
    constexpr int kDocuments = 300;
    QStringList expected;
    for (int i = 0; i < kDocuments; ++i) {
        AddStored(Drafts(), QStringLiteral("Scene %1").arg(i));
        // The outline numbers count from 1 and the names from 0: "1.1 Scene 0" up to "1.300 Scene
        // 299".
        expected << QStringLiteral("1.%1 Scene %2.docx").arg(i + 1).arg(i);
    }
    TZuExportOptions options{Drafts(), true, project.get(), folder.path(), {}};
    TPrjOutlineRptExporterMSWord exporter;
    ASSERT_TRUE(exporter.Export(options));

    word::DocumentPtr report = host.app.documents().open(options.OutputFile);
    word::Table rows = report->tables().item(2);
    // 301 rows: the header plus one row per document.
    ASSERT_EQ(rows.rows().count(), kDocuments + 1);
    QStringList titles;
    QStringList otherType;
    for (int row = 2; row <= kDocuments + 1; ++row) {
        titles << CellText(rows, row, 1);
        // All 15 columns of every data row are checked. Any cell not in 8-point type is recorded
        // as "row,column" so a failure names the cell.
        for (int column = 1; column <= 15; ++column)
            if (rows.cell(row, column).range().font().size() != 8)
                otherType << QStringLiteral("%1,%2").arg(row).arg(column);
    }
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(otherType, QStringList());
    report->close(word::DoNotSaveChanges);
}

TEST_F(OutlineReport, ATemplateWithoutItsTablesIsRefusedAndTheCopyClosed)
{
    const QString shared = folder.file("shared");
    // The folder exists but holds no template yet.
    QDir().mkpath(shared + "/Vellicor");
    // The common application data folder is redirected here, so the exporter looks for its
    // template under shared.
    testutil::Shell().setSpecialFolder(vcl::sfCommonAppData, shared);
    TZuExportOptions options{Drafts(), true, project.get(), folder.path(), {}};
    TPrjOutlineRptExporterMSWord exporter;
    EXPECT_THROW(exporter.Export(options), vcl::Exception);  // no template at all

    // A template holding a single 2×2 table. The report reads two tables, header and rows, so this
    // one must be refused.
    WriteDocx(host.app, "shared/Vellicor/Project Outline Report.docx", "",
              [](const word::DocumentPtr& doc) { doc->tables().add(doc->content(), 2, 2); });
    try {
        exporter.Export(options);
        ADD_FAILURE() << "a template with one table was taken";
    } catch (const vcl::Exception& e) {
        // The message is matched exactly, spelled as it is thrown.
        EXPECT_EQ(e.message(), "The Word template document for project outlien report is not valid!");
    }
    // The output file is already written before the template is refused.
    EXPECT_TRUE(QFileInfo::exists(options.OutputFile));
    // The refused copy is closed, leaving no document open in the word processor.
    EXPECT_EQ(host.app.documents().count(), 0);
    QFile::remove(options.OutputFile);
}

}  // namespace

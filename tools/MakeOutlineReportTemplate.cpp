// Writes the template of the outline report:
//   MakeOutlineReportTemplate OUTPUT
// Table 1 takes the project (file, notes, time of the report) in its second column; table 2 has a
// heading row and one data row, which the report fills and repeats once per document.
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Tables.h"
#include "platform/word/WordConstants.h"
#include "tools/ToolSetup.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {

const QStringList kHeaderRows = {"Project File", "Project Notes", "Report Time"};
const QStringList kColumns = {"Document", "Status",       "Label",        "Tags",       "Synopsis",
                              "Notes",    "Words",        "Target Words", "Characters", "Target Characters",
                              "Compile",  "Break Before", "Created",      "Modified",   "Id"};

void FillColumn(word::Table table, int column, const QStringList& texts)
{
    for (int row = 0; row < texts.size(); ++row)
        table.cell(row + 1, column).range().setText(texts.at(row));
}

void MakeTemplate(const QString& output)
{
    word::Application app;
    word::DocumentPtr doc = app.documents().add(false);
    // Fifteen columns need a landscape page with narrow margins.
    word::PageSetup page = doc->sections().item(1).pageSetup();
    page.orientation = 1;
    std::swap(page.pageWidth, page.pageHeight);
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 36;
    doc->sections().item(1).setPageSetup(page);
    const QString title = QStringLiteral("Project Outline Report");
    const QString documents = QStringLiteral("Documents");
    doc->content().setText(title + "\r\r" + documents + "\r");
    doc->range(0, int(title.size())).setStyle(word::StyleHeading1);
    // The later table first, so the earlier position still holds.
    const int outlineAt = int(title.size() + 1 + 1 + documents.size() + 1);
    word::Table outline = doc->tables().add(doc->range(outlineAt, outlineAt), 2, int(kColumns.size()));
    for (int column = 0; column < kColumns.size(); ++column) {
        word::Range heading = outline.cell(1, column + 1).range();
        heading.setText(kColumns.at(column));
        heading.font().setBold(true);
        heading.font().setSize(8);
        outline.cell(2, column + 1).range().font().setSize(8);  // rows added later take this row's format
    }
    const int headerAt = int(title.size() + 1);
    word::Table header = doc->tables().add(doc->range(headerAt, headerAt), int(kHeaderRows.size()), 2);
    FillColumn(header, 1, kHeaderRows);
    QFile::remove(output);
    doc->saveAs(output, word::FormatXmlDocument);
    doc->close(word::DoNotSaveChanges);
}

}  // namespace

int main(int argc, char** argv)
{
    const TToolSetup setup;
    QGuiApplication qtApp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeOutlineReportTemplate OUTPUT\n");
        return 2;
    }
    try {
        MakeTemplate(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeOutlineReportTemplate: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Fills a temporary copy of the outline report template: the first table gets the project's file
 * name, notes and the export time, and the second gets one row per document of the chosen branch.
 * Export copies the template, opens the copy hidden in the connected word processor, and wraps
 * FillReport in an edit batch and a closer, so the copy is saved and closed whether filling
 * succeeds or throws. FillRows puts the first document into the template's own second row and
 * appends rows for the rest in one call. FillRow writes fifteen cells and links the title to the
 * last exported file when that file still exists.
 */
#include "host/word/PrjOutlineRptExporterMSWordU.h"

#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTimeFormat.h"
#include "platform/vcl/Exception.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/EditBatch.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "platform/word/WordConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// kRed is the font colour SetCount gives a count below its target; kBlack is used for every other
// count.
constexpr int kRed = 255;
constexpr int kBlack = 0;

// Column is the cell's index as the row's cell collection numbers it; FillRow uses 1 to 15.
void SetCellText(word::Row& Row, int Column, const QString& Text) { Row.cells().item(Column).range().setText(Text); }

// Count 480 with Target 500 is written in kRed, while 500 or more is written in kBlack; with a
// Target of 0, no non-negative count is red.
void SetCount(word::Row& Row, int Column, int Count, int Target)
{
    SetCellText(Row, Column, QString::number(Count));
    Row.cells().item(Column).range().font().setColor(Count < Target ? kRed : kBlack);
}

// Closes the report, keeping what was filled, however the filling ended.
class TReportCloser {
public:
    explicit TReportCloser(word::DocumentPtr Doc) : doc_(std::move(Doc)) {}
    // The copy is saved on every path, so the partly filled file stays on disk as OutputFile;
    // catching here keeps the destructor from throwing while a filling error unwinds, which would
    // end the program.
    ~TReportCloser()
    {
        try {
            doc_->close(word::SaveChangesAlways);
        } catch (const std::exception&) {
            // Nothing more can be done with a copy that cannot be saved; the filling's own error,
            // if any, is the one reported.
        }
    }
    // Not copyable, so the document is closed once.
    TReportCloser(const TReportCloser&) = delete;
    TReportCloser& operator=(const TReportCloser&) = delete;

private:
    word::DocumentPtr doc_;
};

// Relative to the export folder, so the links hold wherever the folder is moved; percent-encoded, so
// that a name with blanks, "#" or "%" is one valid link, and starting "./", so that a name with a
// colon is never read as a scheme.
QString ExportedFileLink(const QString& Folder, const QString& File)
{
    // Folder "/out" and File "/out/sub/A b.docx" give "sub/A b.docx", and the result is
    // "./sub/A%20b.docx".
    const QString relative = QDir(Folder).relativeFilePath(File);
    // The encoded bytes are all ASCII, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("./") + relative, "/.-_~"));
}

}  // namespace

bool TPrjOutlineRptExporterMSWord::Export(TZuExportOptions& Options)
{
    const QString templ = ZuApp()->OutlineReportTemplate();
    if (!QFileInfo::exists(templ))
        throw vcl::Exception(QStringLiteral("Mising %1").arg(templ));
    // The copy keeps the template's extension.
    const QString copy = KzHelper.GetTempFileName(KzHelper.ExtractFileExt(QFileInfo(templ).fileName()));
    if (!KzHelper.CopyFile(templ, copy, false))
        throw vcl::Exception(QStringLiteral("Failed copying file %1 to %2").arg(templ, copy));
    // Set before the word processor is reached, so the caller learns of the copy even when no
    // processor is connected or filling throws.
    Options.OutputFile = copy;
    word::Application* app = AddInWordApp();
    if (!app)
        throw vcl::Exception(QStringLiteral("No word processor is connected to write %1").arg(copy));
    word::OpenOptions open;
    open.visible = false;
    const word::DocumentPtr doc = app->documents().open(copy, open);
    // Declared after the closer, the batch is destroyed first, so its edits end before the
    // document is saved and closed.
    TReportCloser closer(doc);
    const word::EditBatch batch(doc);  // one layout of the table, not one per cell written
    // An exception from filling passes on after both destructors have run; true is returned only
    // when filling finished.
    FillReport(Options, *doc);
    return true;
}

void TPrjOutlineRptExporterMSWord::FillReport(const TZuExportOptions& Options, word::Document& Document)
{
    FillHeader(Options, Document);
    FillRows(Options, Document);
}

void TPrjOutlineRptExporterMSWord::FillHeader(const TZuExportOptions& Options, word::Document& Document)
{
    word::Tables tables = Document.tables();
    // FillRows reads the second table without checking for it, relying on this test, so FillHeader
    // must run first.
    if (tables.count() < 2 || tables.item(1).rows().count() < 3)
        throw vcl::Exception(QStringLiteral("The Word template document for project outlien report is not valid!"));
    word::Table header = tables.item(1);
    header.cell(1, 2).range().setText(Options.Project->FileName);
    header.cell(2, 2).range().setText(Options.Project->ProjectNotes);
    // Column 2 of rows 1 to 3 takes the file name, the notes and the current time in the locale's
    // format.
    header.cell(3, 2).range().setText(
        vcl::FormatDateTime(QStringLiteral("ddddd t"), vcl::Now(), vcl::LocaleSettings()));
}

void TPrjOutlineRptExporterMSWord::FillRows(const TZuExportOptions& Options, word::Document& Document)
{
    TZuDocList docs;
    // The root is listed first only when it is itself a document; its descendants follow it.
    if (Options.RootDoc->DocType == dtDocument)
        docs.Add(Options.RootDoc);
    if (Options.VisibleOnly)
        Options.RootDoc->GetVisibleDescendantsOfKinds(docs, true, ExportableKinds);
    else
        Options.RootDoc->GetDescendantsOfKinds(docs, true, ExportableKinds);
    // With no documents, the template's rows are left as they are.
    if (docs.isEmpty())
        return;
    word::Table outline = Document.tables().item(2);
    FillRow(Options, docs.at(0), outline.rows().item(2));
    if (docs.size() == 1)
        return;
    // The further rows added at once: a row added alone costs a pass over the whole table.
    const int first = outline.rows().append(int(docs.size()) - 1).index();
    for (int i = 1; i < docs.size(); ++i)
        FillRow(Options, docs.at(i), outline.rows().item(first + i - 1));
}

void TPrjOutlineRptExporterMSWord::FillRow(const TZuExportOptions& Options, TZuDoc* Doc, word::Row Row)
{
    // A recorded path counts only while its file still exists.
    const bool exported = !Doc->LastExportedFile.isEmpty() && QFileInfo::exists(Doc->LastExportedFile);
    // Outline number "1.2" and title "Intro" give "1.2 Intro", and a non-folder also gets the
    // extension of its exported file or of its content.
    QString title = Doc->GetOutlineNumber(true, QStringLiteral(".")) + u' ' + Doc->Title;
    if (!Doc->IsFolder())
        title += exported ? KzHelper.ExtractFileExt(Doc->LastExportedFile) : Doc->GetContentExt();
    word::Range first = Row.cells().item(1).range();
    if (exported) {
        const QString address = ExportedFileLink(Options.TargetFolder, Doc->LastExportedFile);
        // The text is set before the link is added, so the link's anchor covers the whole title.
        first.setText(title);
        Row.cells().item(1).range().hyperlinks().add(first, address, {}, {}, title);
        // Cleared once linked, so a later report without a new export shows the title unlinked.
        Doc->LastExportedFile.clear();
    } else {
        first.setText(title);
    }
    TZuProject* project = Options.Project;
    // Columns 2 to 15 follow in order: status, label, comma-joined tags, synopsis, notes, word
    // count and target, character count and target, translated Yes or No for output, break name,
    // created and modified times, and id.
    SetCellText(Row, 2, project->StatusList.GetStatusName(Doc->Status));
    SetCellText(Row, 3, project->LabelList.GetLabelName(Doc->Label));
    SetCellText(Row, 4, project->Db->GetDocTagsText(Doc->GetDocId(), QStringLiteral(",")));
    SetCellText(Row, 5, Doc->Synopsis);
    SetCellText(Row, 6, Doc->Notes);
    SetCount(Row, 7, Doc->GetWordCount(), Doc->GetTargetWordCount());
    SetCellText(Row, 8, QString::number(Doc->GetTargetWordCount()));
    SetCount(Row, 9, Doc->GetCharCount(), Doc->GetTargetCharCount());
    SetCellText(Row, 10, QString::number(Doc->GetTargetCharCount()));
    SetCellText(Row, 11, GetLangStr(Doc->IncludedInOutput ? QStringLiteral("Yes") : QStringLiteral("No")));
    SetCellText(Row, 12, Doc->GetBreakBeforeName());
    SetCellText(Row, 13, Doc->CreatedTimeStr());
    SetCellText(Row, 14, Doc->ModifiedTimeStr());
    SetCellText(Row, 15, QString::number(Doc->GetDocId()));
}

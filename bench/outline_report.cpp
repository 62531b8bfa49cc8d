// The outline report (the multi-column outline's "Export To Word Table", and the index of an export
// to a folder) of the Drafts folder of a large project: the template copied and opened, one table
// row filled per document, the report saved. The run fails unless the report has a row per document.
#include "host/ZuAppU.h"
#include "host/word/PrjOutlineRptExporterMSWordU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Tables.h"
#include "common/WordHostDouble.h"
#include "support/LoadedProject.h"
#include "support/WidgetBenchMain.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// The rows of the report in the file: its outline table's data rows.
int ReportRows(word::Application& App, const QString& File)
{
    word::DocumentPtr report = App.documents().open(File);
    const int rows = report->tables().item(2).rows().count() - 1;
    report->close(word::DoNotSaveChanges);
    return rows;
}

void BM_OutlineReport(benchmark::State& state)
{
    ZuApp();  // the application controller gives the model its services
    benchsupport::TLoadedProject loaded(int(state.range(0)), int(state.range(1)));
    testutil::WordHostDouble host;
    TZuDoc* drafts = loaded.Project()->GetDraftsFolder();
    TZuDocList listed;
    drafts->GetVisibleDescendantsOfKinds(listed, true, ExportableKinds);
    QString report;
    for (auto _ : state) {
        if (!report.isEmpty())
            QFile::remove(report);
        TZuExportOptions options{drafts, true, loaded.Project(), QDir::tempPath(), {}};
        TPrjOutlineRptExporterMSWord().Export(options);
        report = options.OutputFile;
    }
    const int rows = ReportRows(host.app, report);
    QFile::remove(report);
    if (rows != listed.size())
        state.SkipWithError("the report does not have a row per document");
}

BENCHMARK(BM_OutlineReport)
    ->ArgNames({"docs", "depth"})
    ->Args({300, 2})
    ->Args({1000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

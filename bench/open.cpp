// Opening a project: the tree, the project row, statuses, labels and tags read into memory, against
// SQLite alone reading the same rows in one statement. As in the project manager, the full integrity
// check is deferred until the tree is shown (it then runs on a connection of its own): not timed.
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "support/BareSql.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The nodes read from the file (a compiled-output folder the loader adds in memory is not).
int64_t StoredNodes(const TZuProject& project)
{
    TZuDocList nodes;
    project.Root->GetDescendants(nodes, true, 0);
    return std::count_if(nodes.begin(), nodes.end(), [](const TZuDoc* doc) { return doc->GetDocId() != -1; });
}

void Open(benchmark::State& state, const benchsupport::TProjectShape& shape)
{
    const QString file = benchsupport::SharedProject(shape);
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        int64_t rows = 0;
        timer.Floor([&] { rows = benchsupport::BareQuery(file, benchsupport::TreeRowsSql); });
        TDocsDb db;
        db.DeferIntegrityCheck();
        std::unique_ptr<TZuProject> project;
        timer.Subject([&] {
            db.Open(file, false);
            project = std::make_unique<TZuProject>(file, &db);
            if (!op.LoadProject(nullptr, project.get()))
                state.SkipWithError("the project did not load");
        });
        if (StoredNodes(*project) != rows)
            state.SkipWithError("the tree lacks rows the floor read");
        project.reset();
        db.Close();
    }
}

BENCHMARK_CAPTURE(Open, novel, benchsupport::NovelShape())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Open, series, benchsupport::SeriesShape())->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ZuApp();  // the application controller gives the model its services, the generator's included
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

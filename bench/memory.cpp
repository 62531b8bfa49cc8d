// Memory of the process with the series open, and across a hundred searches of it: resident memory
// over that of the process before the project opened, after the first search, after the tenth and
// the hundredth (the same search as the first) and after the search is cleared, and the peak of the
// searches over the open project. The series is stored as the Word editor stores its documents (.docx
// with their page setup).
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "support/ProcessMemory.h"
#include "support/ProjectGenerator.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kTargetHits = 40000;

// Nine searches, so that the first and the hundredth are the same.
const QStringList Queries = {"Mirela", "\"old house\"", "Calder OR Saffi", "harbour",         "Tomas -Piran",
                             "lan*",   "Oriel",         "\"salt smoke\"",  "Ysolde OR Ketter"};

void Memory(benchmark::State& state)
{
    const QString file = benchsupport::SharedProject(benchsupport::EditorSeriesShape());
    for (auto _ : state) {
        const double empty = benchsupport::ResidentMB();
        TDocsDb db;
        db.Open(file, false);
        auto project = std::make_unique<TZuProject>(file, &db);
        if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, project.get())) {
            state.SkipWithError("the project did not load");
            break;
        }
        const double open = benchsupport::ResidentMB();
        if (!benchsupport::ResetPeakResident())
            state.SkipWithError("the peak cannot be measured from the open project on");
        TZuDocList nodes;
        project->Root->GetDescendants(nodes, true, 0);
        double first = 0;
        double tenth = 0;  // the first search again, after each of the others once
        int mostHits = 0;
        for (int i = 0; i < 100; ++i) {
            const QString& text = Queries[i % Queries.size()];
            int hits = 0;
            for (TZuDoc* node : nodes)
                if (db.DocMatches(node, text, true))
                    hits += node->GetSearchResultCount();
            mostHits = std::max(mostHits, hits);
            if (i == 0)
                first = benchsupport::ResidentMB();
            if (i == 9)
                tenth = benchsupport::ResidentMB();
        }
        // The target is set for a search listing 40,000 hits.
        if (mostHits < kTargetHits)
            state.SkipWithError("no search listed as many hits as the target names");
        const double hundredth = benchsupport::ResidentMB();
        for (TZuDoc* node : nodes)
            node->ClearSearchResults();
        const double cleared = benchsupport::ResidentMB();
        state.counters["open_MB"] = open - empty;
        state.counters["search1_MB"] = first - empty;
        state.counters["search10_MB"] = tenth - empty;
        state.counters["search100_MB"] = hundredth - empty;
        state.counters["cleared_MB"] = cleared - empty;
        state.counters["peak_MB"] = benchsupport::PeakResidentMB() - empty;
        state.counters["search_peak_over_open_MB"] = benchsupport::PeakResidentMB() - open;
        state.counters["most_hits"] = mostHits;
        project.reset();
        db.Close();
    }
}

BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // the corpus is written by the word processor
    ZuApp();                       // the application controller belongs to the empty process
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

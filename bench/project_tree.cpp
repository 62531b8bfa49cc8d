// The project tree of a 10,000-document project: rebuilding the rows after a notice (the model reads
// the project's nodes in place, so a rebuild is a reset and the re-expansion of open folders), painting
// the first screen after it, and repainting after a scroll of one page. Two shapes: documents spread
// over folders, and every document in one folder (the case a linked list of children makes slow).
// A move is told to the views as one moved row, not a rebuild: the last of a folder's documents
// moving to its top, painted after.
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "support/ShownProjectView.h"
#include "support/WidgetBenchMain.h"
#include "views/PrjTreeViewForm.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The project manager's tree, from the root, in a narrow pane.
struct LoadedTree : benchsupport::TShownProjectView<TfrmPrjTreeView> {
    LoadedTree(int documents, int depth)
        : TShownProjectView(documents, depth, {360, 900}, [](TZuProject* project) {
              return std::make_unique<TfrmPrjTreeView>(nullptr, project->Root, ssPrjMgrTree, project);
          })
    {}
};

void BM_Rebuild(benchmark::State& state)
{
    LoadedTree tree(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        tree.view->Rebuild();
    // Rows below the first screen: every document and folder is open, so about the whole project.
    state.counters["rows_below"] = tree.view->treePrj->verticalScrollBar()->maximum();
}

void BM_RebuildAndPaint(benchmark::State& state)
{
    LoadedTree tree(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        tree.view->Rebuild();
        tree.Paint();
    }
}

void BM_MoveAndPaint(benchmark::State& state)
{
    LoadedTree tree(int(state.range(0)), int(state.range(1)));
    TZuProject* project = tree.loaded.Project();
    TZuDoc* folder = project->GetDraftsFolder();
    while (folder->GetLastVisibleChild() && folder->GetLastVisibleChild()->HasVisibleChildren())
        folder = folder->GetLastVisibleChild();
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    for (auto _ : state) {
        TZuDoc* last = folder->GetLastVisibleChild();
        op.MoveDoc(nullptr, project, project->Db, last, folder, folder, nullptr, last->PrevSibling, true, false);
        tree.Paint();
    }
    state.counters["siblings"] = folder->GetVisibleChildCount(false);
}

void BM_ScrollRepaint(benchmark::State& state)
{
    LoadedTree tree(int(state.range(0)), int(state.range(1)));
    QScrollBar* bar = tree.view->treePrj->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        tree.Paint();
    }
}

BENCHMARK(BM_Rebuild)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAndPaint)
    ->ArgNames({"docs", "depth"})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAndPaint)
    ->ArgNames({"docs", "depth"})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollRepaint)
    ->ArgNames({"docs", "depth"})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

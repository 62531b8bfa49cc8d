// The multi-column outline of a 10,000-document project, rooted at the Drafts folder with every
// folder open: rebuilding the rows after a notice, painting the first screen after it, and bringing
// the totals row up to date after one document's target changed (the notice, then the totals' texts
// as the row paints them). Two shapes: documents spread over folders, and all of them in Drafts.
#include "support/ShownProjectView.h"
#include "support/WidgetBenchMain.h"
#include "views/MultiColPrjTreeViewForm.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Outline = TfrmMultiColPrjTreeView;

// The outline rooted at the Drafts folder, on a wide screen.
struct LoadedOutline : benchsupport::TShownProjectView<Outline> {
    LoadedOutline(int documents, int depth)
        : TShownProjectView(documents, depth, {1200, 900}, [](TZuProject* project) {
              return std::make_unique<Outline>(nullptr, project->GetDraftsFolder(), project);
          })
    {
    }
};

void BM_OutlineRebuild(benchmark::State& state)
{
    LoadedOutline outline(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        outline.view->Rebuild();
}

void BM_OutlineRebuildAndPaint(benchmark::State& state)
{
    LoadedOutline outline(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        outline.view->Rebuild();
        outline.Paint();
    }
}

// One document's target changes (as the properties pane changes it): the outline hears of it, and the
// totals row's two ratio texts are read as its paint reads them.
void BM_TotalsAfterOneEdit(benchmark::State& state)
{
    LoadedOutline outline(int(state.range(0)), int(state.range(1)));
    TZuPrjTreeModel* model = outline.view->Model();
    TZuDoc* doc = outline.loaded.Documents().back();
    int target = 0;
    for (auto _ : state) {
        doc->TargetWordCount = ++target;
        outline.view->AfterDocPropsChanged(doc, chTargetWordCount);
        for (int column : {Outline::colWordsTarget, Outline::colCharsTarget})
            benchmark::DoNotOptimize(model->IndexOfExtraRow(nkTotalsRow, column).data(MarkupTextRole));
    }
}

BENCHMARK(BM_OutlineRebuild)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineRebuildAndPaint)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsAfterOneEdit)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWidgetBenchmarks(argc, argv);
}

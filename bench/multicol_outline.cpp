// The multi-column outline of a 10,000-document project, rooted at the Drafts folder with every
// folder open: rebuilding the rows after a notice, painting the first screen after it, and bringing
// the totals row up to date after one document's target changed (the notice, then the totals' texts
// as the row paints them, then the screen). Two shapes: documents spread over folders, and all of them
// in Drafts. And scrolling a folder of 2,000 documents with synopses by page steps, each step with
// the repaint it causes, its median and its slowest step.
#include "support/MedianTimer.h"
#include "support/ShownProjectView.h"
#include "support/WidgetBenchMain.h"
#include "views/MultiColPrjTreeViewForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using Outline = TfrmMultiColPrjTreeView;

// The outline rooted at the Drafts folder, on a wide screen.
struct LoadedOutline : benchsupport::TShownProjectView<Outline> {
    LoadedOutline(int documents, int depth)
        : TShownProjectView(documents, depth, {1200, 900}, [](TZuProject* project) {
              return std::make_unique<Outline>(nullptr, project->GetDraftsFolder(), project);
          })
    {}
    // The first or the last document of the outline's rows (the project's last one may lie outside
    // Drafts): one on the screen, one far below it.
    TZuDoc* ShownDocument(bool Last) const
    {
        TZuDocList below;
        view->RootDoc()->GetVisibleDescendantsOfKinds(below, true, DocTypeBit(dtDocument));
        return below.isEmpty() ? nullptr : below.at(Last ? below.size() - 1 : 0);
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
// totals row's two ratio texts are read as its paint reads them; with OnScreen, the screen is brought
// up to date after it as well (what the change made dirty is repainted). The run fails unless the
// totals show the new target.
void TotalsAfterOneEdit(benchmark::State& state, bool OnScreen)
{
    LoadedOutline outline(int(state.range(0)), int(state.range(1)));
    TZuPrjTreeModel* model = outline.view->Model();
    TZuDoc* doc = outline.ShownDocument(state.range(2) == 0);
    const int others = outline.view->RootDoc()->SumTargetWordCount(true) - doc->GetTargetWordCount();
    int target = 0;
    QString words;
    for (auto _ : state) {
        doc->TargetWordCount = ++target;
        outline.view->AfterDocPropsChanged(doc, chTargetWordCount);
        words = model->IndexOfExtraRow(nkTotalsRow, Outline::colWordsTarget).data(MarkupTextRole).toString();
        benchmark::DoNotOptimize(model->IndexOfExtraRow(nkTotalsRow, Outline::colCharsTarget).data(MarkupTextRole));
        if (OnScreen)
            QCoreApplication::processEvents();
    }
    if (!words.contains(QStringLiteral(">%1<").arg(others + target)))
        state.SkipWithError("the totals row does not show the new target");
}

void BM_TotalsAfterOneEdit(benchmark::State& state) { TotalsAfterOneEdit(state, false); }
void BM_TotalsAfterOneEditOnScreen(benchmark::State& state) { TotalsAfterOneEdit(state, true); }

// A page step down (up from the bottom), then the repaint it causes, as the event loop paints it. The
// documents have synopses of a few lines, so that rows differ in height. The run fails unless the
// steps moved the rows.
void BM_OutlinePageStep(benchmark::State& state)
{
    LoadedOutline outline(int(state.range(0)), 0);
    for (TZuDoc* doc : outline.loaded.Documents())
        if (doc->IsDocument())
            doc->Synopsis = QStringLiteral("%1 reaches the harbour at dusk and finds the ferry gone; the letter in her "
                                           "pocket says otherwise, and the harbour master will not say more.")
                                .arg(doc->Title)
                                .repeated(1 + doc->GetDocId() % 3);
    outline.view->Rebuild();
    QApplication::processEvents();
    QScrollBar* bar = outline.view->treePrj->verticalScrollBar();
    benchsupport::TMedianTimer timer(state);
    auto action = QAbstractSlider::SliderPageStepAdd;
    double slowest = 0;
    int moved = 0;
    for (auto _ : state) {
        if (bar->value() == bar->maximum())
            action = QAbstractSlider::SliderPageStepSub;
        else if (bar->value() == bar->minimum())
            action = QAbstractSlider::SliderPageStepAdd;
        const int before = bar->value();
        QElapsedTimer step;
        step.start();
        timer.Start();
        bar->triggerAction(action);
        QApplication::processEvents();
        timer.Stop();
        slowest = std::max(slowest, step.nsecsElapsed() / 1e6);
        moved += bar->value() != before;
    }
    state.counters["max_ms"] = slowest;
    if (moved < int(state.iterations()) / 2)
        state.SkipWithError("the page steps did not scroll");
}

BENCHMARK(BM_OutlinePageStep)->ArgName("docs")->Arg(2000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineRebuild)
    ->ArgNames({"docs", "depth"})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineRebuildAndPaint)
    ->ArgNames({"docs", "depth"})
    ->Args({10000, 2})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
// edited: 0 the last document (far below the screen), 1 the first one (on it).
BENCHMARK(BM_TotalsAfterOneEdit)
    ->ArgNames({"docs", "depth", "edited"})
    ->ArgsProduct({{10000}, {2, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsAfterOneEditOnScreen)
    ->ArgNames({"docs", "depth", "edited"})
    ->ArgsProduct({{10000}, {2, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

// The multi-column outline of a 10,000-document project, rooted at the Drafts folder with every
// folder open: rebuilding the rows after a notice, painting the first screen after it, and bringing
// the totals row up to date after one document's target changed (the notice, then the totals' texts
// as the row paints them). Two shapes: documents spread over folders, and all of them in Drafts.
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "support/ProjectGenerator.h"
#include "views/MultiColPrjTreeViewForm.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Outline = TfrmMultiColPrjTreeView;

struct LoadedOutline {
    QTemporaryDir dir;
    TDocsDb db;
    std::unique_ptr<TZuProject> project;
    std::unique_ptr<Outline> view;
    TZuDocList documents;

    LoadedOutline(int count, int depth)
    {
        const QString file = dir.filePath("Large.zuprj");
        benchsupport::TProjectShape shape;
        shape.Documents = count;
        shape.FolderDepth = depth;
        shape.TextChars = 200;
        benchsupport::GenerateProject(file, shape);
        db.Open(file, false);
        project = std::make_unique<TZuProject>(file, &db);
        ZuApp()->ProjectOperator()->LoadProject(nullptr, project.get());
        project->Root->GetDescendants(documents, true, 0);
        for (TZuDoc* doc : documents)
            doc->Expanded = doc->IsFolder();
        view = std::make_unique<Outline>(nullptr, project->GetDraftsFolder(), project.get());
        project->AddObserver(view.get());
        view->resize(1200, 900);
        view->show();
        view->Rebuild();
        Paint();
    }
    ~LoadedOutline()
    {
        view.reset();
        project.reset();
        db.Close();
    }
    void Paint()
    {
        QWidget* viewport = view->treePrj->viewport();
        if (screen.size() != viewport->size())
            screen = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&screen);
    }
    QImage screen;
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
    TZuDoc* doc = outline.documents.back();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The project tree of a 10,000-document project: rebuilding the rows after a notice (the model reads
// the project's nodes in place, so a rebuild is a reset and the re-expansion of open folders), painting
// the first screen after it, and repainting after a scroll of one page. Two shapes: documents spread
// over folders, and every document in one folder (the case a linked list of children makes slow).
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "support/ProjectGenerator.h"
#include "views/PrjTreeViewForm.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A generated project loaded as the project manager loads it, every folder open, in a tree view.
struct LoadedTree {
    QTemporaryDir dir;
    TDocsDb db;
    std::unique_ptr<TZuProject> project;
    std::unique_ptr<TfrmPrjTreeView> view;

    LoadedTree(int documents, int depth)
    {
        const QString file = dir.filePath("Large.zuprj");
        benchsupport::TProjectShape shape;
        shape.Documents = documents;
        shape.FolderDepth = depth;
        shape.TextChars = 200;
        benchsupport::GenerateProject(file, shape);
        db.Open(file, false);
        project = std::make_unique<TZuProject>(file, &db);
        ZuApp()->ProjectOperator()->LoadProject(nullptr, project.get());
        TZuDocList all;
        project->Root->GetDescendants(all, true, 0);
        for (TZuDoc* doc : all)
            doc->Expanded = doc->IsFolder();
        view = std::make_unique<TfrmPrjTreeView>(nullptr, project->Root, ssPrjMgrTree, project.get());
        project->AddObserver(view.get());
        view->resize(360, 900);
        view->show();
        view->Rebuild();
        Paint();
    }
    ~LoadedTree()
    {
        view.reset();
        project.reset();
        db.Close();
    }
    // Renders the tree's visible rows, as a paint event does, into an image of the screen's size.
    void Paint()
    {
        QWidget* viewport = view->treePrj->viewport();
        if (screen.size() != viewport->size())
            screen = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&screen);
    }
    QImage screen;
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
BENCHMARK(BM_RebuildAndPaint)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollRepaint)->ArgNames({"docs", "depth"})->Args({10000, 2})->Args({10000, 0})->Unit(benchmark::kMillisecond);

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

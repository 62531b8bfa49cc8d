// A project given on the command line ("tamblor FILE.zuprj", what a double-click does), timed to the
// first drawn tree: the word processor opens the file, its document-open event hands it to the add-in's
// take-over, which closes the document; the project manager then loads the project as its form does
// (the integrity check deferred), builds its tree and paints it with rows. Against SQLite alone reading
// the tree's rows in one statement, in the same run, at 1,000, 10,000 and 50,000 documents of a series.
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "common/WordHostDouble.h"
#include "support/BareSql.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"
#include "views/PrjMgrTreeU.h"
#include "views/PrjTreeViewForm.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        paints += Event->type() == QEvent::Paint;
        return QObject::eventFilter(Watched, Event);
    }
};

// The project manager's pane with an opened project: the database, the project and its tree, made as
// the form makes them when it opens a file.
struct OpenedProject {
    TDocsDb db;
    std::unique_ptr<TZuProject> project;
    std::unique_ptr<IZuPrjMgrTree> tree;

    ~OpenedProject()
    {
        if (project && tree)
            project->RemoveObserver(tree->Observer());
        tree.reset();
        project.reset();
        db.Close();
    }
    // False when the project did not load. Painted counts the paints of the tree's rows.
    bool Open(const QString& file, QWidget& pane, QObject& painted)
    {
        db.DeferIntegrityCheck();
        db.Open(file, false);
        project = std::make_unique<TZuProject>(file, &db);
        tree = CreatePrjMgrTree(&pane, project.get());
        pane.layout()->addWidget(tree->Widget());
        tree->Widget()->show();
        View()->treePrj->viewport()->installEventFilter(&painted);
        project->AddObserver(tree->Observer());
        if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, project.get()))
            return false;
        tree->Rebuild();
        pane.repaint();
        return true;
    }
    TfrmPrjTreeView* View() const { return qobject_cast<TfrmPrjTreeView*>(tree->Widget()); }
    // Whether the tree's first row lies at the top of its viewport.
    bool ShowsRows() const { return View()->treePrj->indexAt(QPoint(2, 2)).isValid(); }
};

benchsupport::TProjectShape Series(int documents)
{
    benchsupport::TProjectShape shape = benchsupport::SeriesShape();
    shape.Documents = documents;
    return shape;
}

void BM_CommandLineOpen(benchmark::State& state)
{
    const QString file = benchsupport::SharedProject(Series(int(state.range(0))));
    testutil::WordHostDouble host;
    word::DocumentPtr taken;  // what the take-over got from the document-open event
    QObject::connect(&host.app, &word::Application::documentOpen,
                     [&taken](const word::DocumentPtr& doc) { taken = doc; });
    QWidget pane;  // the project manager's pane, of its usual size
    pane.setLayout(new QVBoxLayout);
    pane.layout()->setContentsMargins(0, 0, 0, 0);
    pane.resize(360, 900);
    pane.show();
    QApplication::processEvents();
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        timer.Floor([&] { benchmark::DoNotOptimize(benchsupport::BareQuery(file, benchsupport::TreeRowsSql)); });
        taken.reset();
        OpenedProject opened;
        PaintCounter painted;
        timer.Subject([&] {
            host.app.documents().open(file);
            if (!taken || taken->fullName() != word::DocumentPath(file)) {
                state.SkipWithError("the take-over did not get the file");
                return;
            }
            // Handed over unread: a project file read as text would hold its bytes as characters.
            if (taken->textDocument()->characterCount() > 1) {
                state.SkipWithError("the project file was read as a document");
                return;
            }
            const QString name = taken->fullName();
            taken->close(word::DoNotSaveChanges);
            taken.reset();
            if (!opened.Open(name, pane, painted))
                state.SkipWithError("the project did not load");
        });
        if (painted.paints == 0 || !opened.ShowsRows())
            state.SkipWithError("the tree was not painted with rows");
    }
}

BENCHMARK(BM_CommandLineOpen)
    ->ArgName("docs")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // the word processor's documents have windows
    ZuApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

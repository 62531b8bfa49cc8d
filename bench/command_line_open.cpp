// A project given on the command line ("tamblor FILE.zuprj", what a double-click does): the word
// processor opens the file, its document-open event hands it to the add-in's take-over, which closes
// the document and loads the project; against loading the project as the welcome page does, in the
// same run.
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "common/WordHostDouble.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QApplication>
#include <QObject>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The project as the welcome page opens it; false when it did not load.
bool LoadProject(const QString& file)
{
    TDocsDb db;
    db.Open(file, false);
    auto project = std::make_unique<TZuProject>(file, &db);
    const bool loaded = ZuApp()->ProjectOperator()->LoadProject(nullptr, project.get());
    project.reset();
    db.Close();
    return loaded;
}

void CommandLineOpen(benchmark::State& state, const benchsupport::TProjectShape& shape)
{
    const QString file = benchsupport::SharedProject(shape);
    testutil::WordHostDouble host;
    word::DocumentPtr taken;   // what the take-over got from the document-open event
    QObject::connect(&host.app, &word::Application::documentOpen, [&taken](const word::DocumentPtr& doc) { taken = doc; });
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        timer.Floor([&] {
            if (!LoadProject(file))
                state.SkipWithError("the project did not load");
        });
        taken.reset();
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
            if (!LoadProject(name))
                state.SkipWithError("the project did not load");
        });
        taken.reset();
    }
}

BENCHMARK_CAPTURE(CommandLineOpen, novel, benchsupport::NovelShape())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandLineOpen, series, benchsupport::SeriesShape())->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);   // the word processor's documents have windows
    ZuApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Compiling the Drafts of a large project into the compiled output: every document's content read
// from the project file and inserted into the working document with its title, the table of contents
// built and the result saved and stored. Against the word processor alone inserting the same content
// files into one document and saving it as .docx, in the same run.
#include "host/ZuAppU.h"
#include "host/word/NativeDocCompilerMSWordForm.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "common/WordHostDouble.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// A copy of the shared project, open, with the word processor's working document active.
class OpenProject {
public:
    explicit OpenProject(const benchsupport::TProjectShape& shape)
    {
        const QString file = dir_.filePath(QStringLiteral("Compile.zuprj"));
        if (!QFile::copy(benchsupport::SharedProject(shape), file) || !db_.Open(file, false))
            throw std::runtime_error("cannot open the project");
        project_ = std::make_unique<TZuProject>(file, &db_);
        if (!op_.LoadProject(nullptr, project_.get()))
            throw std::runtime_error("the project did not load");
        working_ = host_.app.documents().add();
        working_->saveAs(project_->GetWorkingDocFileName(), word::FormatXmlDocument);
        options_.RootDoc = project_->GetDraftsFolder();
        options_.RootDoc->GetFilteredDescendants(docs_, options_, true);
    }
    ~OpenProject()
    {
        project_.reset();
        db_.Close();
    }

    void Compile()
    {
        if (!form_.Execute(project_->GetExportFolder(), project_.get(), docs_, options_.RootDoc, options_, false))
            throw std::runtime_error("the compilation did not complete");
    }
    // The floor: the same content files inserted one after another into a new document, saved as .docx.
    void InsertAlone()
    {
        word::DocumentPtr doc = host_.app.documents().add(false);
        for (TZuDoc* d : docs_) {
            if (!d->IsTempContentFileExisting())
                continue;
            word::Range end = doc->content();
            end.collapse(word::CollapseEnd);
            end.insertFile(d->GetContentFileName());
        }
        doc->saveAs(dir_.filePath(QStringLiteral("floor.docx")), word::FormatXmlDocument);
        doc->close(word::DoNotSaveChanges);
    }

private:
    QTemporaryDir dir_;
    testutil::WordHostDouble host_;
    TZuProjectOperator& op_ = *ZuApp()->ProjectOperator();
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    word::DocumentPtr working_;
    TZuCompileOptions options_;
    TZuDocList docs_;
    TfrmNativeDocCompilerMSWord form_;
};

void CompileDrafts(benchmark::State& state, const benchsupport::TProjectShape& shape)
{
    OpenProject project(shape);
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        timer.Subject([&] { project.Compile(); });  // first: it extracts the content files the floor reads
        timer.Floor([&] { project.InsertAlone(); });
    }
}

BENCHMARK_CAPTURE(CompileDrafts, novel, benchsupport::NovelShape())->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // the compile form is a widget
    ZuApp();                       // the application controller gives the model its services
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

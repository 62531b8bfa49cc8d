// Switching documents in the Word editor: the writer has typed in the current document and makes the
// next one current, so the edited text is saved back (as .docx, with its statistics and its text for
// the index), the next document loaded into the working document and the changes committed. Against
// the word processor alone writing the same text as .docx and reading the next file, in the same run.
#include "host/TabWindowBaseForm.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordEditorForm.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"
#include "support/BenchWordHost.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// A stored project with two documents of Words words each, and the Word editor showing the first.
class TwoDocuments {
public:
    explicit TwoDocuments(int words)
    {
        const QString file = dir_.filePath("Switch.zuprj");
        if (!db_.CreateNewDb(file))
            throw std::runtime_error("cannot create the project");
        project_ = std::make_unique<TZuProject>(file, &db_);
        project_->CreateDefaultFolders();
        if (!op_.SaveNewProject(nullptr, project_.get(), nullptr))
            throw std::runtime_error("cannot store the project");
        for (int i = 0; i < 2; ++i)
            docs_[i] = AddDocument(QStringLiteral("Chapter %1").arg(i + 1), words, unsigned(i + 1));
        blank_ = host_.App.documents().add();
        project_->CurrentDoc = docs_[0];
        editor_.reset(TfrmTabWindowBase::Create<TMSWordEditor>(nullptr, &cover_, project_.get(), -1, docs_[0], 0));
        project_->AddObserver(editor_.get());
        if (!editor_->Activate())
            throw std::runtime_error("the editor did not load");
    }
    ~TwoDocuments()
    {
        project_->RemoveObserver(editor_.get());
        editor_.reset();
        project_.reset();
        db_.Close();
    }

    void Type(const QString& text)
    {
        word::Selection selection = blank_->activeWindow()->selection();
        selection.endKey(word::UnitStory, word::Move);
        selection.typeText(text);
    }
    // Makes the other document current; returns it.
    TZuDoc* SwitchToOther()
    {
        TZuDoc* next = project_->CurrentDoc == docs_[0] ? docs_[1] : docs_[0];
        op_.SetCurrentDoc(nullptr, project_.get(), next, ssPrjMgrTree, false, true);
        return next;
    }
    // The floor: the working document written as .docx, then the next document's file read.
    void SaveAndReadAlone(TZuDoc* next)
    {
        blank_->saveAs(dir_.filePath("floor.docx"), word::FormatXmlDocument);
        word::DocumentPtr read = host_.App.documents().open(sources_[next == docs_[0] ? 0 : 1], {.visible = false});
        read->close(word::DoNotSaveChanges);
    }
    TZuDoc* Current() const { return project_->CurrentDoc; }

private:
    TZuDoc* AddDocument(const QString& title, int words, unsigned seed)
    {
        TZuDoc* doc = op_.NewDoc(project_.get(), project_->GetDraftsFolder(), nullptr, false);
        doc->Title = title;
        const QString source = dir_.filePath(title + QStringLiteral(".docx"));
        word::DocumentPtr text = host_.App.documents().add(false);
        text->content().insertAfter(benchsupport::GenerateWords(words, seed).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
        text->saveAs(source, word::FormatXmlDocument);
        text->close(word::DoNotSaveChanges);
        sources_[seed - 1] = source;
        QFile::remove(doc->GetContentFileName());
        if (!QFile::copy(source, doc->GetContentFileName()))
            throw std::runtime_error("cannot copy the content");
        doc->ContentDirty = true;
        if (!op_.SaveDoc(nullptr, project_.get(), doc, nullptr, false))
            throw std::runtime_error("cannot store a document");
        QFile::remove(doc->GetContentFileName());
        doc->ContentExtracted = false;
        return doc;
    }

    QTemporaryDir dir_;
    benchsupport::TBenchWordHost host_;
    TZuProjectOperator& op_ = *ZuApp()->ProjectOperator();
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    TZuDoc* docs_[2] = {};
    QString sources_[2];
    word::DocumentPtr blank_;
    QWidget cover_;
    std::unique_ptr<TMSWordEditor> editor_;
};

void SwitchDocuments(benchmark::State& state)
{
    TwoDocuments project(int(state.range(0)));
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        project.Type(QStringLiteral(" The rain came at dusk."));
        TZuDoc* next = project.Current();
        timer.Floor([&] { project.SaveAndReadAlone(next); });
        timer.Subject([&] { project.SwitchToOther(); });
    }
}

BENCHMARK(SwitchDocuments)->ArgName("words")->Arg(500)->Arg(5000)->Arg(20000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);   // the editor's tab window is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

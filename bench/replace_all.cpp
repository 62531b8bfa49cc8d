// Replace All "the" across a project of the series' shape (scenes of 200 words saved by the Word editor),
// 1,000 or 10,000 of them: the hits the project search lists are replaced and the project saved, as the
// project tree's Replace All does with no document in the editor. Reported per changed document, against
// the floor of the word processor alone reading each document's file and making its new bytes, and
// SQLite storing them, 250 per transaction. "through_editor" is the way every document went before: made current in
// the Word editor one by one (a switch, with its save, per document), timed over the first Limit
// documents with hits. Each iteration works on a fresh copy of the project, searched beforehand, and
// checks that every hit was replaced.
#include "host/TabWindowBaseForm.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordEditorForm.h"
#include "host/word/ZuReplaceAllU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/SqliteDb.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Range.h"
#include "common/WordHostDouble.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"
#include "support/WidgetBenchMain.h"
#include "views/PrjMgrSearchFilterU.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

const QString kFind = QStringLiteral("the");
const QString kReplaceWith = QStringLiteral("yon");

// A copy of the generated project, loaded and searched for "the": every document with hits listed.
class SearchedCopy {
public:
    explicit SearchedCopy(int documents)
    {
        benchsupport::TProjectShape shape = benchsupport::EditorSeriesShape();
        shape.Documents = documents;
        const QString file = dir_.filePath("Replace.zuprj");
        if (!QFile::copy(benchsupport::SharedProject(shape), file) || !db_.Open(file, false))
            throw std::runtime_error("cannot copy the generated project");
        project_ = std::make_unique<TZuProject>(file, &db_);
        if (!op_.LoadProject(nullptr, project_.get()))
            throw std::runtime_error("cannot load the generated project");
        bool failed = false;
        TZuSearchFilter filter(&db_);
        filter.Run(project_->Root, kFind, failed);
        project_->Root->GetVisibleDescendantsOfKinds(docs_, true, DocTypeBit(dtDocument));
        for (TZuDoc* doc : docs_)
            hits_ += doc->GetSearchResultCount();
        if (failed || hits_ == 0)
            throw std::runtime_error("the search found nothing");
    }
    ~SearchedCopy()
    {
        if (editor_)
            project_->RemoveObserver(editor_.get());
        editor_.reset();
        project_.reset();
        db_.Close();
    }
    TZuProject* Project() const { return project_.get(); }
    // The documents with hits, in tree order; the first Limit of them when Limit > 0.
    TZuDocList WithHits(int limit) const
    {
        TZuDocList list;
        for (TZuDoc* doc : docs_)
            if (doc->HasSearchResults() && (limit <= 0 || list.size() < limit))
                list.Add(doc);
        return list;
    }
    // The Word editor showing the project's documents in its working document.
    void OpenEditor(word::Application& app)
    {
        app.documents().add();
        TZuDoc* first = WithHits(1).first();
        project_->CurrentDoc = first;
        editor_.reset(TfrmTabWindowBase::Create<TMSWordEditor>(nullptr, &cover_, project_.get(), -1, first, 0));
        project_->AddObserver(editor_.get());
        if (!editor_->Activate())
            throw std::runtime_error("the editor did not load");
    }
    // Every hit asked for was replaced.
    static bool AllReplaced(const TZuDocList& docs)
    {
        for (const TZuDoc* doc : docs)
            for (const TZuSearchReplaceInfo& hit : doc->SearchResults)
                if (hit.Outcome != TZuReplaceOutcome::Replaced)
                    return false;
        return true;
    }

private:
    QTemporaryDir dir_;
    TZuProjectOperator& op_ = *ZuApp()->ProjectOperator();
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    TZuDocList docs_;
    int hits_ = 0;
    QWidget cover_;
    std::unique_ptr<TMSWordEditor> editor_;
};

// The word processor alone reading and writing a document of the same text per changed document, and
// SQLite storing that many files, a batch per transaction.
class Floor {
public:
    explicit Floor(word::Application& app)
    {
        word::DocumentPtr doc = app.documents().add(false);
        doc->content().insertAfter(
            benchsupport::GenerateWords(200, 1).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
        doc->saveAs(dir_.filePath("scene.docx"), word::FormatXmlDocument);
        doc->close(word::DoNotSaveChanges);
        db_.setFileName(dir_.filePath("floor.sqlite"));
        db_.open(sqlite::Database::OpenMode::ReadWriteCreate);
        db_.execute(QStringLiteral("create table Saved(Id integer primary key, Content blob)"));
    }
    void Run(int documents)
    {
        const QString source = dir_.filePath("scene.docx");
        for (int first = 0; first < documents; first += kReplaceBatchSize) {
            db_.beginTransaction();
            for (int i = first; i < qMin(first + kReplaceBatchSize, documents); ++i) {
                const QByteArray bytes = word::DocumentFileBytes(word::ReadDocumentFile(source),
                                                                 word::FormatXmlDocument);
                sqlite::Statement(db_, QStringLiteral("insert or replace into Saved(Id, Content) values (?, ?)"))
                    .bind(1, i)
                    .bindBlob(2, bytes)
                    .run();
            }
            db_.commit();
        }
    }

private:
    QTemporaryDir dir_;
    sqlite::Database db_;
};

void Report(benchmark::State& state, int64_t changed, double seconds)
{
    state.counters["changed_docs"] = double(changed);
    state.counters["ms_per_changed_doc"] = changed > 0 ? seconds * 1e3 / double(changed) : 0.0;
}

void ReplaceAll(benchmark::State& state)
{
    testutil::WordHostDouble host;
    Floor floor(host.app);
    benchsupport::TPairedTimer timer(state);
    int64_t changed = 0;
    double seconds = 0;
    for (auto _ : state) {
        SearchedCopy project(int(state.range(0)));
        const TZuDocList docs = project.WithHits(0);
        changed += docs.size();
        timer.Floor([&] { floor.Run(int(docs.size())); });
        const auto start = std::chrono::steady_clock::now();
        timer.Subject([&] {
            ReplaceAllHits(project.Project(), docs, kReplaceWith, nullptr, ssPrjMgrTree);
            ZuApp()->ProjectOperator()->SaveAll(nullptr, project.Project(), false);
        });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!SearchedCopy::AllReplaced(docs))
            state.SkipWithError("a hit was not replaced");
    }
    Report(state, changed, seconds);
}

// Each document made current in the editor and its hits replaced there, as every replace went before.
void ReplaceAllThroughEditor(benchmark::State& state)
{
    testutil::WordHostDouble host;
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    int64_t changed = 0;
    double seconds = 0;
    for (auto _ : state) {
        SearchedCopy project(int(state.range(0)));
        project.OpenEditor(host.app);
        const TZuDocList docs = project.WithHits(int(state.range(1)));
        changed += docs.size();
        const auto start = std::chrono::steady_clock::now();
        for (TZuDoc* doc : docs)
            for (int hit = 0; hit < doc->GetSearchResultCount(); ++hit) {
                TZuSearchReplaceInfo info = doc->SearchResults.at(hit);
                info.Replace = true;
                info.ReplaceWith = kReplaceWith;
                op.ShowSearchHit(project.Project(), doc, ssPrjMgrTree, info);
            }
        op.SaveAll(nullptr, project.Project(), false);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += took;
        state.SetIterationTime(took);
        if (!SearchedCopy::AllReplaced(docs))
            state.SkipWithError("a hit was not replaced");
    }
    Report(state, changed, seconds);
}

BENCHMARK(ReplaceAll)
    ->ArgNames({"documents"})
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceAllThroughEditor)
    ->ArgNames({"documents", "limit"})
    ->Args({1000, 300})
    ->Args({10000, 300})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

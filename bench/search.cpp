// The project search as the project manager's filter runs it: every node of the tree, in post-order,
// tested by its title and then by the full-text index, which records its hits; against SQLite alone
// running the same MATCH once with offsets(), and ("stock") the same MATCH on a copy of the index
// made by SQLite's stock porter tokenizer. Between two searches the previous one is cleared and the
// file changes, so that every search reads the index afresh.
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/DocsDbSearchU.h"
#include "model/ZuProjectU.h"
#include "model/util/ZuSearchTextU.h"
#include "support/BareSql.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

const char* const BareMatch = "select rowid, offsets(DocsFTS) from DocsFTS where DocsFTS MATCH ?";

// The series, open, with its nodes listed as the filter visits them.
class OpenSeries {
public:
    OpenSeries() : file_(benchsupport::SharedProject(benchsupport::SeriesShape()))
    {
        db_.Open(file_, false);
        project_ = std::make_unique<TZuProject>(file_, &db_);
        if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, project_.get()))
            throw std::runtime_error("the series did not load");
        project_->Root->GetDescendants(nodes_, true, 0);
    }
    ~OpenSeries()
    {
        project_.reset();
        db_.Close();
    }
    const QString& File() const { return file_; }

    // Returns the number of hits.
    int Filter(const QString& text)
    {
        int hits = 0;
        for (TZuDoc* node : nodes_) {
            if (!node->Title.contains(text, Qt::CaseInsensitive) && db_.DocMatches(node, text, true))
                hits += node->GetSearchResultCount();
        }
        return hits;
    }
    void Clear()
    {
        for (TZuDoc* node : nodes_)
            node->ClearSearchResults();
        db_.SetOptionInt(QStringLiteral("bench.search"), ++clears_);
    }

private:
    QString file_;
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    TZuDocList nodes_;
    int clears_ = 0;
};

void Search(benchmark::State& state, const char* query)
{
    OpenSeries series;
    const QString text = QString::fromUtf8(query);
    const QString matchText = RewriteFtsQuery(NormaliseSearchQuery(text));   // what SQLite is given
    const QString stockIndex = benchsupport::StockIndexCopy(series.File());
    benchsupport::TPairedTimer timer(state);
    int64_t documents = 0;
    int64_t stockDocuments = 0;
    int hits = 0;
    for (auto _ : state) {
        series.Clear();
        timer.Floor([&] { documents = benchsupport::BareQuery(series.File(), BareMatch, matchText); });
        timer.Beside("stock", [&] {
            stockDocuments = benchsupport::BareQuery(stockIndex, BareMatch, matchText, benchsupport::TTokenizer::Stock);
        });
        timer.Subject([&] { hits = series.Filter(text); });
        // The filter found what SQLite finds: every matching document has hits.
        if (hits < documents || documents == 0)
            state.SkipWithError("the filter found fewer documents than the index holds");
    }
    state.counters["documents"] = double(documents);
    state.counters["stock_documents"] = double(stockDocuments);
    state.counters["hits"] = hits;
}

BENCHMARK_CAPTURE(Search, word, "Mirela")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, phrase, "\"old house\"")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, or, "Calder OR Saffi")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, common_word, "harbour")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ZuApp();   // the application controller gives the model its services, the generator's included
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

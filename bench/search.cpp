// The project search on the generated series (10,000 or 50,000 scenes, the size a parameter), timed two
// ways against SQLite alone running the same MATCH once with offsets() ("floor", the project's
// tokenizer) and the same MATCH on a copy of the index made by SQLite's stock porter tokenizer
// ("stock", the goal's floor):
// - Filter: the project manager's filter pass over the tree, which tests every title and records each
//   matching document's hits, and the tree's rows read afterwards with a row per hit;
// - SearchBox: the whole path a writer sees: the text put into the project manager's search box (its
//   change handler runs the filter and tells the views), the tree rebuilt by its posted message, and
//   one repaint of the tree. The box is cleared (everything shown) before each search, untimed; the
//   repaint of the tree alone is reported as repaint_ms.
// Between two searches the file changes, so that every search reads the index afresh.
// The rare term, "gentle", is in the text of one scene in a thousand (added to a copy of the series);
// the rare phrase is two names side by side, each of them common.
#include "host/ZuAppU.h"
#include "model/DocsDbSearchU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/ZuSearchTextU.h"
#include "platform/vcl/Messages.h"
#include "support/BareSql.h"
#include "common/WordHostDouble.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"
#include "views/PrjMgrForm.h"
#include "views/PrjMgrSearchFilterU.h"
#include "views/PrjMgrTreeU.h"
#include "views/PrjTreeViewForm.h"
#include "views/ZuPrjTreeModelU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

const char* const BareMatch = "select rowid, offsets(DocsFTS) from DocsFTS where DocsFTS MATCH ?";
const char* const RareWord = "gentle";
constexpr int RareEvery = 1000;  // one scene in this many holds the rare word

// The series of that size with the rare word in the text of every RareEvery-th scene (its index row;
// the content files stay as generated), made on first use beside the series and reused.
QString RareWordSeries(int documents)
{
    benchsupport::TProjectShape shape = benchsupport::SeriesShape();
    shape.Documents = documents;
    const QString series = benchsupport::SharedProject(shape);
    const QString file = series.chopped(6) + QStringLiteral("-%1.zuprj").arg(QString::fromLatin1(RareWord));
    if (QFile::exists(file))
        return file;
    const QString partial = file + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(series, partial))
        throw std::runtime_error("cannot copy the series");
    {
        TDocsDb db;
        db.Open(partial, false);
        TZuProject project(partial, &db);
        if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, &project))
            throw std::runtime_error("the series did not load");
        TZuDocList all;
        project.Root->GetDescendants(all, true, 0);
        db.BeginTransaction();
        for (TZuDoc* doc : all) {
            if (doc->DocType != dtDocument || doc->Title.section(u' ', 1).toInt() % RareEvery != 1)
                continue;
            db.LoadDocFtsText(doc);
            doc->FtsText += QStringLiteral(" The wind was %1 that night.").arg(QString::fromLatin1(RareWord));
            doc->ContentDirty = true;
            db.SaveDocFtsText(doc, false);
        }
        db.Commit();
        db.Close();
    }
    if (!QFile::rename(partial, file))
        throw std::runtime_error("cannot rename the series copy");
    return file;
}

QString SeriesFile(int documents, bool rare)
{
    static std::map<std::pair<int, bool>, QString> files;
    QString& file = files[{documents, rare}];
    if (file.isEmpty()) {
        benchsupport::TProjectShape shape = benchsupport::SeriesShape();
        shape.Documents = documents;
        file = rare ? RareWordSeries(documents) : benchsupport::SharedProject(shape);
    }
    return file;
}

// The hit rows of a tree model, read as a view reads them.
int HitRows(const TZuPrjTreeModel& rows, const QModelIndex& parent)
{
    int hits = 0;
    const int count = rows.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex node = rows.index(row, 0, parent);
        if (rows.NodeData(node).IsHit())
            ++hits;
        else
            hits += HitRows(rows, node);
    }
    return hits;
}

// The series, open, with its nodes listed as the filter visits them.
class OpenSeries {
public:
    explicit OpenSeries(const QString& file) : file_(file)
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

    // Returns the number of hit rows.
    int Filter(const QString& text)
    {
        bool failed = false;
        TZuSearchFilter filter(&db_);
        filter.Run(project_->Root, text, failed);
        TZuPrjTreeModel rows(4, nullptr);
        rows.SetRootDoc(project_->Root);
        return HitRows(rows, QModelIndex());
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

// The floors of one search, run right before the subject.
struct Floors {
    QString file;
    QString stockIndex;
    QString matchText;  // what SQLite is given
    int64_t documents = 0;
    int64_t stockDocuments = 0;

    Floors(const QString& File, const QString& text)
        : file(File),
          stockIndex(benchsupport::StockIndexCopy(File)),
          matchText(RewriteFtsQuery(NormaliseSearchQuery(text)))
    {}
    void Run(benchsupport::TPairedTimer& timer)
    {
        timer.Floor([&] { documents = benchsupport::BareQuery(file, BareMatch, matchText); });
        timer.Beside("stock", [&] {
            stockDocuments = benchsupport::BareQuery(stockIndex, BareMatch, matchText, benchsupport::TTokenizer::Stock);
        });
    }
    void Report(benchmark::State& state, int hits) const
    {
        state.counters["documents"] = double(documents);
        state.counters["stock_documents"] = double(stockDocuments);
        state.counters["hits"] = hits;
    }
};

void Filter(benchmark::State& state, const char* query, bool rare)
{
    const QString file = SeriesFile(int(state.range(0)), rare);
    OpenSeries series(file);
    const QString text = QString::fromUtf8(query);
    Floors floors(file, text);
    int hits = 0;
    {
        benchsupport::TPairedTimer timer(state);
        for (auto _ : state) {
            series.Clear();
            floors.Run(timer);
            timer.Subject([&] { hits = series.Filter(text); });
            // The filter found what SQLite finds: every matching document has hits.
            if (hits < floors.documents || floors.documents == 0)
                state.SkipWithError("the filter found fewer documents than the index holds");
        }
    }
    floors.Report(state, hits);
}

// The project manager over a copy of the series, shown in a narrow pane as in the Word window.
class ShownPrjMgr {
public:
    explicit ShownPrjMgr(const QString& file)
    {
        copy_ = dir_.filePath(QStringLiteral("Series.zuprj"));
        if (!QFile::copy(file, copy_))
            throw std::runtime_error("cannot copy the series");
        form_.resize(320, 900);
        form_.show();
        if (!form_.OpenProject(copy_, false) || !form_.TreeView())
            throw std::runtime_error("the project manager did not open the series");
        // As the window's pane attaches it: the form hears the project's notices, a search's among them.
        form_.GetProject()->AddObserver(form_.GetObserver());
        Settle();
    }
    ~ShownPrjMgr() { form_.CloseProject(); }

    // What the writer does: the search text goes into the box, the views catch up, the tree is drawn.
    void Search(const QString& text)
    {
        form_.edtSearch->insert(text);
        Settle();
    }
    // Back to the whole tree; the file changes, so that the next search reads the index afresh.
    void Clear()
    {
        form_.edtSearch->clear();
        Settle();
        form_.DocsDb()->SetOptionInt(QStringLiteral("bench.search"), ++clears_);
    }
    void Paint()
    {
        QWidget* viewport = Tree()->treePrj->viewport();
        if (screen_.size() != viewport->size())
            screen_ = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&screen_);
    }
    int HitRows() const { return ::HitRows(*Tree()->Model(), QModelIndex()); }

private:
    TfrmPrjTreeView* Tree() const { return qobject_cast<TfrmPrjTreeView*>(form_.TreeView()->Widget()); }
    void Settle()
    {
        vcl::DrainPostedMessages();
        Paint();
    }

    testutil::WordHostDouble host_;
    QTemporaryDir dir_;
    QString copy_;
    TfrmPrjMgr form_;
    QImage screen_;
    int clears_ = 0;
};

void SearchBox(benchmark::State& state, const char* query, bool rare)
{
    const QString file = SeriesFile(int(state.range(0)), rare);
    ShownPrjMgr shown(file);
    const QString text = QString::fromUtf8(query);
    Floors floors(file, text);  // the series itself: the same index, its stock copy kept beside it
    int hits = 0;
    double repaint = 0;
    {
        benchsupport::TPairedTimer timer(state);
        for (auto _ : state) {
            shown.Clear();
            floors.Run(timer);
            timer.Subject([&] { shown.Search(text); });
            QElapsedTimer painting;
            painting.start();
            shown.Paint();
            repaint += double(painting.nsecsElapsed()) / 1e6;
            hits = shown.HitRows();
            if (hits < floors.documents || floors.documents == 0)
                state.SkipWithError("the tree shows fewer hits than the index holds documents");
        }
    }
    state.counters["repaint_ms"] = benchmark::Counter(repaint, benchmark::Counter::kAvgIterations);
    floors.Report(state, hits);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("docs")->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
}
void SeriesSize(benchmark::internal::Benchmark* b)
{
    b->ArgName("docs")->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Filter, rare_word, "gentle", true)->Apply(Sizes);
BENCHMARK_CAPTURE(Filter, rare_phrase, "\"Quillon Saffi\"", true)->Apply(Sizes);
BENCHMARK_CAPTURE(SearchBox, rare_word, "gentle", true)->Apply(Sizes);
BENCHMARK_CAPTURE(SearchBox, rare_phrase, "\"Quillon Saffi\"", true)->Apply(Sizes);
BENCHMARK_CAPTURE(Filter, word, "Mirela", false)->Apply(SeriesSize);
BENCHMARK_CAPTURE(Filter, phrase, "\"old house\"", false)->Apply(SeriesSize);
BENCHMARK_CAPTURE(Filter, or, "Calder OR Saffi", false)->Apply(SeriesSize);
BENCHMARK_CAPTURE(Filter, common_word, "harbour", false)->Apply(SeriesSize);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ZuApp();  // the application controller gives the model its services, the generator's included
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Switching documents in the Word editor: the writer has typed in the current document and makes the
// next one current, so the edited text is saved back (as .docx, with its statistics and its text for
// the index), the next document loaded into the working document and the changes committed. Against
// the word processor alone writing a document of its own holding the same text as .docx and reading
// the next file, plus one SQLite transaction, in the same run. The floor lays the text it read out
// once, whole, at the page's width, as a window showing it to the writer does: the switch lays its text
// out whole too (the working document is shown and its lines and pages counted). A document opened
// invisible would get only its first part laid out (at 20,000 words about a third), the rest being left
// to an event loop the benchmark never runs; one opened and then given the page's width would be laid
// out two or three times.
// The two documents stand either in a project of their own or among the series' 10,000 scenes (or a
// generated 50,000), so that what a switch costs beyond its own two documents shows.
// Each iteration checks that the typed text reached the stored .docx and the index. switch_cpu_ms is the
// processor time the switch took on all threads, the figure to compare across project sizes.
#include "host/TabWindowBaseForm.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordEditorForm.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/Window.h"
#include "model/util/SqliteDb.h"
#include "model/util/ZuDurableFileU.h"
#include "support/BareSql.h"
#include "common/WordHostDouble.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"
#include "support/WidgetBenchMain.h"

#include <QFile>
#include <QAbstractTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

// Generated text with Word's paragraph marks.
QString Paragraphs(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")); }

// A stored project with two documents of Words words each (alone, or among Others generated ones), and
// the Word editor showing the first.
class TwoDocuments {
public:
    TwoDocuments(int words, int others)
    {
        const QString file = dir_.filePath("Switch.zuprj");
        if (others == 0)
            CreateProject(file);
        else
            LoadCopyOf(file, others);
        for (int i = 0; i < 2; ++i)
            docs_[i] = AddDocument(QStringLiteral("Chapter %1").arg(i + 1), words, unsigned(i + 1));
        blank_ = host_.app.documents().add();
        for (int i = 0; i < 2; ++i) {
            floorDocs_[i] = host_.app.documents().add(false);
            floorDocs_[i]->content().insertAfter(Paragraphs(benchsupport::GenerateWords(words, unsigned(i + 1))));
        }
        floorDb_.setFileName(dir_.filePath("floor.sqlite"));
        floorDb_.open(sqlite::Database::OpenMode::ReadWriteCreate);
        floorDb_.execute(QStringLiteral("create table Saved(Id integer primary key, Content blob)"));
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

    // The writer types Text at the end of the working document; the floor's document gets it too.
    void Type(const QString& text)
    {
        word::Selection selection = blank_->activeWindow()->selection();
        selection.endKey(word::UnitStory, word::Move);
        selection.typeText(text);
        FloorDoc()->content().insertAfter(text);
    }
    // The floor's copy of the current document.
    const word::DocumentPtr& FloorDoc() const { return floorDocs_[CurrentIndex()]; }
    int CurrentIndex() const { return project_->CurrentDoc == docs_[0] ? 0 : 1; }
    TZuDoc* Other() const { return project_->CurrentDoc == docs_[0] ? docs_[1] : docs_[0]; }
    // Makes the other document current; returns it.
    TZuDoc* SwitchToOther()
    {
        TZuDoc* next = Other();
        op_.SetCurrentDoc(nullptr, project_.get(), next, ssPrjMgrTree, false, true);
        return next;
    }
    // The floor: a document holding the same text written as .docx, the next document's file read,
    // and one transaction writing that many bytes.
    void SaveAndReadAlone(TZuDoc* next)
    {
        const QString floorFile = dir_.filePath(QStringLiteral("floor%1.docx").arg(CurrentIndex()));
        FloorDoc()->saveAs(floorFile, word::FormatXmlDocument);
        LayOutWhole(word::ReadDocumentFile(sources_[next == docs_[0] ? 0 : 1]));
        QFile written(floorFile);
        if (!written.open(QIODevice::ReadOnly))
            throw std::runtime_error("the floor wrote nothing");
        floorDb_.beginTransaction();
        sqlite::Statement(floorDb_, QStringLiteral("insert or replace into Saved(Id, Content) values (1, ?)"))
            .bindBlob(1, written.readAll())
            .run();
        floorDb_.commit();
    }
    // What a window showing Content does: its text laid out whole, without a margin, at the page's width.
    static void LayOutWhole(const word::DocumentContent& content)
    {
        word::LayOutForStatistics(*content.text, word::SectionSpans(content));
        if (content.text->documentLayout()->documentSize().height() <= 0)
            throw std::runtime_error("the floor laid nothing out");
    }
    // Whether Marker is in Doc's stored .docx and found in the index under Doc.
    bool Stored(const TZuDoc* doc, const QString& marker)
    {
        const QString file = project_->FileName;
        const QByteArray id = QByteArray::number(doc->DocId);
        const QByteArray indexed = benchsupport::BareValue(file, "select count(*) from DocsFTS where DocsFTS match '" +
                                                                     marker.toUtf8() + "' and rowid=" + id);
        if (indexed != "1")
            return false;
        QFile stored(dir_.filePath("stored.docx"));
        if (!stored.open(QIODevice::WriteOnly) ||
            stored.write(benchsupport::BareValue(file, "select Content from Docs where DocId=" + id)) <= 0)
            return false;
        stored.close();
        word::DocumentPtr read = host_.app.documents().open(stored.fileName(), {.visible = false});
        const bool found = read->content().text().contains(marker);
        read->close(word::DoNotSaveChanges);
        return found;
    }
    TZuDoc* Current() const { return project_->CurrentDoc; }

private:
    void CreateProject(const QString& file)
    {
        if (!db_.CreateNewDb(file))
            throw std::runtime_error("cannot create the project");
        project_ = std::make_unique<TZuProject>(file, &db_);
        project_->CreateDefaultFolders();
        if (!op_.SaveNewProject(nullptr, project_.get(), nullptr))
            throw std::runtime_error("cannot store the project");
    }
    // A copy of the generated series (or a larger one of its shape), loaded as the project manager loads it.
    void LoadCopyOf(const QString& file, int documents)
    {
        benchsupport::TProjectShape shape = benchsupport::SeriesShape();
        shape.Documents = documents;
        // The copy is put on the disk first: a project opened is not one just written, whose pages the
        // first commits would otherwise wait to write out whole.
        if (!QFile::copy(benchsupport::SharedProject(shape), file) || !SyncFile(file) || !db_.Open(file, false))
            throw std::runtime_error("cannot copy the generated project");
        project_ = std::make_unique<TZuProject>(file, &db_);
        if (!op_.LoadProject(nullptr, project_.get()))
            throw std::runtime_error("cannot load the generated project");
    }
    TZuDoc* AddDocument(const QString& title, int words, unsigned seed)
    {
        TZuDoc* doc = op_.NewDoc(project_.get(), project_->GetDraftsFolder(), nullptr, false);
        doc->Title = title;
        const QString source = dir_.filePath(title + QStringLiteral(".docx"));
        word::DocumentPtr text = host_.app.documents().add(false);
        text->content().insertAfter(Paragraphs(benchsupport::GenerateWords(words, seed)));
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
    testutil::WordHostDouble host_;
    TZuProjectOperator& op_ = *ZuApp()->ProjectOperator();
    TDocsDb db_;
    std::unique_ptr<TZuProject> project_;
    TZuDoc* docs_[2] = {};
    QString sources_[2];
    word::DocumentPtr blank_;
    word::DocumentPtr floorDocs_[2];
    sqlite::Database floorDb_;
    QWidget cover_;
    std::unique_ptr<TMSWordEditor> editor_;
};

// A word found nowhere else, made of letters only: "zorvathb", "zorvathc", ...
QString MarkerWord(int n)
{
    QString word = QStringLiteral("zorvath");
    do {
        word += QChar(u'a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

// The processor time of every thread of the process, in seconds: what a switch costs without the
// waits for the disk, which a shared machine's other writers stretch.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void SwitchDocuments(benchmark::State& state)
{
    TwoDocuments project(int(state.range(0)), int(state.range(1)));
    benchsupport::TPairedTimer timer(state);
    double cpu = 0;
    for (int i = 0; state.KeepRunning(); ++i) {
        const QString marker = MarkerWord(i);
        project.Type(QStringLiteral(" The rain came at dusk on %1.").arg(marker));
        TZuDoc* edited = project.Current();
        timer.Floor([&] { project.SaveAndReadAlone(project.Other()); });
        const double before = ProcessCpuSeconds();
        timer.Subject([&] { project.SwitchToOther(); });
        cpu += ProcessCpuSeconds() - before;
        if (!project.Stored(edited, marker))
            state.SkipWithError("the typed text did not reach the stored document and the index");
    }
    state.counters["switch_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

BENCHMARK(SwitchDocuments)
    ->ArgNames({"words", "others"})
    ->Args({500, 0})
    ->Args({5000, 0})
    ->Args({20000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The same number of switches at every project size: what is typed makes the two documents grow, so a
// case run more often would switch longer documents.
BENCHMARK(SwitchDocuments)
    ->ArgNames({"words", "others"})
    ->Args({200, 0})
    ->Args({200, 10000})
    ->Args({200, 50000})
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

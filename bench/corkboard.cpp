// The corkboard at 10,000 cards, in grid and in free-form mode: a relayout after a width change must
// stay within 50 ms, a scroll with its repaint within a frame (16 ms), at the median; memory per card
// must show that no card keeps a picture of its own (a card picture is 239 x 176 x 4 bytes, 168 KB).
// And the corkboard tab as the program shows it, on a folder of a loaded project whose documents
// have synopses: the whole tab painted, and a scroll by a third of a page with the tab painted after it.
#include "support/LoadedProject.h"
#include "support/MedianTimer.h"
#include "support/ProcessMemory.h"
#include "support/WidgetBenchMain.h"
#include "host/TabWindowBaseForm.h"
#include "platform/vcl/Messages.h"
#include "views/CorkBoardAligned.h"
#include "views/TabWindowCorkboardForm.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

namespace {

constexpr int kCards = 10000;

struct Note {
    QString title;
    QString synopsis;
};

// A shown board of kCards cards with titles and synopses; FreeForm scatters them over a wide board.
class BenchBoard {
public:
    explicit BenchBoard(bool FreeForm)
    {
        board.EnableAnimatedMove = false;
        board.AlignToGrid = !FreeForm;
        board.OnGetCardTitle = [](TZuCard* c, QString& t) { t = static_cast<Note*>(c->DataSourceObj)->title; };
        board.OnGetCardText = [](TZuCard* c, QString& t) { t = static_cast<Note*>(c->DataSourceObj)->synopsis; };
        board.resize(1200, 800);
        board.show();
        QApplication::processEvents();
        const double before = benchsupport::ResidentMB();
        for (int i = 0; i < kCards; ++i) {
            notes.push_back({QStringLiteral("Scene %1").arg(i + 1),
                             QStringLiteral("She reaches the harbour at dusk and finds the ferry gone; the letter "
                                            "in her pocket says otherwise. Scene %1.")
                                 .arg(i + 1)});
            const QPoint at = FreeForm ? QPoint((i % 60) * 230 + (i * 37) % 90, (i / 60) * 170 + (i * 53) % 70)
                                       : QPoint(0, 0);
            board.AddCardObj(&notes.back(), at, false);
        }
        board.UpdateBitmapSize();
        if (!FreeForm)
            board.Arrange(false);
        QApplication::processEvents();
        kbPerCard = (benchsupport::ResidentMB() - before) * 1024 / kCards;
    }
    TCorkBoardAligned board;
    std::deque<Note> notes;
    double kbPerCard = 0;
};

void BM_RelayoutOnWidthChange(benchmark::State& state)
{
    BenchBoard bench(state.range(0) != 0);
    benchsupport::TMedianTimer timer(state);
    int width = 1200;
    for (auto _ : state) {
        width = width == 1200 ? 950 : 1200;
        timer.Start();
        bench.board.resize(width, 800);  // the grid re-arranges, the board takes its new size
        timer.Stop();
        QApplication::processEvents();
    }
    state.counters["kb_per_card"] = bench.kbPerCard;
}
BENCHMARK(BM_RelayoutOnWidthChange)->ArgName("freeform")->Arg(0)->Arg(1)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_ScrollRepaint(benchmark::State& state)
{
    BenchBoard bench(state.range(0) != 0);
    QScrollBar* bar = bench.board.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    benchsupport::TMedianTimer timer(state);
    int direction = 1;
    for (auto _ : state) {
        timer.Start();
        bar->setValue(bar->value() + direction * bar->pageStep() / 3);
        bench.board.viewport()->repaint();  // paints what the scroll exposed, at once
        timer.Stop();
        direction = -direction;
    }
}
BENCHMARK(BM_ScrollRepaint)->ArgName("freeform")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// A corkboard tab on Drafts of a project of Cards documents, shown in a window of the Word editor's
// size, its board loaded as activating the tab loads it.
class BenchTab {
public:
    explicit BenchTab(int Cards) : loaded(Cards, 0)
    {
        TZuProject* project = loaded.Project();
        for (TZuDoc* doc : loaded.Documents())
            doc->Synopsis = QStringLiteral("%1: she reaches the harbour at dusk and finds the ferry gone; the letter "
                                           "in her pocket says otherwise.")
                                .arg(doc->Title);
        window.resize(1200, 800);
        window.show();
        tab = TfrmTabWindowBase::Create<TfrmTabWindowCorkboard>(nullptr, &window, project, -1,
                                                                project->GetDraftsFolder(), 0);
        project->AddObserver(tab);
        tab->Activate();
        vcl::DrainPostedMessages();
        QApplication::processEvents();
    }
    ~BenchTab() { loaded.Project()->RemoveObserver(tab); }
    // Renders the tab and its children into an image of its size, as their paint events draw them.
    void Paint()
    {
        if (screen.size() != tab->size())
            screen = QImage(tab->size(), QImage::Format_ARGB32_Premultiplied);
        tab->render(&screen);
    }

    benchsupport::TLoadedProject loaded;
    QWidget window;                         // the tab's parent, as the Word editor's client area
    TfrmTabWindowCorkboard* tab = nullptr;  // a child of the window
    QImage screen;
};

void BM_TabRepaint(benchmark::State& state)
{
    BenchTab bench(int(state.range(0)));
    if (bench.tab->Corkboard()->Cards().size() != qsizetype(state.range(0)))
        state.SkipWithError("the tab does not show every document");
    benchsupport::TMedianTimer timer(state);
    for (auto _ : state) {
        timer.Start();
        bench.Paint();
        timer.Stop();
    }
}
BENCHMARK(BM_TabRepaint)->ArgName("cards")->Arg(200)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_TabScrollRepaint(benchmark::State& state)
{
    BenchTab bench(int(state.range(0)));
    QScrollBar* bar = bench.tab->Corkboard()->verticalScrollBar();
    if (bar->maximum() <= 0)
        state.SkipWithError("the board does not scroll");
    benchsupport::TMedianTimer timer(state);
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + bar->pageStep() / 3 > bar->maximum())
            direction = -1;
        else if (bar->value() - bar->pageStep() / 3 < 0)
            direction = 1;
        timer.Start();
        bar->setValue(bar->value() + direction * bar->pageStep() / 3);
        bench.Paint();
        timer.Stop();
    }
}
BENCHMARK(BM_TabScrollRepaint)->ArgName("cards")->Arg(200)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunWidgetBenchmarks(argc, argv); }

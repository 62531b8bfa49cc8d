// The corkboard at 10,000 cards, in grid and in free-form mode: a relayout after a width change must
// stay within 50 ms, a scroll with its repaint within a frame (16 ms), at the median; memory per card
// must show that no card keeps a picture of its own (a card picture is 239 x 176 x 4 bytes, 168 KB).
#include "support/MedianTimer.h"
#include "support/ProcessMemory.h"
#include "support/WidgetBenchMain.h"
#include "views/CorkBoardAligned.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <deque>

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
                                            "in her pocket says otherwise. Scene %1.").arg(i + 1)});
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
        bench.board.resize(width, 800);   // the grid re-arranges, the board takes its new size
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
        bench.board.viewport()->repaint();   // paints what the scroll exposed, at once
        timer.Stop();
        direction = -direction;
    }
}
BENCHMARK(BM_ScrollRepaint)->ArgName("freeform")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWidgetBenchmarks(argc, argv);
}

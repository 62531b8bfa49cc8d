// Inputs that once took far longer than their size: a text file of empty lines, a text file of one
// long line (each read alone, and opened into a window up to its first page painted), an RTF file
// whose styles are each based on the one before, saved as a web page. Each is run at a few sizes in
// a child process of its own: ms_per_MB (time) and peak_MB_per_MB (how far the child's peak memory
// rose above what it started with, over the input's size) stay about the same from size to size when
// the path is linear. A child that takes longer than kTimeLimitSeconds is stopped and reported.
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "platform/word/ui/PagedEditor.h"
#include "platform/word/ui/WordWindow.h"
#include "platform/word/ui/WordWindowView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

namespace {

constexpr unsigned kTimeLimitSeconds = 300;

struct Timed {
    double milliseconds = -1;
    double peakMB = -1;
    bool overTime = false;
};

double PeakMB(const rusage& usage) { return usage.ru_maxrss / 1024.0; }

// Runs the work in a child; its time and the memory it started with (written back through a pipe),
// and its peak resident memory.
Timed InChild(const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(kTimeLimitSeconds);
        rusage start{};
        getrusage(RUSAGE_SELF, &start);
        QElapsedTimer timer;
        timer.start();
        try {
            work();
        } catch (const word::OleError&) {
            _exit(2);
        }
        const double report[2] = {double(timer.nsecsElapsed()) / 1e6, PeakMB(start)};
        (void)!write(pipeEnds[1], report, sizeof report);
        _exit(0);
    }
    close(pipeEnds[1]);
    Timed timed;
    double report[2] = {-1, 0};
    if (read(pipeEnds[0], report, sizeof report) == sizeof report)
        timed.milliseconds = report[0];
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    timed.overTime = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        timed.peakMB = PeakMB(usage) - report[1];
    return timed;
}

QByteArray EmptyLines(qint64 bytes) { return QByteArray(bytes / 2, '\n').replace("\n", "\r\n"); }

QByteArray OneLine(qint64 bytes)
{
    QByteArray line(bytes, 'a');
    for (qint64 i = 7; i < bytes; i += 8)
        line[i] = ' ';
    return line;
}

// Styles s1..sN, each based on the one before, and a paragraph in the last.
QByteArray StyleChain(int depth)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}";
    for (int i = 1; i <= depth; ++i)
        rtf += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number(i - 1) + (i % 2 ? "\\b" : "\\i") +
               " Level " + QByteArray::number(i) + ";}";
    return rtf + "}\\pard\\s" + QByteArray::number(depth) + " Deep words.\\par}";
}

void WriteInput(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void Report(benchmark::State& state, const Timed& timed, qint64 bytes)
{
    const double megabytes = bytes / 1048576.0;
    state.counters["input_MB"] = megabytes;
    state.counters["ms_per_MB"] = timed.milliseconds / megabytes;
    state.counters["peak_MB_per_MB"] = timed.peakMB / megabytes;
    if (timed.overTime)
        state.SkipWithError(("over " + std::to_string(kTimeLimitSeconds) + " s").c_str());
    else if (timed.peakMB < 0)
        state.SkipWithError("the child failed");
}

// Reads a file of the bytes into a document, as opening one does before the window lays it out.
void BM_Open(benchmark::State& state, const char* extension, const std::function<QByteArray(qint64)>& make)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.") + extension);
    const QByteArray bytes = make(state.range(0));
    WriteInput(path, bytes);
    Timed timed;
    for (auto _ : state)
        timed = InChild([&] { word::ReadDocumentFile(path); });
    Report(state, timed, bytes.size());
}

// Opens the file into a window, as the writer does, up to its first page painted on the screen.
void OpenIntoView(const QString& path)
{
    word::Application app;
    word::ui::WordWindowFactory windows;
    app.setWindowFactory(&windows);
    const word::DocumentPtr doc = app.documents().open(path);
    auto* view = dynamic_cast<word::ui::WordWindowView*>(doc->activeWindow()->view());
    word::ui::PagedEditor* editor = view->widget()->pagedEditor();
    editor->window()->resize(1100, 800);
    editor->window()->show();
    QApplication::processEvents();
    editor->viewport()->repaint();
    if (editor->pageCount() < 1)
        _exit(3);
}

void BM_OpenInView(benchmark::State& state, const std::function<QByteArray(qint64)>& make)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.txt"));
    const QByteArray bytes = make(state.range(0));
    WriteInput(path, bytes);
    Timed timed;
    for (auto _ : state)
        timed = InChild([&] { OpenIntoView(path); });
    Report(state, timed, bytes.size());
}

void BM_StyleChainAsWebPage(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chain.rtf"));
    const QByteArray bytes = StyleChain(int(state.range(0)));
    WriteInput(path, bytes);
    Timed timed;
    for (auto _ : state)
        timed = InChild([&] {
            const word::DocumentContent content = word::ReadDocumentFile(path);
            word::WriteDocumentFile(content, folder.filePath(QStringLiteral("chain.htm")), word::FormatHtml);
        });
    Report(state, timed, bytes.size());
    state.counters["styles"] = double(state.range(0));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // laying out text needs fonts
    benchmark::RegisterBenchmark("text of empty lines", BM_Open, "txt", EmptyLines)
        ->Arg(1 << 20)
        ->Arg(2 << 20)
        ->Arg(5 << 20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("text of one line", BM_Open, "txt", OneLine)
        ->Arg(5 << 20)
        ->Arg(10 << 20)
        ->Arg(50 << 20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    // Qt's text layout keeps its coordinates in 26.6 fixed point: a paragraph taller than 8,388,607 pixels
    // (some 40 to 50 MB of one line at a page's width) or a text taller than 2^25 pixels (some 2 million
    // empty lines) no longer lays out in linear time. The largest size of each goes past it.
    benchmark::RegisterBenchmark("text of empty lines in the view", BM_OpenInView, EmptyLines)
        ->Arg(1 << 20)
        ->Arg(2 << 20)
        ->Arg(5 << 20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("text of one line in the view", BM_OpenInView, OneLine)
        ->Arg(10 << 20)
        ->Arg(20 << 20)
        ->Arg(50 << 20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("RTF style chain as web page", BM_StyleChainAsWebPage)
        ->Arg(1000)
        ->Arg(2000)
        ->Arg(5000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Inputs that once took far longer than their size: a text file of empty lines, a text file of one
// long line, an RTF file whose styles are each based on the one before, saved as a web page. Each is
// run at a few sizes in a child process of its own: ms_per_MB (time) and peak_MB_per_MB (the child's
// peak memory over the input's size) stay about the same from size to size when the path is linear.
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/WordConstants.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

struct Timed {
    double milliseconds = -1;
    double peakMB = -1;
};

// Runs the work in a child; its time (written back through a pipe) and peak resident memory.
Timed InChild(const std::function<void()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        QElapsedTimer timer;
        timer.start();
        try {
            work();
        } catch (const word::OleError&) {
            _exit(2);
        }
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        (void)!write(pipeEnds[1], &elapsed, sizeof elapsed);
        _exit(0);
    }
    close(pipeEnds[1]);
    Timed timed;
    if (read(pipeEnds[0], &timed.milliseconds, sizeof timed.milliseconds) != sizeof timed.milliseconds)
        timed.milliseconds = -1;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        timed.peakMB = usage.ru_maxrss / 1024.0;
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

void Report(benchmark::State& state, const Timed& timed, qint64 bytes)
{
    const double megabytes = bytes / 1048576.0;
    state.counters["input_MB"] = megabytes;
    state.counters["ms_per_MB"] = timed.milliseconds / megabytes;
    state.counters["peak_MB_per_MB"] = timed.peakMB / megabytes;
    if (timed.peakMB < 0)
        state.SkipWithError("the child failed");
}

// Reads a file of the bytes into a document, as opening one does before the window lays it out.
void BM_Open(benchmark::State& state, const char* extension, const std::function<QByteArray(qint64)>& make)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.") + extension);
    const QByteArray bytes = make(state.range(0));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    Timed timed;
    for (auto _ : state)
        timed = InChild([&] { word::ReadDocumentFile(path); });
    Report(state, timed, bytes.size());
}

void BM_StyleChainAsWebPage(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chain.rtf"));
    const QByteArray bytes = StyleChain(int(state.range(0)));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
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

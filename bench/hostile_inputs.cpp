// Files made to hurt the readers, each opened in a child process of its own: the time to open or
// refuse it, and the child's peak memory (peak_MB) against the file's size (file_MB). A reader is
// bounded when both stay close to what an ordinary file of that size costs.
#include "common/HostileInputs.h"

#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

namespace {

// Opens the file in a child; gives its peak resident memory in MB, or -1 when it died.
double OpenInChild(const QString& path)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            word::ReadDocumentFile(path);
        } catch (const word::OleError&) {
            // a clean refusal is one of the two good outcomes
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss / 1024.0 : -1;
}

void BM_OpenHostile(benchmark::State& state, const testutil::HostileInput& input)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.") + input.extension);
    const QByteArray bytes = input.make();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    double peak = 0;
    for (auto _ : state)
        peak = OpenInChild(path);
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = bytes.size() / 1048576.0;
    if (peak < 0)
        state.SkipWithError("the reader died");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);  // laying out text needs fonts
    static const std::vector<testutil::HostileInput> inputs = testutil::HostileInputs();
    for (const testutil::HostileInput& input : inputs)
        benchmark::RegisterBenchmark(input.name, BM_OpenHostile, input)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

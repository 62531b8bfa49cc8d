// Backing up a large project: the consistent, compacted copy of the project file and the zip archive
// that receives it as a new revision, into a new archive or one that already holds revisions.
#include "model/ZuZipBakMgrU.h"
#include "support/ProjectGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Arguments: documents, characters of text each, revisions already in the archive.
void BM_Backup(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Large.zuprj");
    const QString archive = dir.filePath("Large - backup.zip");
    benchsupport::TProjectShape shape;
    shape.Documents = int(state.range(0));
    shape.TextChars = int(state.range(1));
    const qint64 projectBytes = benchsupport::GenerateProject(project, shape);

    TZuBackupParams params;
    params.ProjectFile = project;
    params.Remarks = "benchmark";
    const auto prepareArchive = [&] {
        QFile::remove(archive);
        for (int i = 0; i < state.range(2); ++i)
            TZuZipBakMgr(archive).Backup(params);
    };
    for (auto _ : state) {
        state.PauseTiming();
        prepareArchive();
        state.ResumeTiming();
        if (TZuZipBakMgr(archive).Backup(params) < 0)
            state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(state.iterations() * projectBytes);
    state.counters["project_MB"] = double(projectBytes) / (1 << 20);
    state.counters["archive_MB"] = double(QFileInfo(archive).size()) / (1 << 20);
}

BENCHMARK(BM_Backup)
    ->ArgNames({"docs", "chars", "revisions"})
    ->Args({1000, 10000, 0})
    ->Args({5000, 20000, 0})
    ->Args({5000, 20000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

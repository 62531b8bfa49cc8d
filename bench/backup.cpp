// Backing up a project as a new revision: the consistent, compacted copy of the project file and the
// zip archive that receives it, into a new archive or one that already holds revisions; against the
// online backup of the same file plus deflating its bytes at the archive's own level (the fastest,
// as zip -1 would) in the same run.
#include "host/ZuAppU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/DiSqliteUtils.h"
#include "support/PairedTimer.h"
#include "support/ProjectGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace {

// The level the archive writes its entries at; the floor deflates at the same one.
constexpr int kArchiveLevel = 1;

// The floor: the online backup into Copy, then its bytes deflated at the archive's level into a file.
void BackupAndDeflate(const QString& project, const QString& copy)
{
    QFile::remove(copy);
    sqlite::Database source(project);
    source.open(sqlite::Database::OpenMode::ReadOnly);
    if (BackupDatabase(source, copy, nullptr, 0, 500) != 0)
        throw std::runtime_error("online backup failed");
    QFile in(copy);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the copy");
    const QByteArray bytes = in.readAll();
    QByteArray packed(qsizetype(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
    uLongf packedSize = uLongf(packed.size());
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), kArchiveLevel) != Z_OK)
        throw std::runtime_error("deflate failed");
    QFile out(copy + QStringLiteral(".deflate"));
    if (!out.open(QIODevice::WriteOnly) || out.write(packed.constData(), qint64(packedSize)) < 0)
        throw std::runtime_error("cannot write the deflated copy");
}

void Backup(benchmark::State& state, const benchsupport::TProjectShape& shape, int revisions)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Large.zuprj");
    if (!QFile::copy(benchsupport::SharedProject(shape), project))
        throw std::runtime_error("cannot copy the project");
    const QString archive = dir.filePath("Large - backup.zip");
    TZuBackupParams params;
    params.ProjectFile = project;
    params.Remarks = "benchmark";
    benchsupport::TPairedTimer timer(state);
    for (auto _ : state) {
        QFile::remove(archive);
        for (int i = 0; i < revisions; ++i)
            TZuZipBakMgr(archive).Backup(params);
        timer.Floor([&] { BackupAndDeflate(project, dir.filePath("floor.zuprj")); });
        timer.Subject([&] {
            if (TZuZipBakMgr(archive).Backup(params) < 0)
                state.SkipWithError("backup failed");
        });
        // The subject wrote its revision.
        const std::unique_ptr<TZuRevList> revs = TZuZipBakMgr(archive).GetRevList();
        if (!revs || revs->Count() != revisions + 1)
            state.SkipWithError("the archive lacks the new revision");
    }
    state.counters["project_MB"] = double(QFileInfo(project).size()) / (1 << 20);
    state.counters["archive_MB"] = double(QFileInfo(archive).size()) / (1 << 20);
}

BENCHMARK_CAPTURE(Backup, novel, benchsupport::NovelShape(), 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Backup, series, benchsupport::SeriesShape(), 0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Backup, series_after_3_revisions, benchsupport::SeriesShape(), 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ZuApp();  // the application controller gives the model its services
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

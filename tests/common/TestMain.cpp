// Shared main of every test executable: one QApplication on the offscreen platform, the user's
// home, data, configuration, cache and temporary folders pointed at a fresh folder of this run, and the
// scripted Ui and recording shell installed (ScriptedEnv.h), and SQLite and our durable renames left
// unsynced (NoSyncSqlite.h).
#include "NoSyncSqlite.h"
#include "ScriptedEnv.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

QString MakeRunFolder()
{
    const QByteArray base = qgetenv("TMPDIR").isEmpty() ? QByteArray("/tmp") : qgetenv("TMPDIR");
    std::string pattern = base.toStdString() + "/tamblor-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        perror("mkdtemp");
        std::exit(2);
    }
    return QString::fromStdString(pattern);
}

void PointUserFoldersAt(const QString& root)
{
    const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_CACHE_HOME", "cache"},
                                                           {"XDG_RUNTIME_DIR", "runtime"},
                                                           {"TMPDIR", "tmp"}};
    for (const auto& [var, sub] : folders) {
        const QString path = root + "/" + sub;
        QDir().mkpath(path);
        qputenv(var, path.toLocal8Bit());
    }
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

int main(int argc, char** argv)
{
    const QString root = MakeRunFolder();
    PointUserFoldersAt(root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName("tamblor-tests");
        QApplication::setApplicationDisplayName("Tamblor");
        ::testing::InitGoogleTest(&argc, argv);
        testutil::InstallScriptedEnv();
        testutil::InstallNoSyncSqlite();
        testutil::SkipDurableSyncs();
        rc = RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("TAMBLOR_KEEP_TEST_DIR"))
        QDir(root).removeRecursively();
    return rc;
}

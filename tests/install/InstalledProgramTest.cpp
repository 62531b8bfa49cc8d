// The program as a user installs it: `cmake --install` into a prefix of its own gives a tamblor that
// loads its plug-in from there and opens a project named on its command line, with the desktop entry,
// icon and file type a file manager needs.
#include "common/TestFolder.h"
#include "platform/vcl/FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new testutil::TestFolder;
        QProcess install;
        install.start(TAMBLOR_CMAKE, {"--install", TAMBLOR_BINARY_DIR, "--prefix", prefix_->path()});
        ASSERT_TRUE(install.waitForFinished(300000));
        log_ = install.readAll();
        installed_ = install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << log_.toStdString(); }

    static QString Installed(const QString& path) { return prefix_->file(path); }

    static testutil::TestFolder* prefix_;
    static bool installed_;
    static QByteArray log_;
};

testutil::TestFolder* InstalledProgram::prefix_ = nullptr;
bool InstalledProgram::installed_ = false;
QByteArray InstalledProgram::log_;

// True while another process holds the project open (it keeps an exclusive lock on it).
bool OpenElsewhere(const QString& project)
{
    const int fd = vcl::OpenLocked(project, O_RDONLY, vcl::LockMode::Shared);
    if (fd >= 0)
        ::close(fd);
    return fd < 0;
}

TEST_F(InstalledProgram, PutsEachPieceWhereTheDesktopLooksForIt)
{
    for (const char* path : {"bin/tamblor", "lib/tamblor/addins/kestrova.so", "share/applications/tamblor.desktop",
                             "share/icons/hicolor/scalable/apps/tamblor.svg", "share/mime/packages/tamblor.xml",
                             "share/Vellicor/Tamblor Manual.zuprj", "share/Vellicor/Project Outline Report.docx"})
        EXPECT_TRUE(QFileInfo::exists(Installed(path))) << path;
    // The plug-in is registered for every user of the installation, under its installed path.
    QFile list(Installed("share/tamblor/addins.ini"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains(Installed("lib/tamblor/addins/kestrova.so").toUtf8()));
}

TEST_F(InstalledProgram, OpensTheProjectNamedOnItsCommandLine)
{
    testutil::TestFolder home;
    const QString project = home.file("My Novel.zuprj");
    ASSERT_TRUE(QFile::copy(Installed("share/Vellicor/Tamblor Manual.zuprj"), project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file("data"));
    env.insert("XDG_CONFIG_HOME", home.file("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess tamblor;
    tamblor.setProcessEnvironment(env);
    tamblor.start(Installed("bin/tamblor"), {project});
    ASSERT_TRUE(tamblor.waitForStarted(10000));
    (void)QTest::qWaitFor([&] { return OpenElsewhere(project) || tamblor.state() != QProcess::Running; }, 60000);
    const bool opened = OpenElsewhere(project);
    tamblor.kill();
    tamblor.waitForFinished(5000);
    EXPECT_TRUE(opened) << "the project was not opened: " << tamblor.readAllStandardError().toStdString();
}

TEST_F(InstalledProgram, TheDesktopEntryIsValid)
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess check;
    check.start(validate, {Installed("share/applications/tamblor.desktop")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

}  // namespace

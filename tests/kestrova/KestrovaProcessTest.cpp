// The real word processor started as a writer starts it, after its run command registered the
// plug-in: the add-in loads in that process and connects (its per-user data appears).
#include "common/TestFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int RunTamblor(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TAMBLOR_EXECUTABLE, args);
    process.waitForFinished(30000);
    return process.exitCode();
}

TEST(KestrovaProcess, TheWordProcessorLoadsTheRegisteredAddInAtStart)
{
    testutil::TestFolder home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.file("data"));
    env.insert("XDG_CONFIG_HOME", home.file("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Registered for this user, as the run command does.
    ASSERT_EQ(RunTamblor({"--register", TAMBLOR_KESTROVA}, env), 0);

    QProcess tamblor;
    tamblor.setProcessEnvironment(env);
    tamblor.start(TAMBLOR_EXECUTABLE, {});
    ASSERT_TRUE(tamblor.waitForStarted(10000));
    const QString userData = home.file("data/Vellicor/user_options.zufile");
    (void)QTest::qWaitFor([&] { return QFileInfo::exists(userData) || tamblor.state() != QProcess::Running; }, 20000);
    const bool running = tamblor.state() == QProcess::Running;
    tamblor.kill();
    tamblor.waitForFinished(5000);
    EXPECT_TRUE(running) << tamblor.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(userData)) << "the add-in module never connected";
}

}  // namespace

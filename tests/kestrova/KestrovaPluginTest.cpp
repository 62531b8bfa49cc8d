// The plug-in as the word processor meets it: registered and unregistered through its entry points,
// loaded with its module created and connected, the welcome page in every window.
#include "common/ScriptedEnv.h"
#include "platform/addin/AddinLoader.h"
#include "platform/addin/AddinModule.h"
#include "platform/addin/AddinRegistry.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/wordui/WordAppFixture.h"

#include <QFileInfo>

namespace {

// Checks the add-in server library against the word processor's add-in platform. The fixture
// registers the library before each test (the flag false) and unregisters it afterwards (the flag
// true). The registration test reads back the single registry entry, unregisters, then registers
// again. The loading test opens one window before the loader loads the registered add-ins and one
// after, then checks the module's task panes and welcome page in both.
class KestrovaPlugin : public testutil::WordAppFixture {
protected:
    void SetUp() override
    {
        QString error;
        // ASSERT stops the test here when registration fails, printing the error text it reported.
        ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, false, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        QString error;
        EXPECT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, true, &error)) << error.toStdString();
    }
};

TEST_F(KestrovaPlugin, RegistrationWritesTheAllUsersEntryAndUnregisteringRemovesIt)
{
    const auto entries = adx::RegisteredAddins();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].className, "Kestrova.CoKestrova");
    EXPECT_EQ(entries[0].addInName, "CoKestrova");
    EXPECT_EQ(entries[0].library, QFileInfo(TAMBLOR_KESTROVA).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(adx::AddinRegistryFile(true)));

    QString error;
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, true, &error));
    EXPECT_TRUE(adx::RegisteredAddins().isEmpty());
    // Registering again leaves an entry for TearDown's unregistration to remove.
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_KESTROVA, false, &error));
}

TEST_F(KestrovaPlugin, LoadingCreatesTheModuleAndEveryWindowShowsTheWelcomePage)
{
    auto first = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    // Opened after loading, so the checks below also cover windows that appear once the module is
    // connected.
    auto second = addDocument();

    adx::AddinModule* module = loader.modules().value(0);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->addInName(), "CoKestrova");
    EXPECT_TRUE(module->isConnected());
    auto* panes = module->findChild<adx::TaskPanesManager*>();
    ASSERT_NE(panes, nullptr);
    QStringList classes;
    for (adx::TaskPaneItem* item : panes->items()) {
        classes << item->settings().taskPaneClassName;
        // One instance per window: first and second.
        EXPECT_EQ(item->instances().size(), 2);
    }
    EXPECT_EQ(classes, QStringList({"TPanPrjMgr", "TPanDocMetaData", "TPanTabs"}));
    for (auto& doc : {first, second}) {
        QWidget* welcome = widgetOf(doc)->findChild<QWidget*>("frmWelcome");
        ASSERT_NE(welcome, nullptr);
        EXPECT_FALSE(welcome->isHidden());
    }
    // Unloading must empty the loader's module list.
    loader.unloadAll();
    EXPECT_TRUE(loader.modules().isEmpty());
}

}  // namespace

#include "host/ZuAppU.h"

#include "common/ScriptedEnv.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

class VersionHost : public IZuAddInHost {
public:
    explicit VersionHost(QString version) : version_(std::move(version)) {}
    QString WordVersion() override { return version_; }
    bool GetOpenProjects(TZuProjectList&) override { return false; }
    IZuTabStrip* ActiveTabsForm() override { return nullptr; }

private:
    QString version_;
};

struct ExtCase {
    const char* version;   // nullptr: no add-in host connected
    const char* doc;
    const char* templ;
};
class WordExtensions : public ::testing::TestWithParam<ExtCase> {};

TEST_P(WordExtensions, FollowTheHostVersion)
{
    VersionHost host(GetParam().version ? GetParam().version : "");
    ZuApp()->SetAddInHost(GetParam().version ? &host : nullptr);
    EXPECT_EQ(ZuApp()->DefaultDocExt(true), GetParam().doc);
    EXPECT_EQ(ZuApp()->DefaultDocExt(false), QString(GetParam().doc).mid(1));
    EXPECT_EQ(ZuApp()->DefaultTemplateExt(true), GetParam().templ);
    EXPECT_TRUE(ZuApp()->IsDefaultDocExt(QString(GetParam().doc).toUpper()));
    ZuApp()->SetAddInHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, WordExtensions, ::testing::Values(
    ExtCase{"9.0", ".doc", ".dot"}, ExtCase{"11.0", ".doc", ".dot"}, ExtCase{"12.0", ".docx", ".dotx"},
    ExtCase{"14.0", ".docx", ".dotx"}, ExtCase{"16.0", ".docx", ".dotx"}, ExtCase{"x.y", ".doc", ".dot"},
    ExtCase{nullptr, ".doc", ".dot"}));

TEST(AppServices, BusyCursorDoesNotNest)
{
    ZuApp()->BeginBusy();
    ZuApp()->BeginBusy();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ZuApp()->EndBusy();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TZuBusyCursor busy;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(AppServices, AlertsWithoutATitleCarryTheProductTitle)
{
    ZuApp()->ShowWarningAlert("Careful");
    EXPECT_EQ(testutil::Ui().lastCall().caption, "Tamblor");
    EXPECT_EQ(testutil::Ui().lastCall().alert, vcl::AlertKind::Warning);
    ZuApp()->ShowInfoAlert("Done", "Backup");
    EXPECT_EQ(testutil::Ui().lastCall().caption, "Backup");
}

TEST(AppServices, TheCompileFormIsMadeOnceWhenAvailable)
{
    EXPECT_EQ(ZuApp()->ProjectOperator(), ZuApp()->ProjectOperator());
    ZuApp()->SetNativeDocCompilerFactory(nullptr);
    EXPECT_THROW(ZuApp()->NativeDocCompiler(), std::exception);
}

}  // namespace

/*
 * Keeps one scripted Ui and one recording shell for the whole run as function-local statics, and
 * InstallScriptedEnv wires them in once: a choice with no queued answer becomes a gtest failure,
 * both are handed to vcl, and a listener resets them before each test and fails any test that ends
 * with answers still queued.
 */
#include "ScriptedEnv.h"

#include <gtest/gtest.h>

namespace testutil {

namespace {

class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        Ui().reset();
        Ui().setAlertClickHandler(nullptr);
        Shell().reset();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (Ui().pendingAnswers() > 0)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << ": " << Ui().pendingAnswers()
                          << " queued Ui answer(s) were never asked for";
    }
};

}  // namespace

vcl::ScriptedUi& Ui()
{
    static vcl::ScriptedUi ui;
    return ui;
}

vcl::RecordingShell& Shell()
{
    static vcl::RecordingShell shell;
    return shell;
}

void InstallScriptedEnv()
{
    Ui().setMissingAnswerHandler([](const QString& problem) { ADD_FAILURE() << "Ui: " << problem.toStdString(); });
    vcl::SetUi(&Ui());
    vcl::SetShell(&Shell());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
}

}  // namespace testutil

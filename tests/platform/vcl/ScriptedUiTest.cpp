/*
 * Checks the scripted Ui used in tests. Answers are queued with answer, answerText, answerFile,
 * answerForm or answerRun. Each dialog call takes the next queued answer, and the calls are
 * recorded for later checks. testutil::Ui() is the instance that vcl::GetUi() returns. A call with
 * no fitting answer goes to the missing-answer handler and returns as cancelled, and alerts and
 * balloons keep a shown state without a real window.
 */
#include "platform/vcl/ScriptedUi.h"

#include "common/ScriptedEnv.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ScriptedUi, ChoicesTakeQueuedAnswersInOrderAndAreRecorded)
{
    vcl::ScriptedUi& ui = testutil::Ui();
    ui.answer(vcl::mrNo);
    ui.answerText("Chapter 2");
    ui.answerFile("/tmp/out", 2);
    vcl::GetUi().showInfo("Done.");  // a plain box takes no answer
    EXPECT_EQ(vcl::GetUi().askYesNoCancel("Save?"), vcl::mrNo);
    QString name = "Chapter 1";
    EXPECT_TRUE(vcl::GetUi().inputQuery("Rename", "New name:", name));
    EXPECT_EQ(name, "Chapter 2");
    vcl::FileDialog save;
    save.filter = "Word|*.docx|Text|*.txt";
    save.defaultExt = "txt";
    EXPECT_TRUE(vcl::GetUi().saveFileDialog(save));
    // The answered path has no extension and gains .txt, which matches both defaultExt and the
    // Text entry at index 2.
    EXPECT_EQ(save.fileName, "/tmp/out.txt");
    EXPECT_EQ(save.filterIndex, 2);

    // There are four recorded calls: the info box, the question, the input query and the save
    // dialog. showInfo records the Information icon and a default caption.
    ASSERT_EQ(ui.calls().size(), 4u);
    EXPECT_EQ(ui.calls()[0].icon, vcl::MsgIcon::Information);
    EXPECT_EQ(ui.calls()[0].caption, "Tamblor");
    EXPECT_EQ(ui.calls()[1].buttons, vcl::MsgButtons::YesNoCancel);
    // An input query records the text it started with as its detail.
    EXPECT_EQ(ui.calls()[2].detail, "Chapter 1");
    EXPECT_EQ(ui.lastCall().kind, vcl::UiCall::SaveFile);
}

TEST(ScriptedUi, MissingOrMismatchedAnswersAreReportedAndCancel)
{
    vcl::ScriptedUi ui;  // its own reports, not the shared ones that fail the test
    QStringList reports;
    ui.setMissingAnswerHandler([&](const QString& r) { reports << r; });
    // With nothing queued, confirm reports the missing answer and returns false.
    EXPECT_FALSE(ui.confirm("Delete it?"));
    ui.answerText("oops");
    // A text answer does not fit a yes/no question, so it is reported and the question returns
    // false.
    EXPECT_FALSE(ui.askYesNo("Convert?"));
    QString folder = "/start";
    // A cancelled folder choice leaves the folder that was passed in unchanged.
    EXPECT_FALSE(ui.selectFolder("Pick", folder));
    EXPECT_EQ(folder, "/start");
    ASSERT_EQ(reports.size(), 3);
    EXPECT_TRUE(reports[0].contains("no answer queued for message box \"Tamblor\": \"Delete it?\""))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[1].contains("does not fit"));
}

TEST(ScriptedUi, ModalFormsAreScriptedOrReallyRun)
{
    QDialog form;
    form.setObjectName("frmRename");
    auto* edit = new QLineEdit(&form);
    // answerForm runs the given function in place of the dialog. The function may fill the form's
    // widgets, and its return value becomes execModal's result.
    testutil::Ui().answerForm([&](QDialog& d) {
        d.findChild<QLineEdit*>()->setText("typed");
        return int(vcl::mrOk);
    });
    EXPECT_EQ(vcl::GetUi().execModal(form), vcl::mrOk);
    EXPECT_EQ(edit->text(), "typed");

    // answerRun lets the form really run, so the timer must end it with mrYes. The call is
    // recorded under the form's object name.
    testutil::Ui().answerRun();
    QTimer::singleShot(0, &form, [&] { form.done(vcl::mrYes); });
    EXPECT_EQ(vcl::GetUi().execModal(form), vcl::mrYes);
    EXPECT_EQ(testutil::Ui().lastCall().text, "frmRename");
}

TEST(ScriptedUi, AlertsAndBalloonsKeepTheirStateAndPassClicksOn)
{
    vcl::Ui& ui = vcl::GetUi();
    std::vector<vcl::AlertKind> clicked;
    ui.setAlertClickHandler([&](vcl::AlertKind k) { clicked.push_back(k); });
    ui.showAlert(vcl::AlertKind::Warning, "Heads up", "Set a backup");
    vcl::Balloon b;
    b.slot = 1;
    b.header = "Hint";
    b.text = "Click here";
    ui.showBalloon(b);
    EXPECT_TRUE(ui.isAlertShown(vcl::AlertKind::Warning));
    EXPECT_FALSE(ui.isAlertShown(vcl::AlertKind::Error));
    EXPECT_TRUE(ui.isBalloonShown(1));
    // alertMessageClicked passes the click on to the handler, as a real alert's click does.
    ui.alertMessageClicked(vcl::AlertKind::Warning);
    ui.closeAlert(vcl::AlertKind::Warning);
    ui.hideBalloon(1);
    EXPECT_FALSE(ui.isAlertShown(vcl::AlertKind::Warning));
    EXPECT_FALSE(ui.isBalloonShown(1));
    EXPECT_EQ(clicked, std::vector<vcl::AlertKind>{vcl::AlertKind::Warning});
    EXPECT_EQ(testutil::Ui().calls()[0].caption, "Heads up");
}

}  // namespace

// "Export/Save Finished": what each button hands on, and when nothing is handed on.
#include "common/FakeAddInHost.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "host/word/FinishExportForm.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testutil::Shell;
using testutil::Ui;
using Form = TfrmFinishExportDlg;

// Answers the dialog by acting on it as the user would.
void Answer(std::function<void(Form&)> act)
{
    // The scripted UI calls this lambda in place of running the form, and returning
    // dialog.result() hands back whatever result the button or key press left on the dialog, so
    // each test sees the form's own outcome rather than a fixed answer.
    Ui().answerForm([act](QDialog& dialog) {
        act(static_cast<Form&>(dialog));
        return dialog.result();
    });
}

// Runs the dialog once with host version 9.0 and once with 14.0. In both cases Close answers false
// and hands nothing to the shell.
TEST(FinishExportDlg, ShowsTheFileAndHidesOpenFileOnlyOnVersion9)
{
    testutil::FakeAddInHost host;
    ZuApp()->SetAddInHost(&host);
    // The shared_ptr holds no pointer and serves only for its deleter, which unsets the fake host
    // when the test ends, even after a failed assertion.
    const std::shared_ptr<void> disconnect(nullptr, [](void*) { ZuApp()->SetAddInHost(nullptr); });
    for (const char* version : {"9.0", "14.0"}) {
        SCOPED_TRACE(version);
        host.Version = version;
        Answer([&](Form& form) {
            EXPECT_EQ(form.windowTitle(), "Export/Save Finished");
            EXPECT_EQ(form.lblFileName->text(), "/tmp/Chapter.rtf");
            // Open File is expected hidden on 9.0 and visible on 14.0. isVisibleTo asks about the
            // button relative to the form, whether or not the form is on screen.
            EXPECT_EQ(form.btnOpenFile->isVisibleTo(&form), host.Version != "9.0");
            EXPECT_EQ(form.btnOpenFolder->text(), "Open &Folder");
            EXPECT_EQ(form.btnEmailFile->text(), "&Email File");
            EXPECT_EQ(form.btnClose->text(), "&Close");
            form.btnClose->click();
        });
        EXPECT_FALSE(ShowFinishExportDlg("/tmp/Chapter.rtf"));
    }
    EXPECT_TRUE(Shell().calls().empty());
}

TEST(FinishExportDlg, EachButtonHandsTheFileOnOnce)
{
    testutil::TestFolder folder;
    const QString file = folder.write("Chapter.rtf", "text");
    const struct {
        // A pointer to member, so that one loop can click a different button on each new instance
        // of the form.
        QPushButton* Form::*button;
        vcl::ShellCall::Kind kind;
        // Only mailing passes a subject: the file's name without its folder, as the third case
        // shows.
        const char* subject;
    } cases[] = {{&Form::btnOpenFile, vcl::ShellCall::Open, ""},
                 {&Form::btnOpenFolder, vcl::ShellCall::ShowInFileManager, ""},
                 {&Form::btnEmailFile, vcl::ShellCall::MailFile, "Chapter.rtf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Clearing the recorded shell calls each round makes the size check count only this case's
        // click.
        Shell().reset();
        Answer([&](Form& form) { (form.*c.button)->click(); });
        // A button that hands the file on makes the call answer true.
        EXPECT_TRUE(ShowFinishExportDlg(file));
        ASSERT_EQ(Shell().calls().size(), 1u);
        EXPECT_EQ(Shell().calls()[0].kind, c.kind);
        EXPECT_EQ(Shell().calls()[0].target, file);
        EXPECT_EQ(Shell().calls()[0].subject, c.subject);
    }
}

// Escape closes with no action; a file gone while the dialog was open is handed nowhere.
TEST(FinishExportDlg, EscapeOrAVanishedFileDoNothing)
{
    testutil::TestFolder folder;
    const QString file = folder.write("Chapter.rtf", "text");
    Answer([](Form& form) { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_FALSE(ShowFinishExportDlg(file));
    Answer([&](Form& form) {
        // The file is deleted while the dialog is open. Clicking Open File afterwards reaches no
        // shell call, and the call answers false.
        QFile::remove(file);
        form.btnOpenFile->click();
    });
    EXPECT_FALSE(ShowFinishExportDlg(file));
    EXPECT_TRUE(Shell().calls().empty());
    // Every recorded UI call is a modal dialog run, so the vanished file brings no message box of
    // its own.
    for (const vcl::UiCall& call : Ui().calls())
        EXPECT_EQ(call.kind, vcl::UiCall::Modal) << vcl::Describe(call).toStdString();
}

}  // namespace

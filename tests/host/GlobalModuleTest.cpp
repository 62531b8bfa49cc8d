/*
 * Tests the add-in's global module: its project actions with their captions and icons, the project
 * file dialogs, the menu styling, and what creating, opening and closing a project do to the
 * windows and to the files on disk. Most tests run in the Global fixture, which puts one TdmGlobal
 * on top of a word processor world and scripts the user's answers through Ui() before an action is
 * triggered. Other tests check that clicking an alert closes only that alert. They also cover the
 * hint filter, which turns tooltips of the add-in's controls into balloons with a pause of their
 * own.
 */
#include "host/GlobalModule.h"

#include "WordWorld.h"
#include "model/util/OstrelUtils.h"
#include "platform/addin/WordTaskPane.h"
#include "common/CaseNames.h"
#include "common/Idle.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

// Alert kinds by name, in failure messages and test names.
namespace vcl {
// Any value other than Information or Warning prints as Error.
void PrintTo(AlertKind kind, std::ostream* os)
{
    *os << (kind == AlertKind::Information ? "Information" : kind == AlertKind::Warning ? "Warning" : "Error");
}
}  // namespace vcl

namespace {

using testutil::Ui;

class Global : public testutil::WordWorld {
public:
    // A new module is built for each test. The first test checks that the global dmGlobal pointer
    // refers to this instance.
    TdmGlobal module;

    // Returns an empty array when the file cannot be opened, so a missing file never equals
    // written content.
    QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Global, ProjectActionsAndDialogs)
{
    QStringList captions;
    // The actions must come in exactly this order, and each must carry an icon.
    for (QAction* action : module.lstProject()) {
        captions << action->text();
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
    EXPECT_EQ(captions, QStringList({"Create A &Blank Project...", "&Open Project...", "&Close Project",
                                     "&About Tamblor for Word..."}));
    EXPECT_EQ(dmGlobal, &module);
    EXPECT_EQ(module.dlgSavePrj.title, "Input the file name for the new project");
    EXPECT_TRUE(module.dlgSavePrj.overwritePrompt);
    EXPECT_FALSE(module.dlgOpenPrj.overwritePrompt);
    EXPECT_EQ(module.dlgOpenPrj.filter, "Tamblor Project (*.zuprj)|*.zuprj|All Files (*.*)|*.*");
}

TEST_F(Global, StyledMenusAreLightGreyInTahoma)
{
    QMenu menu;
    module.AdvMenuStyler.Apply(menu);
    EXPECT_EQ(menu.palette().color(QPalette::Window), QColor(238, 238, 238));
    EXPECT_EQ(menu.font().family(), "Tahoma");
}

TEST_F(Global, CloseProjectIsEnabledWhileTheActiveWindowHasAProject)
{
    // The update handler is called directly, before any idle pass, so with no project open the
    // action must start disabled.
    module.actCloseProjectUpdate();
    EXPECT_FALSE(module.actCloseProject->isEnabled());
    TZuProject* project = OpenNewProject("Saga.zuprj");
    const QString file = project->FileName;
    testutil::Idle();  // the actions are brought up to date when the application is idle
    EXPECT_TRUE(module.actCloseProject->isEnabled());

    module.actCloseProject->trigger();
    EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);
    // Closing the project leaves its file on disk.
    EXPECT_TRUE(QFileInfo(file).isFile());
    testutil::Idle();
    EXPECT_FALSE(module.actCloseProject->isEnabled());
}

TEST_F(Global, OpenProjectOpensOrActivatesItsWindow)
{
    const QString file = StoredProject("Saga.zuprj");
    Ui().answerFile(file);
    module.actOpenProject->trigger();
    ASSERT_NE(ZuApp()->ActiveProject(), nullptr);
    // The count is taken while the project's window is active. A blank document is then added, so
    // opening the same file again must create no further window and only make that project active.
    const int windows = WordDocumentCount();
    host.app.documents().add();
    module.OpenProjectFile(file);
    EXPECT_EQ(WordDocumentCount(), windows + 1);
    EXPECT_EQ(ZuApp()->ActiveProject()->FileName, file);
}

// One new-project scenario: the name typed into the save dialog, a file already in the way, the
// answer to the module's own question, and the result expected.
struct NewProjectCase {
    const char* name;
    const char* typed;     // what the save dialog returns
    const char* existing;  // a file there before, or nullptr
    int confirm;           // the answer to our own overwrite question, or -1 when none is asked
    const char* created;   // the project file made, or nullptr
};
class NewProject : public Global, public ::testing::WithParamInterface<NewProjectCase> {};

TEST_P(NewProject, ReplacesOnlyWhatTheUserAgreedTo)
{
    const NewProjectCase& c = GetParam();
    const QString old = "the file that was there";
    // The old content is written only when the case has a file in the way. Otherwise before stays
    // empty, and it is read only in the branch where no project was created.
    const QString before = c.existing ? folder.write(c.existing, old.toUtf8()) : QString();
    // A file named as typed but not a project; no case may change it.
    const QString sibling = folder.write("Old.txt", "not a project");
    Ui().answerFile(folder.file(c.typed));
    // An answer is queued only where the module asks its own question. When the typed name already
    // ends in the project extension, the save dialog's overwrite prompt covers it.
    if (c.confirm >= 0)
        Ui().answer(c.confirm);
    module.actNewProject->trigger();

    if (c.created) {
        ASSERT_NE(ZuApp()->ActiveProject(), nullptr);
        EXPECT_EQ(ZuApp()->ActiveProject()->FileName, folder.file(c.created));
        // The created file must be a new project, not the old content left in place.
        EXPECT_NE(Bytes(folder.file(c.created)), old.toUtf8());
    } else {
        EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);
        EXPECT_EQ(Bytes(before), old.toUtf8());
    }
    EXPECT_EQ(Bytes(sibling), "not a project");
    if (c.confirm >= 0) {
        // The second recorded UI call must be the replace question, naming the file as the module
        // extended it.
        EXPECT_EQ(Ui().calls()[1].text, GetLangStrFmt("sReplacePrjFile", {folder.file(c.existing)}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, NewProject,
    ::testing::Values(NewProjectCase{"Fresh", "Fresh", nullptr, -1, "Fresh.zuprj"},
                      NewProjectCase{"ReplacesTheFileTheDialogAskedAbout", "Old.zuprj", "Old.zuprj", -1, "Old.zuprj"},
                      NewProjectCase{"AsksAboutTheFileItNamesItself", "Old.txt", "Old.txt.zuprj", vcl::mrOk,
                                     "Old.txt.zuprj"},
                      NewProjectCase{"KeepsItWhenNotConfirmed", "Old.txt", "Old.txt.zuprj", vcl::mrCancel, nullptr}),
    testutil::NameBy(&NewProjectCase::name));

TEST_F(Global, NewProjectNeverReplacesAProjectOpenInAWindow)
{
    // A blank window is added next to the open project, so the count shows that a refused attempt
    // opens or closes no window.
    TZuProject* open = OpenNewProject("Saga.zuprj");
    QDir().mkpath(folder.file("sub"));
    host.app.documents().add();
    const int windows = WordDocumentCount();
    // This is the open project's file reached through "sub/..", so the module must compare
    // normalised paths. That case gets a different refusal, formatted with an empty second
    // argument.
    const QString byAnotherPath = folder.file("sub/../Saga.zuprj");
    const std::pair<QString, QString> cases[] = {
        {open->FileName, GetLangStrFmt("sPrjFileOpenElsewhere", {open->FileName})},
        {byAnotherPath, GetLangStrFmt("sPrjFileNotReplaced", {byAnotherPath, ""})}};
    for (const auto& [typed, refusal] : cases) {
        Ui().reset();
        Ui().answerFile(typed);
        module.actNewProject->trigger();
        // Each refusal is shown as an error and leaves the open project, its database connection,
        // its registration and its file untouched.
        EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
        EXPECT_TRUE(Ui().lastCall().text.startsWith(refusal)) << Ui().lastCall().text.toStdString();
        EXPECT_EQ(WordDocumentCount(), windows);
        EXPECT_TRUE(open->Db->Connected());
        EXPECT_EQ(ZuApp()->FindOpenProject(open->FileName), open);
        EXPECT_TRUE(QFileInfo(open->FileName).isFile());
    }
}

TEST_F(Global, TheAboutBoxIsShownWhenInstalledAndMissedClearlyWhenNot)
{
    // With no about box registered, the action shows an error instead of doing nothing.
    module.actAbout->trigger();
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_TRUE(Ui().lastCall().text.startsWith("The about box is not available"))
        << Ui().lastCall().text.toStdString();

    // Once a factory is registered, the action shows its dialog modally, and the recorded call's
    // text is the dialog's object name.
    ZuApp()->Hooks.CreateAboutBox.Register([] {
        auto about = std::make_unique<QDialog>();
        about->setObjectName("frmAbout");
        return about;
    });
    // Answers the modal dialog so that it closes.
    Ui().answer(vcl::mrOk);
    module.actAbout->trigger();
    EXPECT_EQ(Ui().lastCall().kind, vcl::UiCall::Modal);
    EXPECT_EQ(Ui().lastCall().text, "frmAbout");
}

class AlertClick : public Global, public ::testing::WithParamInterface<vcl::AlertKind> {};

TEST_P(AlertClick, ClosesTheClickedAlertOnly)
{
    // All three alerts are shown and one is clicked; only that one may be hidden afterwards.
    const vcl::AlertKind kinds[] = {vcl::AlertKind::Information, vcl::AlertKind::Warning, vcl::AlertKind::Error};
    ZuApp()->ShowInfoAlert("info");
    ZuApp()->ShowWarningAlert("warning");
    ZuApp()->ShowErrorAlert("error");
    Ui().alertMessageClicked(GetParam());
    for (vcl::AlertKind kind : kinds)
        EXPECT_EQ(Ui().isAlertShown(kind), kind != GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, AlertClick,
                         ::testing::Values(vcl::AlertKind::Information, vcl::AlertKind::Warning, vcl::AlertKind::Error),
                         testutil::NameByValue());

TEST_F(Global, HintsOfTheAddInsControlsAreBalloonsOfTheirOwn)
{
    adx::WordTaskPane pane;
    auto* inPane = new QLabel("Go", &pane);
    inPane->setToolTip("Open the project");
    QLabel elsewhere("Word's own");
    elsewhere.setToolTip("A tooltip");
    // The slot the hint filter uses for its balloons, apart from slot 0, where ShowBalloon puts
    // its own.
    const int hintSlot = TZuAppHintFilter::BalloonSlot;

    QHelpEvent hint(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // A tooltip on a widget outside any task pane shows no balloon. The same event on a control
    // inside the pane shows that control's tooltip text.
    QCoreApplication::sendEvent(&elsewhere, &hint);
    EXPECT_FALSE(Ui().isBalloonShown(hintSlot));
    QCoreApplication::sendEvent(inPane, &hint);
    ASSERT_TRUE(Ui().isBalloonShown(hintSlot));
    EXPECT_EQ(Ui().lastCall().text, "Open the project");

    // Hints and the balloons shown on purpose never hide each other.
    ZuApp()->HideBalloon();
    EXPECT_TRUE(Ui().isBalloonShown(hintSlot));
    ZuApp()->ShowBalloon("Type a search", inPane, "Search");
    QEvent leave(QEvent::Leave);
    // Leaving the control hides its hint balloon, while the balloon in slot 0 stays.
    QCoreApplication::sendEvent(inPane, &leave);
    EXPECT_FALSE(Ui().isBalloonShown(hintSlot));
    EXPECT_TRUE(Ui().isBalloonShown(0));

    QCoreApplication::sendEvent(inPane, &hint);
    // Resetting the module's balloon hint hides the hint that was shown again just before.
    module.ResetBalloonHint();
    EXPECT_FALSE(Ui().isBalloonShown(hintSlot));
}

TEST(AppHints, OfTheAddInsControlsComeAfterTheirOwnPauseWhileTheFilterLives)
{
    adx::WordTaskPane pane;
    auto* inPane = new QLabel("Go", &pane);
    QLabel elsewhere("Word's own");
    // Reads the tooltip wake-up delay that the style reports for the given widget.
    const auto pause = [](const QWidget* w) {
        return w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w);
    };
    const int qtPause = pause(&elsewhere);
    // The checks below mean something only if the filter's pause differs from the style's default.
    ASSERT_NE(qtPause, TZuAppHintFilter::PauseMs);
    {
        // While the filter exists, controls inside the task pane get its pause and other widgets
        // keep the default. Once it is destroyed, every widget has the default again.
        TZuAppHintFilter hints;
        EXPECT_EQ(pause(inPane), TZuAppHintFilter::PauseMs);
        EXPECT_EQ(pause(&elsewhere), qtPause);
    }
    EXPECT_EQ(pause(inPane), qtPause);
}

}  // namespace

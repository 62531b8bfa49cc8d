// A writer's session in the real word processor on an X display of its own, driven with the mouse and
// the keyboard from outside the process as a writer drives it: create a project from the welcome page,
// add two documents in the tree, write in each, switch with the shortcuts, close the window, reopen the
// project from the recent projects and write on. What the project file holds after each close shows
// the session came back. Needs Xvfb and xdotool; skipped without them.
#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/FileCodec.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Window-relative places of the controls clicked, as the panes lay them out at their first size
// (below the menu bar, the two rows of the formatting bar and the ribbon tab).
const QPoint kCreateProjectLink(82, 195);
const QPoint kRecentFilter(170, 292);
const QPoint kTreeRow0(80, 240);   // the Drafts Folder, below the search box; each further row is 20 px lower
const QPoint kTreeRow0Label(225, 240);   // the same row's label cell, which selects without editing
constexpr int kTreeRowHeight = 20;
const QPoint kEditor(600, 400);
// What the word processor is given to answer a click or a key before the next one (generous: the
// machine may be busy with other tests).
constexpr int kAnswerTime = 1000;

bool WaitFor(const std::function<bool()>& done, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

class KestrovaDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool are needed to drive the word processor from outside";
        ASSERT_NO_FATAL_FAILURE(StartDisplay());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("HOME", home_.path());
        env_.insert("XDG_DATA_HOME", home_.file("data"));
        env_.insert("XDG_CONFIG_HOME", home_.file("config"));
        env_.insert("DISPLAY", display_);
        env_.insert("QT_QPA_PLATFORM", "xcb");
        QProcess reg;
        reg.setProcessEnvironment(env_);
        reg.start(TAMBLOR_EXECUTABLE, {"--register", TAMBLOR_KESTROVA});
        ASSERT_TRUE(reg.waitForFinished(30000) && reg.exitCode() == 0);
        tamblor_.setProcessEnvironment(env_);
        tamblor_.start(TAMBLOR_EXECUTABLE, {});
        ASSERT_TRUE(tamblor_.waitForStarted(10000));
    }
    void TearDown() override
    {
        if (tamblor_.state() != QProcess::NotRunning) {
            tamblor_.kill();
            tamblor_.waitForFinished(5000);
        }
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            xvfb_.waitForFinished(5000);
        }
    }

    // A display number nobody holds, with an Xvfb of the test's own on it.
    void StartDisplay()
    {
        for (int n = 40 + int(QCoreApplication::applicationPid() % 200); n < 500; ++n) {
            if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)) || QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            display_ = QString(":%1").arg(n);
            xvfb_.start("Xvfb", {display_, "-screen", "0", "1400x900x24", "-nolisten", "tcp"});
            if (xvfb_.waitForStarted(5000) &&
                WaitFor([&] { return QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)); }, 5000))
                return;
            xvfb_.kill();
            xvfb_.waitForFinished(2000);
        }
        FAIL() << "no free X display";
    }

    QString Xdotool(const QStringList& args)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(env_);
        xdotool.start("xdotool", args);
        xdotool.waitForFinished(10000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }
    QString Window(const QString& title) { return Xdotool({"search", "--name", "^" + title + "$"}).section('\n', 0, 0); }
    bool WaitForWindow(const QString& title, bool shown = true)
    {
        return WaitFor([&] { return Window(title).isEmpty() != shown; });
    }
    // A click at a place of the window, then time for the word processor to answer it.
    void Click(const QString& title, QPoint at)
    {
        const QString window = Window(title);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        Xdotool({"windowraise", window});
        Xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
        QThread::msleep(kAnswerTime);
    }
    void Keys(const QString& keys)
    {
        Xdotool({"key", "--delay", "60", keys});
        QThread::msleep(kAnswerTime);
    }
    void Type(const QString& text)
    {
        Xdotool({"type", "--delay", "30", text});
        QThread::msleep(kAnswerTime);
    }
    // A new child of the Drafts Folder, titled in the row's editor, then written in.
    void AddDraft(const QString& title, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0Label));
        Keys("Insert");
        Type(title);
        Keys("Return");
        ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kEditor));
        Keys("ctrl+End");
        Type(text);
    }

    // The drafts' titles and texts as the project file holds them.
    QStringList StoredDrafts()
    {
        TDocsDb db;
        EXPECT_TRUE(db.Open(file_, false));
        TZuProject project(file_, &db);
        QStringList drafts;
        if (ZuApp()->ProjectOperator()->LoadProject(nullptr, &project))
            for (TZuDoc* doc = project.GetDraftsFolder()->GetFirstChild(true); doc; doc = doc->GetNextSibling(true)) {
                bool none = false;
                db.ExtractDocContent(doc, none);
                const word::DocumentContent content = word::ReadDocumentFile(doc->GetContentFileName());
                drafts << doc->Title + ": " + content.text->toPlainText().trimmed();
            }
        db.Close();
        return drafts;
    }

    testutil::TestFolder home_;
    const QString file_ = home_.file("Novel.zuprj");
    QString display_;
    QProcessEnvironment env_;
    QProcess xvfb_;
    QProcess tamblor_;
};

TEST_F(KestrovaDesktop, AWritersSessionInTheRealWordProcessorComesBack)
{
    ASSERT_TRUE(WaitForWindow("Document1 - Tamblor")) << tamblor_.readAllStandardError().toStdString();
    QThread::msleep(1500);   // the panes settle

    ASSERT_NO_FATAL_FAILURE(Click("Document1 - Tamblor", kCreateProjectLink));
    ASSERT_TRUE(WaitForWindow("Input the file name for the new project"));
    Type(file_);
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor"));
    QThread::msleep(1500);

    ASSERT_NO_FATAL_FAILURE(AddDraft("One", "Opening line."));
    ASSERT_NO_FATAL_FAILURE(AddDraft("Two", "Second chapter."));
    Keys("ctrl+shift+Prior");   // back to One, and on to Two
    Keys("ctrl+shift+Next");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false)) << "closing the window closes the project";
    EXPECT_EQ(StoredDrafts(), QStringList({"One: Opening line.", "Two: Second chapter."}));

    // In the recent projects' filter, Down selects the first of them, the project just closed, and
    // Enter opens it.
    ASSERT_NO_FATAL_FAILURE(Click("Document1 - Tamblor", kRecentFilter));
    Keys("Down");
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor"));
    QThread::msleep(1500);
    // Writing on at the end of One keeps what the first session wrote there.
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0 + QPoint(0, kTreeRowHeight)));
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kEditor));
    Keys("ctrl+End");
    Type(" Then more.");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false));
    EXPECT_EQ(StoredDrafts(), QStringList({"One: Opening line. Then more.", "Two: Second chapter."}));
    EXPECT_EQ(tamblor_.state(), QProcess::Running) << tamblor_.readAllStandardError().toStdString();
}

}  // namespace

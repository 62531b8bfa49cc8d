// A writer's session in the real word processor on an X display of its own, driven with the mouse and
// the keyboard from outside the process as a writer drives it: create a project from the welcome page,
// add two documents in the tree, write in each, switch with the shortcuts, close the window, reopen the
// project from the recent projects and write on. What the project file holds after each close shows
// the session came back. Needs Xvfb and xdotool; skipped without them.
#include "common/TestFolder.h"
#include "common/TimeScale.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/DiSqliteUtils.h"
#include "platform/word/FileCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Window-relative places of the controls clicked, as the panes lay them out at their first size
// (below the menu bar, the formatting bar's row and the ribbon tab).
const QPoint kCreateProjectLink(82, 164);
const QPoint kRecentFilter(170, 261);
const QPoint kTreeRow0(80, 209);        // the Drafts Folder, below the search box; each further row is 20 px lower
const QPoint kTreeRow0Label(225, 209);  // the same row's label cell, which selects without editing
constexpr int kTreeRowHeight = 20;
// How long the screen must hold still to count as drawn: more than a busy machine takes between two
// steps of drawing the answer to one key, and less than the caret's half blink (500 ms), which would
// otherwise never let it hold still, also where the sanitizers slow the program down.
constexpr int kStillTime = std::min(testutil::Scaled(250), 400);

bool WaitFor(const std::function<bool()>& done, int ms = testutil::Scaled(15000)) { return QTest::qWaitFor(done, ms); }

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
        ASSERT_TRUE(tamblor_.waitForStarted(testutil::Scaled(10000)));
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

    // A display number nobody holds, with an Xvfb of the test's own on it. Xvfb keeps the screen's
    // picture in a file, which shows the test when the word processor has drawn its answer.
    void StartDisplay()
    {
        ASSERT_TRUE(QDir().mkpath(screenDir()));
        for (int n = 40 + int(QCoreApplication::applicationPid() % 200); n < 500; ++n) {
            if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)) ||
                QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            display_ = QString(":%1").arg(n);
            xvfb_.start("Xvfb", {display_, "-screen", "0", "1400x900x24", "-nolisten", "tcp", "-fbdir", screenDir()});
            // Answering a client, not only its socket made: the screen is set up then.
            if (xvfb_.waitForStarted(5000) &&
                WaitFor([&] { return xvfb_.state() != QProcess::Running || DisplayAnswers(); }, 10000) &&
                xvfb_.state() == QProcess::Running)
                return;
            xvfb_.kill();
            xvfb_.waitForFinished(2000);
        }
        FAIL() << "no free X display";
    }
    bool DisplayAnswers()
    {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        xdotool.setProcessEnvironment(env);
        xdotool.start("xdotool", {"getdisplaygeometry"});
        return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit &&
               xdotool.exitCode() == 0;
    }
    QString screenDir() const { return home_.file("screen"); }
    QByteArray Screen() const
    {
        QFile picture(screenDir() + "/Xvfb_screen0");
        return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
    }
    // Until the screen has held still for a while: what the last input asked for is drawn.
    bool WaitForStill()
    {
        QByteArray last = Screen();
        QElapsedTimer still;
        still.start();
        return WaitFor([&] {
            const QByteArray now = Screen();
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= kStillTime;
        });
    }
    // Until the screen shows something else than `before`, then holds still.
    bool WaitForChange(const QByteArray& before)
    {
        return WaitFor([&] { return Screen() != before; }) && WaitForStill();
    }

    QString Xdotool(const QStringList& args)
    {
        QProcess xdotool;
        xdotool.setProcessEnvironment(env_);
        xdotool.start("xdotool", args);
        xdotool.waitForFinished(10000);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }
    QString Window(const QString& title)
    {
        return Xdotool({"search", "--name", "^" + title + "$"}).section('\n', 0, 0);
    }
    bool WaitForWindow(const QString& title, bool shown = true)
    {
        return WaitFor([&] { return Window(title).isEmpty() != shown; }) && WaitForStill();
    }
    // The word processor's windows shown now, popup menus among them.
    int ShownWindows()
    {
        return int(Xdotool({"search", "--onlyvisible", "--name", ""}).split('\n', Qt::SkipEmptyParts).size());
    }
    // A window's place on the screen, for the places drawn relative to it.
    QRect WindowGeometry(const QString& window)
    {
        QRect geometry;
        for (const QString& line : Xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X="))
                geometry.moveLeft(value);
            else if (line.startsWith("Y="))
                geometry.moveTop(value);
            else if (line.startsWith("WIDTH="))
                geometry.setWidth(value);
            else if (line.startsWith("HEIGHT="))
                geometry.setHeight(value);
        }
        return geometry;
    }
    // The editor's page, in the middle of what the tree leaves of the window.
    QPoint Editor(const QString& title)
    {
        const QSize size = WindowGeometry(Window(title)).size();
        return {(kTreeRow0Label.x() + size.width()) / 2, size.height() * 4 / 7};
    }
    // A pixel of the screen; the frame buffer file is an XWD dump: a header, a colour map, then rows of
    // 32-bit pixels, blue first.
    static QRgb Pixel(const QByteArray& screen, QPoint at)
    {
        const auto field = [&](int index) { return qFromBigEndian<quint32>(screen.constData() + 4 * index); };
        const qsizetype offset = field(0) + field(19) * 12 + qsizetype(at.y()) * field(12) + at.x() * 4;
        if (screen.size() < 100 || offset + 3 > screen.size())
            return 0;
        const auto* pixel = reinterpret_cast<const uchar*>(screen.constData() + offset);
        return qRgb(pixel[2], pixel[1], pixel[0]);
    }
    // Where the corkboard draws its first card, window-relative: the top left of the first run of card
    // paper (light) that starts on the cork (brown), scanned row by row right of the tree.
    QPoint FirstCard(const QString& title)
    {
        const QRect window = WindowGeometry(Window(title));
        const QByteArray screen = Screen();
        const auto cork = [&](QPoint at) {
            const QRgb c = Pixel(screen, at);
            return qRed(c) > qBlue(c) + 40 && qGreen(c) < qRed(c);
        };
        const auto paper = [&](QPoint at) {
            const QRgb c = Pixel(screen, at);
            return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 190;
        };
        for (int y = window.top() + kTreeRow0.y() - 80; y < window.bottom() - 100; ++y)
            for (int x = window.left() + kTreeRow0Label.x() + 40; x < window.right() - 100; ++x) {
                if (!paper({x, y}) || !cork({x - 12, y}))
                    continue;
                int run = 0;
                while (run < 100 && paper({x + run, y}))
                    ++run;
                if (run == 100)
                    return QPoint(x, y) - window.topLeft();
            }
        return {};
    }
    // A right click at a place of the window, then until the menu it opens is shown.
    void ContextMenu(const QString& title, QPoint at)
    {
        const QString window = Window(title);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        const int shown = ShownWindows();
        Xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "3"});
        ASSERT_TRUE(WaitFor([&] { return ShownWindows() > shown; }) && WaitForStill()) << "no menu shown";
    }
    // A click at a place of the window, then until the word processor has drawn its answer.
    enum class Shows { Change, Nothing };
    void Click(const QString& title, QPoint at, Shows shows = Shows::Change)
    {
        const QString window = Window(title);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        Xdotool({"windowraise", window});
        Xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y())});
        const QByteArray before = Screen();
        Xdotool({"click", "1"});
        Answered(before, shows, QString("a click at %1,%2").arg(at.x()).arg(at.y()));
    }
    // Keys or text sent to the focused window, then until the word processor has drawn what they changed.
    // Keys that change nothing seen (a caret already at the end) wait for the screen to hold still only.
    void Keys(const QString& keys, Shows shows = Shows::Change)
    {
        const QByteArray before = Screen();
        Xdotool({"key", "--delay", "60", keys});
        Answered(before, shows, keys);
    }
    void Type(const QString& text, Shows shows = Shows::Change)
    {
        const QByteArray before = Screen();
        Xdotool({"type", "--delay", "30", text});
        Answered(before, shows, text);
    }
    void Answered(const QByteArray& before, Shows shows, const QString& input)
    {
        if (shows == Shows::Change)
            EXPECT_TRUE(WaitForChange(before)) << "nothing changed on " << input.toStdString();
        else
            EXPECT_TRUE(WaitForStill());
    }
    // A new child of the Drafts Folder, titled in the row's editor, then written in.
    void AddDraft(const QString& title, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0Label, Shows::Nothing));  // may be selected
        Keys("Insert");
        Type(title);
        Keys("Return");
        ASSERT_TRUE(WaitFor([&] { return StoredTitles().contains(title); })) << title.toStdString() << " not stored";
        ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", Editor("Novel.docx - Tamblor")));
        Keys("ctrl+End", Shows::Nothing);
        Type(text);
    }

    // From the start, with the focus in the first window's document: F6 to the welcome page, then its
    // "Create A Project" link, the file name typed; the project's window opens.
    void CreateProjectByKeys()
    {
        ASSERT_NO_FATAL_FAILURE(WaitForWelcome());
        // The window holds the X focus without a window manager; the keys go to Qt's focused widget.
        Xdotool({"windowfocus", "--sync", Window("Document1 - Tamblor")});
        Keys("F6");  // the welcome page's filter box
        Keys("shift+Tab");
        Keys("shift+Tab");  // on "Create A Project"
        Keys("space");
        ASSERT_TRUE(WaitForWindow("Input the file name for the new project"))
            << "Space on the link opened no file dialog";
        Type(file_);
        Keys("Return");
        ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor"));
    }
    void CreateProject(const QString& file = {})
    {
        ASSERT_NO_FATAL_FAILURE(WaitForWelcome());
        ASSERT_NO_FATAL_FAILURE(Click("Document1 - Tamblor", kCreateProjectLink));
        ASSERT_TRUE(WaitForWindow("Input the file name for the new project"));
        const QString name = file.isEmpty() ? file_ : file;
        Type(name);
        Keys("Return");
        ASSERT_TRUE(WaitForWindow(QFileInfo(name).completeBaseName() + ".docx - Tamblor"));
    }
    // The first window, with the add-in loaded (it has written the user's options) and its panes drawn.
    void WaitForWelcome()
    {
        ASSERT_TRUE(WaitFor([&] { return !Window("Document1 - Tamblor").isEmpty(); }))
            << "no first window: " << tamblor_.readAllStandardError().toStdString();
        ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(home_.file("data/Vellicor/user_options.zufile")); }))
            << "the add-in never connected";
        ASSERT_TRUE(WaitForStill()) << "the first window never held still";
    }
    // Alpha with a bold and an italic word, switched on and off at the caret with the keys, and Beta.
    void WriteAlphaAndBeta()
    {
        ASSERT_NO_FATAL_FAILURE(AddDraft("Alpha", "Alpha has one "));
        Keys("ctrl+b");
        Type("bold");
        Keys("ctrl+b");
        Type(" word and one ");
        Keys("ctrl+i");
        Type("italic");
        Keys("ctrl+i");
        Type(" word.");
        ASSERT_NO_FATAL_FAILURE(AddDraft("Beta", "Beta's text."));
    }
    // One more word at the end of Alpha (shown), then Beta, then the window closes with the project.
    void WriteOnInAlphaAndClose()
    {
        ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", Editor("Novel.docx - Tamblor")));
        Keys("ctrl+End", Shows::Nothing);
        Type(" Then");
        ClickRow(2);
        Keys("ctrl+w");
        ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false));
    }
    void ClickRow(int row) { Click("Novel.docx - Tamblor", kTreeRow0 + QPoint(0, row * kTreeRowHeight)); }
    // A picture of the screen, when TAMBLOR_SCREENSHOTS names a folder for them.
    void Screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("TAMBLOR_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QProcess import;
        import.setProcessEnvironment(env_);
        import.start("import", {"-window", "root", dir + "/" + name + ".png"});
        import.waitForFinished(10000);
    }
    // The bold and the italic words of a draft as the project file holds it.
    QString StoredLook(const QString& title)
    {
        TDocsDb db;
        EXPECT_TRUE(db.Open(file_, false));
        TZuProject project(file_, &db);
        QStringList look;
        if (ZuApp()->ProjectOperator()->LoadProject(nullptr, &project))
            for (TZuDoc* doc = project.GetDraftsFolder()->GetFirstChild(true); doc; doc = doc->GetNextSibling(true)) {
                if (doc->Title != title)
                    continue;
                bool none = false;
                db.ExtractDocContent(doc, none);
                const word::DocumentContent content = word::ReadDocumentFile(doc->GetContentFileName());
                for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
                    for (auto it = block.begin(); !it.atEnd(); ++it) {
                        const QTextCharFormat format = it.fragment().charFormat();
                        if (format.fontWeight() >= QFont::Bold)
                            look << "bold: " + it.fragment().text();
                        if (format.fontItalic())
                            look << "italic: " + it.fragment().text();
                    }
            }
        db.Close();
        return look.join(", ");
    }

    // The drafts' titles and texts as the project file holds them.
    QStringList StoredDrafts(const QString& file = {})
    {
        const QString name = file.isEmpty() ? file_ : file;
        TDocsDb db;
        EXPECT_TRUE(db.Open(name, false));
        TZuProject project(name, &db);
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

    // The Drafts Folder's children as the project file holds them, in their order, each with its notes;
    // read while the word processor has the file open too.
    QStringList StoredDraftsNotes()
    {
        QStringList drafts;
        try {
            sqlite::Database db(file_);
            db.open(sqlite::Database::OpenMode::ReadOnly);
            RegisterFtsModule(db);
            sqlite::Statement st = db.prepare(
                QStringLiteral(
                    "select f.Title, f.Notes from Docs d join DocsFTS f on f.rowid = d.DocId where d.ParentId = "
                    "(select DocId from Docs where DocType = %1) order by d.Idx")
                    .arg(int(dtDrafts)));
            while (st.step())
                drafts << st.columnText(0) + ": " + st.columnText(1);
        } catch (const sqlite::Error&) {
            return {};  // not written yet, or in the middle of a write
        }
        return drafts;
    }
    QStringList StoredTitles()
    {
        QStringList titles;
        for (const QString& draft : StoredDraftsNotes())
            titles << draft.section(": ", 0, 0);
        return titles;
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
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    ASSERT_NO_FATAL_FAILURE(AddDraft("One", "Opening line."));
    ASSERT_NO_FATAL_FAILURE(AddDraft("Two", "Second chapter."));
    Keys("ctrl+shift+Prior");  // back to One, and on to Two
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
    // Writing on at the end of One keeps what the first session wrote there.
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0 + QPoint(0, kTreeRowHeight)));
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", Editor("Novel.docx - Tamblor")));
    Keys("ctrl+End", Shows::Nothing);
    Type(" Then more.");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false));
    EXPECT_EQ(StoredDrafts(), QStringList({"One: Opening line. Then more.", "Two: Second chapter."}));
    EXPECT_EQ(tamblor_.state(), QProcess::Running) << tamblor_.readAllStandardError().toStdString();
}

// A compile, then a click on a chapter with the compiled output shown: the chapter keeps its bold and
// italic words, on the screen and, once written on and left, in the project file.
TEST_F(KestrovaDesktop, AChapterShownAfterACompileKeepsItsFormatting)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    ASSERT_NO_FATAL_FAILURE(WriteAlphaAndBeta());
    ClickRow(1);
    Screenshot("compile-1-alpha-before");
    const QByteArray alphaShown = Screen();
    // Right-click Drafts Folder > Compile (Merge) Branch (the fifth item it shows) > Compile!
    ASSERT_NO_FATAL_FAILURE(ContextMenu("Novel.docx - Tamblor", kTreeRow0));
    for (int i = 0; i < 5; ++i)
        Keys("Down");
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Compile \\(Merge\\) Options"));
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Compile \\(Merge\\) Options", false));
    // The compile runs with its progress shown, then its output in place of Alpha.
    ASSERT_TRUE(WaitFor([&] {
                    return Xdotool({"search", "--onlyvisible", "--name", "^Compiling Project"}).isEmpty() &&
                           Screen() != alphaShown;
                }) &&
                WaitForStill());
    Screenshot("compile-2-output");
    ClickRow(1);
    Screenshot("compile-3-alpha-after");
    ASSERT_NO_FATAL_FAILURE(WriteOnInAlphaAndClose());
    EXPECT_EQ(StoredLook("Alpha"), "bold: bold, italic: italic");
    EXPECT_EQ(StoredDrafts().value(0), "Alpha: Alpha has one bold word and one italic word. Then");
}

// A document of the Research folder, then a click on a chapter: the chapter keeps its formatting.
TEST_F(KestrovaDesktop, AChapterShownAfterAResearchDocumentKeepsItsFormatting)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    ASSERT_NO_FATAL_FAILURE(WriteAlphaAndBeta());
    ClickRow(1);
    Screenshot("research-1-alpha-before");
    // Research Folder (below Drafts, Alpha and Beta) gets a document of its own; its label cell selects
    // it without starting an edit of its title.
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0Label + QPoint(0, 3 * kTreeRowHeight)));
    Keys("Insert");
    Type("Notes on rain");
    Keys("Return");
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", Editor("Novel.docx - Tamblor")));
    Type("Rain falls.");
    ClickRow(4);
    Screenshot("research-2-notes");
    ClickRow(1);
    Screenshot("research-3-alpha-after");
    ASSERT_NO_FATAL_FAILURE(WriteOnInAlphaAndClose());
    EXPECT_EQ(StoredLook("Alpha"), "bold: bold, italic: italic");
}

// The Drafts Folder on a corkboard of its own: the first card goes one place on with Ctrl+Right. Then
// in an outline of it, the keys move from the first row's title to its notes and write there. Both
// are in the project file once the window closes.
TEST_F(KestrovaDesktop, ACardReorderedAndANoteWrittenByKeysAreStored)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    for (const QString title : {"One", "Two", "Three"})
        ASSERT_NO_FATAL_FAILURE(AddDraft(title, title + "."));
    // The Drafts Folder's menu > Open In New Tab - Cork&board; a click on the first card, where the
    // board draws it, selects it and gives the board the keys.
    ASSERT_NO_FATAL_FAILURE(ContextMenu("Novel.docx - Tamblor", kTreeRow0));
    Keys("b");
    const QPoint card = FirstCard("Novel.docx - Tamblor");
    ASSERT_FALSE(card.isNull()) << "no card drawn on the board";
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", card + QPoint(100, 120)));  // below its title and text
    Keys("ctrl+Right");
    ASSERT_TRUE(WaitFor([&] {
        return StoredTitles() == QStringList({"Two", "One", "Three"});
    })) << StoredTitles().join(", ").toStdString();
    Screenshot("boards-1-corkboard");

    // The Drafts Folder in an outline tab (Ctrl+M from the tree), which takes the keys with its first
    // row's menu cell focused; Right goes on to the title, the synopsis and the notes.
    ASSERT_NO_FATAL_FAILURE(Click("Novel.docx - Tamblor", kTreeRow0Label));
    Keys("ctrl+m");
    Keys("Right");
    Keys("Right");
    Keys("Right");
    Screenshot("boards-2-outline-notes-focused");
    Keys("Return");
    Type("Fog at dawn");
    Keys("Return");
    Screenshot("boards-3-outline-notes-written");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false));
    EXPECT_EQ(StoredDraftsNotes(), QStringList({"Two: Fog at dawn", "One: ", "Three: "}));
}

// A whole session by keys alone, sent to whatever has the focus in the real word processor: from the
// welcome page's links a project is created, a document added and written in, its label and status set
// in the tree's cells, a tag added from the properties pane, and the window closed. The project file
// holds all of it.
TEST_F(KestrovaDesktop, AKeyboardOnlySessionIsStoredWhole)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectByKeys());

    // The tree has the focus: a child of the Drafts Folder, titled, then opened in the editor.
    Keys("Home", Shows::Nothing);  // the Drafts Folder is selected already
    Keys("Insert");
    Type("One");
    Keys("Return");
    Keys("shift+Return");
    Type("Opening line.");
    Keys("shift+F6");                       // the tab strip
    Keys("shift+F6");                       // the tree, on One
    for (int cell = 0; cell < 2; ++cell) {  // the label's cell, then the status's: the second entry
        Keys("Right", Shows::Nothing);      // the tree's focused cell is not drawn apart
        Keys("Return");
        Keys("Down");
        Keys("Down");
        Keys("Return");
    }
    // Shift+F11 shows the properties pane with the focus in it; the Add button of the tags is the ninth stop.
    Keys("shift+F11");
    for (int i = 0; i < 8; ++i)
        Keys("Tab");
    Keys("space");
    Type("hero");
    Keys("Return");
    Screenshot("keys-only-before-close");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false)) << "Ctrl+W closed no project window";

    TDocsDb db;
    ASSERT_TRUE(db.Open(file_, false));
    TZuProject project(file_, &db);
    ASSERT_TRUE(ZuApp()->ProjectOperator()->LoadProject(nullptr, &project));
    TZuDoc* one = project.GetDraftsFolder()->GetFirstChild(true);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Title, "One");
    EXPECT_EQ(project.LabelList.GetLabelName(one->Label), "Concept");
    EXPECT_EQ(project.StatusList.GetStatusName(one->Status), "Done");
    // A document's tags are read when it is shown, as the properties pane reads them.
    ASSERT_TRUE(db.LoadDocTags(one));
    QStringList tags;
    for (const TZuTag& tag : one->Tags)
        tags << tag.TagName;
    EXPECT_EQ(tags, QStringList({"hero"}));
    bool none = false;
    db.ExtractDocContent(one, none);
    EXPECT_EQ(word::ReadDocumentFile(one->GetContentFileName()).text->toPlainText().trimmed(), "Opening line.");
    EXPECT_EQ(one->GetNextSibling(true), nullptr) << "one document only";
    db.Close();
    EXPECT_EQ(tamblor_.state(), QProcess::Running) << tamblor_.readAllStandardError().toStdString();
}

// The three everyday tasks that took a writer without a mouse the longest, by keys alone: a new
// document's window takes the text typed at once; a card of the corkboard moves one place on; and
// after a new start the latest project opens from the recent projects.
TEST_F(KestrovaDesktop, TheHardestEverydayTasksAreDoneByKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(WaitForWelcome());
    Xdotool({"windowfocus", "--sync", Window("Document1 - Tamblor")});
    Keys("ctrl+n");
    ASSERT_TRUE(WaitForWindow("Document2 - Tamblor")) << "Ctrl+N opened no window";
    Xdotool({"windowfocus", "--sync", Window("Document2 - Tamblor")});  // as a window manager focuses a new window
    Type("Dear reader");
    Keys("ctrl+s");
    ASSERT_TRUE(WaitForWindow("Save As"));
    const QString letter = home_.file("Letter.docx");
    Type(letter);
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Letter.docx - Tamblor"));
    EXPECT_EQ(word::ReadDocumentFile(letter).text->toPlainText().trimmed(), "Dear reader");
    Xdotool({"windowfocus", "--sync", Window("Letter.docx - Tamblor")});  // back from the dialog
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Letter.docx - Tamblor", false));

    // Three drafts, the first of them chosen; a corkboard of them from the start page; Ctrl+Right.
    ASSERT_NO_FATAL_FAILURE(CreateProjectByKeys());
    Keys("Home", Shows::Nothing);  // the Drafts Folder
    Keys("Insert");
    Type("One");
    Keys("Return");
    for (const QString title : {"Two", "Three"}) {
        Keys("ctrl+Return");
        Type(title);
        Keys("Return");
    }
    ASSERT_TRUE(WaitFor([&] {
        return StoredTitles() == QStringList({"One", "Two", "Three"});
    })) << StoredTitles().join(", ").toStdString();
    Keys("Up");
    Keys("Up");            // One
    Keys("ctrl+shift+t");  // a start page, its tab chosen in the strip
    Keys("F6");            // the start page, on its corkboard
    Keys("Return");
    Screenshot("hardest-1-corkboard");
    Keys("ctrl+Right");
    ASSERT_TRUE(WaitFor([&] {
        return StoredTitles() == QStringList({"Two", "One", "Three"});
    })) << StoredTitles().join(", ").toStdString();

    // A new start: the document has the keys; F6 and Enter open the latest project.
    Keys("ctrl+q");
    ASSERT_TRUE(WaitFor([&] { return tamblor_.state() == QProcess::NotRunning; })) << "Ctrl+Q left it running";
    tamblor_.start(TAMBLOR_EXECUTABLE, {});
    ASSERT_TRUE(tamblor_.waitForStarted(testutil::Scaled(10000)));
    ASSERT_NO_FATAL_FAILURE(WaitForWelcome());
    Xdotool({"windowfocus", "--sync", Window("Document1 - Tamblor")});
    Keys("F6");
    Keys("Return");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor")) << "Enter opened no project";
    Screenshot("hardest-2-reopened");
    Keys("ctrl+w");
    ASSERT_TRUE(WaitForWindow("Novel.docx - Tamblor", false));
    EXPECT_EQ(StoredTitles(), QStringList({"Two", "One", "Three"}));
    EXPECT_EQ(tamblor_.state(), QProcess::Running) << tamblor_.readAllStandardError().toStdString();
}

// The typing crash test, run by hand (minutes per run):
//     TAMBLOR_TYPING_CRASH_RUNS=5 ./tests/tests_kestrova --gtest_also_run_disabled_tests
//         --gtest_filter='KestrovaDesktop.DISABLED_TypingKilledComesBack'
// Each run writes in a chapter of a new project for a random 35 to 95 s, one word at a time, and kills
// the word processor with SIGKILL; the next start must offer the text back, and once it is put back
// the project file must hold the typing up to at most 60 s before the kill.
TEST_F(KestrovaDesktop, DISABLED_TypingKilledComesBack)
{
    const int runs = qEnvironmentVariableIntValue("TAMBLOR_TYPING_CRASH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("TAMBLOR_TYPING_CRASH_RUNS")
                         : 3;
    QList<double> missing;
    for (int run = 0; run < runs; ++run) {
        const QString file = home_.file(QString("Novel%1.zuprj").arg(run));
        const QString window = QString("Novel%1.docx - Tamblor").arg(run);
        ASSERT_NO_FATAL_FAILURE(CreateProject(file));
        ASSERT_TRUE(WaitForWindow(window));
        ASSERT_NO_FATAL_FAILURE(Click(window, kTreeRow0));
        Keys("Escape");
        Keys("Insert");
        Type("Alpha");
        Keys("Return");
        ASSERT_NO_FATAL_FAILURE(Click(window, Editor(window)));

        const qint64 typingFor = 35000 + QRandomGenerator::global()->bounded(60000);
        QElapsedTimer clock;
        clock.start();
        QList<qint64> typedAt;  // word n (from 0) was typed by then
        while (clock.elapsed() < typingFor) {
            Xdotool({"type", "--delay", "20", QString("w%1 ").arg(typedAt.size())});
            typedAt << clock.elapsed();
        }
        tamblor_.kill();
        tamblor_.waitForFinished(5000);
        const qint64 killedAt = clock.elapsed();

        tamblor_.start(TAMBLOR_EXECUTABLE, {});
        ASSERT_TRUE(tamblor_.waitForStarted(testutil::Scaled(10000)));
        ASSERT_TRUE(WaitForWindow("Tamblor")) << "no recovered text offered after run " << run;
        Screenshot(QString("crash-%1-offer").arg(run));
        Keys("Return");  // Yes: put it back into Alpha
        ASSERT_TRUE(WaitForWindow("Document1 - Tamblor"));

        const QString stored = StoredDrafts(file).value(0).section(": ", 1);
        // The words in their order; a copy written in the middle of a word ends in a part of it.
        QStringList words = stored.split(' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.last() != QString("w%1").arg(words.size() - 1))
            words.removeLast();
        const int kept = int(words.size());
        for (int i = 0; i < kept; ++i)
            ASSERT_EQ(words[i], QString("w%1").arg(i)) << "run " << run;
        const qint64 keptUntil = kept > 0 ? typedAt[kept - 1] : 0;
        missing << (killedAt - keptUntil) / 1000.0;
        std::printf("run %d: typed %d words in %.1f s, %d came back, %.1f s of typing missing\n", run,
                    int(typedAt.size()), killedAt / 1000.0, kept, missing.last());
        EXPECT_LE(missing.last(), 60.0) << "run " << run;
    }
    std::printf("%d runs: at most %.1f s of typing missing\n", runs, *std::max_element(missing.begin(), missing.end()));
}

}  // namespace

// Documents and windows of an application: activation, events with their cancel flags, saving,
// closing, the view hook, failures.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"
#include "platform/word/WindowFactory.h"
#include "platform/word/formats/ZipPackage.h"

#include <QFile>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace word;

// A view that records what the model asks of it and answers from queued values.
struct RecordingView : WindowView {
    // Points at the log of the factory that made this view, so entries from every view land in one
    // list. The factory is declared before app in the fixture, so the list outlives each view,
    // even the ones app destroys.
    QStringList* log;
    // The reply askToSave gives. A test sets it before closing a changed document; until then each
    // ask is answered DontSave.
    SaveAnswer answer = SaveAnswer::DontSave;
    // The name askSaveAsFileName hands back. Tests set it before a save or close that has to ask
    // the window for a file name.
    QString fileName;
    explicit RecordingView(QStringList* l) : log(l) {}
    // The destructor logs too, so a test can count the views destroyed with their windows.
    ~RecordingView() override { log->append("destroyed"); }
    void showWindow() override { log->append("show"); }
    void hideWindow() override { log->append("hide"); }
    void activateWindow() override { log->append("activate"); }
    void focusEditor() override { log->append("focus"); }
    // A fixed reading, so a test can tell that Window returns what its view reports.
    double verticalPercentScrolled() const override { return 42; }
    void setVerticalPercentScrolled(double p) override { log->append(QStringLiteral("scroll %1").arg(p)); }
    int zoomPercentage() const override { return 150; }
    void setZoomPercentage(int p) override { log->append(QStringLiteral("zoom %1").arg(p)); }
    // The bool argument is written as a number, so a forced scroll shows up as a trailing 1 in the
    // log.
    void scrollIntoView(int s, int e, bool f) override
    {
        log->append(QStringLiteral("into view %1 %2 %3").arg(s).arg(e).arg(f));
    }
    void selectionMoved(int s, int e) override { log->append(QStringLiteral("selection %1 %2").arg(s).arg(e)); }
    // Logs before answering. The close tests count every entry containing "ask" to see how many
    // questions a close put to the user.
    SaveAnswer askToSave(Document&) override
    {
        log->append("ask to save");
        return answer;
    }
    QString askSaveAsFileName(Document&) override
    {
        log->append("ask name");
        return fileName;
    }
};

// Gives each new window its own RecordingView writing into this one log. Ownership goes to the
// caller, and last keeps a plain pointer to the newest view, which tests use to set the answers of
// the window just created.
struct RecordingFactory : WindowFactory {
    QStringList log;
    RecordingView* last = nullptr;
    std::unique_ptr<WindowView> createView(Window&) override
    {
        auto view = std::make_unique<RecordingView>(&log);
        last = view.get();
        return view;
    }
};

// Member order matters: factory and events come before app. When app is destroyed first, the views
// it destroys and the signals it emits still find the log and the list alive.
class ApplicationTest : public ::testing::Test {
protected:
    RecordingFactory factory;
    QStringList events;
    testutil::TestFolder folder;
    Application app;

    // The factory is set before any document is added, so every window made in a test gets a
    // RecordingView. Each connection turns an event into one string in events, so tests can
    // compare the order the events came in.
    void SetUp() override
    {
        app.setWindowFactory(&factory);
        QObject::connect(&app, &Application::windowActivate,
                         [this](const DocumentPtr& d, Window*) { events.append("activate " + d->name()); });
        QObject::connect(&app, &Application::documentChange, [this] { events.append("change"); });
        QObject::connect(&app, &Application::documentOpen,
                         [this](const DocumentPtr& d) { events.append("open " + d->name()); });
        QObject::connect(&app, &Application::quitting, [this] { events.append("quit"); });
    }
    // Writes the file from a separate Application with a hidden document. That way app raises no
    // events for it and does not already hold the path open when a test opens it.
    QString SavedFile(const QString& name, const QString& text)
    {
        Application writer;
        DocumentPtr doc = writer.documents().add(false);
        doc->content().setText(text);
        doc->saveAs(folder.file(name));
        return folder.file(name);
    }
};

TEST_F(ApplicationTest, VisibleDocumentsBecomeActiveAndHandOverWhenClosed)
{
    // With no document yet there is no active document and no selection, and both calls throw.
    EXPECT_THROW(app.activeDocument(), OleError);
    EXPECT_THROW(app.selection(), OleError);
    DocumentPtr first = app.documents().add();
    DocumentPtr hidden = app.documents().add(false);
    DocumentPtr second = app.documents().add();
    EXPECT_EQ(app.activeDocument(), second);
    EXPECT_EQ(app.documents().count(), 3);
    // Items count from 1 in the order added, so the hidden document is item 2, and item 4 is past
    // the three there are.
    EXPECT_EQ(app.documents().item(2), hidden);
    EXPECT_THROW(app.documents().item(4), OleError);
    // Names are numbered in order of creation, visible or not: the hidden one took Document2. An
    // unsaved document's fullName is its name.
    EXPECT_EQ(first->name(), "Document1");
    EXPECT_EQ(second->fullName(), "Document3");
    EXPECT_THROW(hidden->activate(), OleError);

    first->activate();
    EXPECT_EQ(app.activeDocument(), first);
    // Closing the active document hands activation to the other visible one and skips the hidden
    // document.
    first->close();
    EXPECT_EQ(app.activeDocument(), second);
    second->close();
    EXPECT_THROW(app.activeDocument(), OleError);
    // Adding the hidden document raised nothing. Each activation raises windowActivate then
    // documentChange, and the last close, with nothing left to activate, raises documentChange
    // alone: four pairs plus one.
    EXPECT_EQ(events, QStringList({"activate Document1", "change", "activate Document3", "change", "activate Document1",
                                   "change", "activate Document3", "change", "change"}));
    // One view was shown per visible document, and both closed documents destroyed theirs.
    EXPECT_EQ(factory.log.count("show"), 2);
    EXPECT_EQ(factory.log.count("destroyed"), 2);
}

TEST_F(ApplicationTest, ACancelledCloseKeepsTheDocument)
{
    DocumentPtr doc = app.documents().add();
    bool cancel = true;
    QObject::connect(&app, &Application::documentBeforeClose, [&](const DocumentPtr&, bool& c) { c = cancel; });
    // DoNotSaveChanges skips the save question but not the event, and the handler's cancel flag
    // keeps the document open.
    doc->close(DoNotSaveChanges);
    EXPECT_FALSE(doc->isClosed());
    // A cancelled close also makes quit return false without raising quitting.
    EXPECT_FALSE(app.quit());
    EXPECT_FALSE(events.contains("quit"));
    cancel = false;
    EXPECT_TRUE(app.quit());
    EXPECT_TRUE(doc->isClosed());
    EXPECT_TRUE(events.contains("quit"));
    // Once closed, the document object still exists but refuses its members with OleError.
    EXPECT_THROW(doc->content(), OleError);
    EXPECT_THROW(doc->fullName(), OleError);
}

TEST_F(ApplicationTest, ClosingAChangedDocumentAsksItsWindow)
{
    DocumentPtr doc = app.documents().add();
    doc->content().setText("unsaved");
    EXPECT_FALSE(doc->saved());
    // factory.last is this document's view, the only one created in this test.
    factory.last->answer = SaveAnswer::Cancel;
    doc->close();
    EXPECT_FALSE(doc->isClosed());

    factory.last->answer = SaveAnswer::Save;
    factory.last->fileName = folder.file("named.docx");
    // Save makes the close ask for a name, since the document was never saved, and write the file
    // there before closing.
    doc->close();
    EXPECT_TRUE(doc->isClosed());
    EXPECT_TRUE(QFile::exists(folder.file("named.docx")));
    // Three questions in all: the save question at each close, plus the name question at the
    // second.
    EXPECT_EQ(factory.log.filter("ask").size(), 3);
}

TEST_F(ApplicationTest, SaveEventsCarrySaveAsUIAndCanCancel)
{
    DocumentPtr doc = app.documents().add();
    QList<bool> saveAsUI;
    bool cancel = false;
    QObject::connect(&app, &Application::documentBeforeSave, [&](const DocumentPtr&, bool& ui, bool& c) {
        saveAsUI.append(ui);
        c = cancel;
    });
    factory.last->fileName = folder.file("first.docx");
    doc->save();  // never saved: the window asks for a name
    doc->saveAs(folder.file("second.docx"));
    doc->saveAsFromUser();  // the user's Save As: asks again
    // saveAsUI is true exactly when the window is asked for a name: the first save of a new
    // document and saveAsFromUser, but not saveAs with a path.
    EXPECT_EQ(saveAsUI, QList<bool>({true, false, true}));
    // saveAsFromUser took the same name from the view again, so the name went from second.docx
    // back to first.docx.
    EXPECT_EQ(doc->fullName(), folder.file("first.docx"));
    cancel = true;
    // A cancelling handler stops the write; saveAs returns without throwing and no file appears.
    doc->saveAs(folder.file("third.docx"));
    EXPECT_FALSE(QFile::exists(folder.file("third.docx")));
}

TEST_F(ApplicationTest, FirstSaveWritesTheFormatOfTheChosenExtension)
{
    DocumentPtr doc = app.documents().add();
    doc->content().setText(QStringLiteral("plain words"));
    factory.last->fileName = folder.file("first.rtf");
    // The name comes from the view, and with no format argument its .rtf extension picks RTF, so
    // the file must begin with the RTF group header.
    doc->save();
    QFile written(folder.file("first.rtf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("{\\rtf"));
}

TEST_F(ApplicationTest, OpeningRaisesTheEventAndReturnsAnOpenFileAsItIs)
{
    const QString path = SavedFile("story.docx", "Once");
    DocumentPtr doc = app.documents().open(path);
    // Content text ends in the final paragraph mark \r, though only "Once" was set before saving.
    EXPECT_EQ(doc->content().text(), "Once\r");
    EXPECT_TRUE(doc->saved());
    EXPECT_EQ(doc->fullName(), path);
    EXPECT_EQ(doc->path(), folder.path());
    doc->content().setText("Twice");
    // Opening a path that is already open returns that document as it is. There is no second open
    // event and no reread, the edit is kept and saved stays false.
    EXPECT_EQ(app.documents().open(path), doc);
    EXPECT_EQ(events.filter("open").size(), 1);
    EXPECT_FALSE(doc->saved());
    doc->save();
    EXPECT_TRUE(doc->saved());
    // A separate Application reads from disk, proving the save reached the file.
    Application reader;
    EXPECT_EQ(reader.documents().open(path)->content().text(), "Twice\r");
}

// A document's saved bytes are its file as a save in its own format writes it, read back the same,
// while the document, its file and its saved state stay as they were; a format built in no memory
// (a database) has none.
TEST_F(ApplicationTest, SavedBytesAreTheFileASaveWritesWithNothingWritten)
{
    for (const char* name : {"story.docx", "story.rtf", "story.txt"}) {
        const QString path = SavedFile(name, "Once");
        // The file's bytes before opening, so the check below can prove savedBytes wrote nothing
        // to it.
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        DocumentPtr doc = app.documents().open(path, {.visible = false});
        doc->content().setText("Twice");
        const QByteArray bytes = doc->savedBytes();
        EXPECT_FALSE(doc->saved()) << name;
        EXPECT_EQ(doc->fullName(), path) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << name;
        const QString copy = folder.file(QStringLiteral("copy-") + name);
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // The copy keeps the extension, and ReadDocumentFile decodes it to the edited text, so the
        // bytes form a complete file of that format.
        EXPECT_EQ(ReadDocumentFile(copy).text->toPlainText(), "Twice") << name;
        doc->close(DoNotSaveChanges);
    }
    // The free function throws OleError for this format value instead of returning bytes.
    EXPECT_THROW(DocumentFileBytes(DocumentContent(), -5), OleError);
}

// A database (a project file) is no document: it opens empty, without being read as text, and no
// save under its own name writes over it.
TEST_F(ApplicationTest, ADatabaseOpensEmptyAndIsNeverWrittenOver)
{
    // The explicit length keeps the NUL that ends the 16-byte SQLite header, which the C-string
    // constructor would drop; 8192 filler bytes follow.
    const QByteArray bytes = QByteArray("SQLite format 3\0", 16) + QByteArray(8192, 'w');
    const QString path = folder.write("Novel.zuprj", bytes);
    DocumentPtr doc = app.documents().open(path);
    // Nothing is read from the database, so the content is only the final paragraph mark.
    EXPECT_EQ(doc->content().text(), "\r");
    EXPECT_EQ(doc->fullName(), path);
    EXPECT_EQ(events.filter("open").size(), 1);
    doc->content().setText("typed");
    EXPECT_THROW(doc->save(), OleError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

struct BrokenFile {
    // Used both as the file name in the folder and, through NameBy, as the test's name.
    const char* name;
    QByteArray (*make)();  // nullptr: no file at all
};

// Inherits ApplicationTest, so each case gets the folder, the factory and the connected app.
class BrokenFiles : public ApplicationTest, public ::testing::WithParamInterface<BrokenFile> {};

// A file that cannot be read gives OleError and leaves what is open as it was.
TEST_P(BrokenFiles, FailToOpenWithoutTouchingOpenDocuments)
{
    DocumentPtr open = app.documents().add();
    open->content().setText("mine");
    QString path = folder.file(GetParam().name);
    // Without make nothing is written, so the open hits a path that does not exist.
    if (GetParam().make)
        path = folder.write(GetParam().name, GetParam().make());
    EXPECT_THROW(app.documents().open(path), OleError);
    EXPECT_EQ(app.documents().count(), 1);
    EXPECT_EQ(app.activeDocument(), open);
    EXPECT_EQ(open->content().text(), "mine\r");
}

// A real package saved by its own Application and read back while its temporary folder is still in
// scope. The broken cases are cut from it or rebuilt from it.
QByteArray WholeDocx()
{
    Application writer;
    DocumentPtr doc = writer.documents().add(false);
    doc->content().setText(QString(5000, u'x'));
    testutil::TestFolder folder;
    doc->saveAs(folder.file("whole.docx"));
    QFile file(folder.file("whole.docx"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A whole package whose main part is not well-formed XML.
QByteArray BadXmlDocx()
{
    // Copies the three parts other than the main one unchanged, so only document.xml, with
    // elements never closed, is wrong.
    const formats::ZipReader whole(WholeDocx());
    formats::ZipWriter zip;
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels"})
        zip.add(part, whole.read(part));
    zip.add("word/document.xml", "<w:document xmlns:w=\"urn:w\"><w:body><w:p>");
    return zip.finish();
}

// Four ways to fail: no file, the first 600 bytes of a whole package, a package with bad XML, and
// 12 raw bytes under a .doc name. Their explicit length keeps the embedded zero bytes.
INSTANTIATE_TEST_SUITE_P(
    All, BrokenFiles,
    ::testing::Values(BrokenFile{"missing.docx", nullptr},
                      BrokenFile{"truncated.docx", [] { return WholeDocx().left(600); }},
                      BrokenFile{"bad-xml.docx", BadXmlDocx},
                      BrokenFile{"binary.doc",
                                 [] { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12); }}),
    testutil::NameBy(&BrokenFile::name));

TEST_F(ApplicationTest, AnInjectedFaultFailsOnlyTheCallItNames)
{
    DocumentPtr doc = app.documents().add();
    doc->content().setText("kept");
    // Arms one failure for the next Documents.open. SavedFile, evaluated as its argument, saves
    // through its own Application first.
    app.faults().failNext("Documents.open");
    EXPECT_THROW(app.documents().open(SavedFile("a.docx", "a")), OleError);
    // As called here, the first saveAs still succeeds and only the second fails, writing nothing
    // and keeping the name from the first.
    app.faults().failNext("Document.saveAs", 1, 1);
    doc->saveAs(folder.file("one.docx"));
    EXPECT_THROW(doc->saveAs(folder.file("two.docx")), OleError);
    EXPECT_FALSE(QFile::exists(folder.file("two.docx")));
    EXPECT_EQ(doc->fullName(), folder.file("one.docx"));
    // The wildcard fails every named call, so even app.version throws.
    app.faults().failAlways("*");
    EXPECT_THROW(doc->content(), OleError);
    EXPECT_THROW(app.version(), OleError);
    app.faults().clear();
    EXPECT_EQ(doc->content().text(), "kept\r");
    // Only the content call made after clear is counted, so clear also resets the counts.
    EXPECT_EQ(app.faults().callCount("Document.content"), 1);
}

TEST_F(ApplicationTest, AReadOnlyDocumentSavesUnderAnotherNameOnly)
{
    const QString path = SavedFile("ro.docx", "x");
    OpenOptions options;
    options.readOnly = true;
    DocumentPtr doc = app.documents().open(path, options);
    EXPECT_THROW(doc->save(), OleError);
    doc->saveAs(folder.file("copy.docx"));
    DocumentPtr other = app.documents().add();
    EXPECT_THROW(other->saveAs(folder.file("copy.docx")), OleError);  // the name of an open document
}

// A save that fails names the file the user chose, not the temporary one written first, in every
// format.
TEST_F(ApplicationTest, AFailedSaveNamesTheUsersFile)
{
    DocumentPtr doc = app.documents().add();
    doc->content().setText("kept");
    // The gone folder is never created, so each save fails, once per format.
    for (const char* name : {"gone/chapter.docx", "gone/chapter.rtf", "gone/chapter.txt"}) {
        const QString path = folder.file(name);
        try {
            doc->saveAs(path);
            ADD_FAILURE() << name << " was saved";
        } catch (const OleError& e) {
            EXPECT_EQ(e.code(), OleError::CannotSave) << name;
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(".tmp")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(doc->content().text(), "kept\r");
}

TEST_F(ApplicationTest, WindowPassesScrollZoomAndSelectionToItsView)
{
    DocumentPtr doc = app.documents().add();
    doc->content().setText("Hello world");
    Window* window = doc->activeWindow();
    int selectionEvents = 0;
    // w == window converts to 0 or 1, so only selection changes of this window are counted.
    QObject::connect(&app, &Application::windowSelectionChange, [&](Window* w) { selectionEvents += w == window; });
    EXPECT_EQ(window->verticalPercentScrolled(), 42);
    window->setVerticalPercentScrolled(10);
    window->setZoomPercentage(120);
    // A zoom of 5 percent is out of range: it throws and, as the log check below shows, never
    // reaches the view.
    EXPECT_THROW(window->setZoomPercentage(5), OleError);
    doc->range(6, 11).select();
    window->scrollIntoView(app.selection().range(), true);
    window->setSelectionFromView(2, 2);  // the user's caret: not echoed back to the view
    window->setFocus();
    // Compares from the first scroll entry on, skipping what adding the document logged. select is
    // echoed as "selection 6 11", but setSelectionFromView adds nothing.
    EXPECT_EQ(factory.log.mid(factory.log.indexOf("scroll 10")),
              QStringList({"scroll 10", "zoom 120", "selection 6 11", "into view 6 11 1", "focus"}));
    // Both the select and the view's caret raise windowSelectionChange.
    EXPECT_EQ(selectionEvents, 2);
    EXPECT_EQ(app.selection().start(), 2);
    // Hiding the only window leaves no active document and makes hideWindow the view's last call.
    window->setVisible(false);
    EXPECT_THROW(app.activeDocument(), OleError);
    EXPECT_EQ(factory.log.last(), "hide");
}

}  // namespace

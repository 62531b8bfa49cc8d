// A project whose file was made read-only between two sessions, with the real plug-in in the word
// processor's windows: it opens with a word, the writer goes on writing, and File > Exit asks for a new
// file, saves everything written into it and closes every window; the read-only file stays as it was.
#include "KestrovaSessionFixture.h"

#include "model/DocsDbU.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"

namespace {

using testutil::KestrovaSession;
using testutil::Settle;

// The text of the document titled Title as the project file holds it.
QString StoredText(const QString& fileName, const QString& title)
{
    TDocsDb db;
    if (!db.Open(fileName, false))
        return {};
    TZuProject project(fileName, &db);
    db.LoadChildren(project.Root, true);
    TZuDocList docs;
    project.Root->GetDescendants(docs, true, 0);
    for (TZuDoc* doc : docs) {
        bool none = false;
        if (doc->Title == title && db.ExtractDocContent(doc, none) && !none)
            return word::ReadDocumentFile(doc->GetContentFileName()).text->toPlainText();
    }
    return {};
}

TEST_F(KestrovaSession, AReadOnlyProjectAsksAtExitAndSavesWhatWasWrittenIntoANewFile)
{
    const QString file = folder.file("Novel.zuprj");
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithOne(file));

    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    testutil::Ui().reset();
    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    ASSERT_FALSE(testutil::Ui().calls().empty());
    const auto said = [](const QString& words) {
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.text.contains(words))
                return true;
        return false;
    };
    EXPECT_TRUE(said("so it was opened read-only"));
    ClickRow("One");
    Type(" Written while read-only.");

    const QString chosen = folder.file("Saved.zuprj");
    testutil::Ui().reset();
    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerFile(chosen);
    // The project closes first, then its window.
    const word::DocumentPtr projectWindow = app_.activeDocument();
    widgetOf(projectWindow)->actExit()->trigger();
    Settle();
    EXPECT_TRUE(said("cannot be saved there"));
    EXPECT_TRUE(projectWindow->isClosed()) << "the window stays";
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(StoredText(chosen, "One"), "Opening line. Written while read-only.");
}

}  // namespace

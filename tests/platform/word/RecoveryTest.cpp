// Recovery copies: kept while a document has unsaved changes, gone when it is saved or closed and when
// the program ends normally; what a dead program left is offered back at the next start.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Range.h"
#include "platform/word/Recovery.h"
#include "platform/word/WordConstants.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace word;

class RecoveryCopies : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Recovery::instance() is shared by every test, so each test stops it and clears the
        // handler. Otherwise the next test would find the session and handler still set.
        recovery.stop();
        recovery.setHandler({});
    }
    // Counts the copies in the running session's folder. .part files count too, so a copy still
    // being written is seen.
    QStringList Copies() const { return QDir(recovery.sessionFolder()).entryList({"*.docx", "*.part"}, QDir::Files); }
    // A session folder a crashed program left: no lock, one copy of a document with text.
    QString LeaveCrashedCopy(const QString& text, const QString& tag)
    {
        // The folder and file names are always the same, so a second call overwrites the first
        // copy, which the crashed-copies test relies on.
        const QString session = QDir(root).filePath("crashed");
        QDir().mkpath(session);
        DocumentPtr doc = app.documents().add(false);
        doc->content().insertAfter(text);
        // The copy is written straight from the document's data, so no save is recorded, and the
        // document is then closed unsaved.
        WriteDocumentFile(doc->data(), session + "/copy.docx", FormatXmlDocument);
        doc->close(DoNotSaveChanges);
        QFile info(session + "/copy.json");
        EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        // This is the record beside the copy: name is what the offer shows, and tag is what a
        // handler is asked about.
        info.write(QJsonDocument(QJsonObject{{"name", "Chapter.docx"}, {"tag", tag}, {"kept", "2026-01-02T03:04:05"}})
                       .toJson());
        return session + "/copy.docx";
    }

    testutil::TestFolder folder;
    const QString root = folder.file("recovery");
    Application app;
    Recovery& recovery = Recovery::instance();
};

TEST_F(RecoveryCopies, KeptWhileUnsavedGoneOnSaveCloseAndNormalEnd)
{
    recovery.start(app, root);
    DocumentPtr doc = app.documents().add(false);
    recovery.keepNow();
    // A document with no changes gets no copy.
    EXPECT_EQ(Copies(), QStringList()) << "nothing typed, nothing kept";
    doc->content().insertAfter("Typed since the last save.");
    recovery.keepNow();
    ASSERT_EQ(Copies().size(), 1);
    const QString copy = QDir(recovery.sessionFolder()).filePath(Copies().first());
    EXPECT_TRUE(ReadDocumentFile(copy).text->toPlainText().startsWith("Typed since the last save."));
    // The copy lives in the session folder, not beside the file saved later.
    EXPECT_FALSE(copy.startsWith(folder.file("saved")));

    doc->saveAs(folder.file("saved.docx"));
    EXPECT_EQ(Copies(), QStringList()) << "a save makes the copy needless at once";
    doc->content().insertAfter(" More.");
    recovery.keepNow();
    EXPECT_EQ(Copies().size(), 1);
    doc->close(DoNotSaveChanges);
    EXPECT_EQ(Copies(), QStringList()) << "closed without saving: the writer chose";

    DocumentPtr other = app.documents().add(false);
    other->content().insertAfter("Left unsaved.");
    recovery.keepNow();
    const QString session = recovery.sessionFolder();
    // leftOver skips the running session's own folder.
    EXPECT_TRUE(Recovery::leftOver(root).isEmpty()) << "a running program's copies are its own";
    recovery.stop();
    // A normal stop removes the session folder along with its copies.
    EXPECT_FALSE(QDir(session).exists());
}

TEST_F(RecoveryCopies, ACrashedProgramsCopiesAreOfferedBack)
{
    const QString kept = LeaveCrashedCopy("Lost words.", QString());
    const QString refused = LeaveCrashedCopy("Unwanted words.", QString());
    Q_UNUSED(refused);
    // Both calls wrote the same paths, so only the second copy, holding "Unwanted words.", is left
    // over.
    ASSERT_EQ(Recovery::leftOver(root).size(), 1);  // the second copy replaced the first
    EXPECT_EQ(Recovery::leftOver(root).first().name, "Chapter.docx");

    recovery.start(app, root);
    // The scripted dialog answers Yes to the offer.
    testutil::Ui().answer(vcl::mrYes);
    recovery.offerLeftOvers(app, root);
    ASSERT_EQ(app.documents().count(), 1);
    DocumentPtr back = app.documents().item(1);
    EXPECT_TRUE(back->content().text().startsWith("Unwanted words."));
    // The recovered text opens as an unsaved document, and the crashed session's file is removed.
    EXPECT_FALSE(back->saved());
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_EQ(Copies().size(), 1) << "the text is kept again by the new session at once";
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains("Chapter.docx"));

    LeaveCrashedCopy("Refused.", QString());
    // Answered No, the copy is not opened and is no longer left over.
    testutil::Ui().answer(vcl::mrNo);
    recovery.offerLeftOvers(app, root);
    EXPECT_EQ(app.documents().count(), 1);
    EXPECT_TRUE(Recovery::leftOver(root).isEmpty());
}

// A tagged copy goes to its owner first; what the owner does not take is offered as a document.
TEST_F(RecoveryCopies, TaggedCopiesGoToTheirOwner)
{
    QStringList offered;
    // The handler records each tag and takes only "mine". A taken copy opens no document and shows
    // no dialog.
    recovery.setHandler([&](const RecoveryCopy& copy) {
        offered << copy.tag;
        return copy.tag == "mine";
    });
    recovery.start(app, root);
    LeaveCrashedCopy("Owned.", "mine");
    recovery.offerLeftOvers(app, root);
    EXPECT_EQ(offered, QStringList{"mine"});
    EXPECT_EQ(app.documents().count(), 0);
    EXPECT_TRUE(Recovery::leftOver(root).isEmpty());

    LeaveCrashedCopy("Not taken.", "other");
    // The handler refuses "other", so that copy is offered through the dialog, answered Yes here,
    // and opened.
    testutil::Ui().answer(vcl::mrYes);
    recovery.offerLeftOvers(app, root);
    EXPECT_EQ(offered, QStringList({"mine", "other"}));
    EXPECT_EQ(app.documents().count(), 1);
}

}  // namespace

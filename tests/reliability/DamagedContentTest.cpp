// A document whose stored content is cut short (the file passes the integrity check) is offered its
// text back from the search index as a new content; a content file that cannot be read is never
// saved over the one the project holds.
#include "ReliabilityFixture.h"

#include "common/ScriptedEnv.h"
#include "model/ZuDamagedContentU.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/WordConstants.h"

#include <QRandomGenerator>
#include <QTextDocument>

namespace {

using testutil::Reliability;

// Builds the same text each run (seed 5): 40 paragraphs of 60 words, each word 2 to 9 lowercase
// letters. Paragraphs are joined by '\r', the separator the index text uses, and the text is far
// longer than the 1000 bytes cut off.
QString LongText()
{
    QRandomGenerator rng(5);
    QStringList paragraphs;
    for (int p = 0; p < 40; ++p) {
        QStringList words;
        for (int w = 0; w < 60; ++w) {
            QString word;
            for (int c = 0, n = 2 + int(rng.bounded(8)); c < n; ++c)
                word += QChar(u'a' + int(rng.bounded(26)));
            words << word;
        }
        paragraphs << words.join(u' ');
    }
    return paragraphs.join(u'\r');
}

QString ContentText(const QString& fileName)
{
    // QTextDocument separates paragraphs with '\n'; turning them into '\r' makes the result
    // comparable with LongText.
    return word::ReadDocumentFile(fileName).text->toPlainText().replace(u'\n', u'\r');
}

class DamagedContent : public Reliability {
protected:
    const QString text = LongText();

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Reliability::SetUp());
        word::DocumentContent content;
        // One paragraph per '\n', so the content file reads back as the same paragraphs.
        content.text->setPlainText(QString(text).replace(u'\r', u'\n'));
        word::WriteDocumentFile(content, two->GetContentFileName(), word::FormatXmlDocument);
        // Both flags are set so the save writes the content and the index text for Two.
        two->ContentDirty = true;
        two->FtsText = text;
        ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        // Project and connection are closed first, so the raw edit is the only writer.
        project.reset();
        db.Close();
        // Cuts the last 1000 bytes off every stored content longer than that. Null or short
        // contents are left alone.
        Raw(file, "update Docs set Content=substr(Content, 1, length(Content) - 1000) where Content is not null "
                  "and length(Content) > 1000");
        // The damage is only in the content bytes; the database itself still checks "ok".
        ASSERT_EQ(RawText("PRAGMA integrity_check"), "ok");
    }
    QString RawText(const QString& sql)
    {
        sqlite::Database raw(file);
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement st = raw.prepare(sql);
        // First column of the first row, or empty when there is no row.
        return st.step() ? st.columnText(0) : QString();
    }
    TZuDoc* StoredTwo(testutil::StoredProject::Stored& stored)
    {
        // Two is the second child of Drafts, as the fixture makes them.
        return stored.project->GetDraftsFolder()->FirstChild->NextSibling;
    }
};

TEST_F(DamagedContent, IsOfferedBackFromTheIndexAndSavedAsANewContent)
{
    auto stored = Reload();
    TZuDoc* doc = StoredTwo(*stored);
    testutil::Ui().reset();
    // Accepts the offer to take the content back from the index text.
    testutil::Ui().answer(vcl::mrOk);
    bool none = false;
    ASSERT_TRUE(stored->db.ExtractDocContent(doc, none));
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[Two]"));
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("damaged"));
    EXPECT_EQ(ContentText(doc->GetContentFileName()), text);
    // Dirty, so the next save stores the rebuilt content in place of the damaged one.
    EXPECT_TRUE(doc->ContentDirty);

    ASSERT_TRUE(op.SaveDirtyDocs(stored->project.get(), nullptr, false));
    stored.reset();
    auto again = Reload();
    TZuDoc* saved = StoredTwo(*again);
    testutil::Ui().reset();
    ASSERT_TRUE(again->db.ExtractDocContent(saved, none));
    // A second load with no message shows the saved content is whole.
    EXPECT_TRUE(testutil::Ui().calls().empty()) << "the new content reads";
    EXPECT_EQ(ContentText(saved->GetContentFileName()), text);
}

TEST_F(DamagedContent, AContentFileThatCannotBeReadIsNotSavedOverTheStoredOne)
{
    auto stored = Reload();
    TZuDoc* doc = StoredTwo(*stored);
    // Repairs Two first, as in the test above, so good holds a sound stored content.
    testutil::Ui().answer(vcl::mrOk);
    bool none = false;
    ASSERT_TRUE(stored->db.ExtractDocContent(doc, none));
    ASSERT_TRUE(op.SaveDirtyDocs(stored->project.get(), nullptr, false));
    const QByteArray good = StoredContent(stored->project.get(), doc);
    ASSERT_TRUE(IsContentSound(doc->GetContentFileName()));

    testutil::Ui().reset();
    WriteContent(doc, good.left(good.size() - 200));  // the editor's write was cut short
    ASSERT_NO_THROW(op.SaveDirtyDocs(stored->project.get(), nullptr, false));
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[Two]"));
    // The stored length is still good's, so the unreadable file did not replace the stored
    // content.
    EXPECT_EQ(RawNumber(file, QString("select length(Content) from Docs where DocId=%1").arg(doc->GetDocId())),
              good.size());
}

}  // namespace

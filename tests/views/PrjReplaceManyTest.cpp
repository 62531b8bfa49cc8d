// Replace All across many documents: the documents no editor shows are replaced where they are stored,
// in batches of documents per transaction; the one the editor shows keeps what the writer typed and
// not yet saved; a failure in the middle leaves every document as it was or wholly replaced.
#include "PrjSearchWorld.h"

#include "host/word/ZuReplaceAllU.h"
#include "model/ZuTransactionU.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <sqlite3.h>

using namespace viewtest;

namespace {

constexpr int kMany = 300;
const QString kOld = QStringLiteral("A gust came, then a second gust.");
const QString kNew = QStringLiteral("A breeze came, then a second breeze.");

class PrjReplaceMany : public PrjSearchWorld {
protected:
    void AddDocuments() override
    {
        // Two chapters whose file holds what the word processor cannot keep.
        for (const char* title : {"Lo A", "Lo B"}) {
            const QString copy = folder.file(QString(title) + ".docx");
            ASSERT_TRUE(QFile::copy(testutil::DataFile("word/lo-chapter.docx"), copy));
            StoreIndexed(AddStored(Drafts(), title), copy);
        }
        TZuDoc* many = AddStored(Drafts(), "Many", true);
        const QString source = MakeDocx("many.docx", kOld);
        TZuTransaction transaction(*project->Db);  // one commit for all of them
        for (int i = 1; i <= kMany; ++i) {
            TZuDoc* doc = op.NewDoc(project.get(), many, many->GetLastChild(), false);
            doc->Title = QStringLiteral("Many %1").arg(i);
            doc->FtsText = kOld;
            QFile::remove(doc->GetContentFileName());
            ASSERT_TRUE(QFile::copy(source, doc->GetContentFileName()));
            doc->ContentDirty = true;
            ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), doc, nullptr, false));
        }
        ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        transaction.Commit();
        TZuDocList stored;
        Drafts()->GetDescendants(stored, true, DocTypeBit(dtDocument));
        for (TZuDoc* doc : stored) {
            QFile::remove(doc->GetContentFileName());
            doc->ContentExtracted = false;
        }
    }

    // The stored main text of every document under Many, by title, read through a second connection.
    QMap<QString, QString> StoredMany()
    {
        QMap<QString, QString> texts;
        auto stored = Reload();
        TZuDoc* many = stored->project->GetDraftsFolder()->GetLastChild();  // the folder "Many"
        for (TZuDoc* doc = many ? many->FirstChild : nullptr; doc; doc = doc->NextSibling) {
            const QString copy = folder.file("stored.docx");
            QFile out(copy);
            out.open(QIODevice::WriteOnly);
            out.write(StoredContent(stored->project.get(), doc));
            out.close();
            QString text;
            try {
                text = word::ReadDocumentFile(copy).text->toPlainText();
            } catch (const word::OleError&) {
                text = "(damaged)";
            }
            texts.insert(doc->Title, text.trimmed());
        }
        return texts;
    }
    // The notices of what changed chapters' files cannot keep, as told so far.
    static QStringList CannotBeKeptNotices()
    {
        QStringList out;
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.text.contains("cannot be kept"))
                out << call.text;
        return out;
    }
    static QStringList Misfits(const QMap<QString, QString>& texts, const QStringList& allowed)
    {
        QStringList out;
        for (auto it = texts.begin(); it != texts.end(); ++it)
            if (!allowed.contains(it.value()))
                out << it.key() + ": " + it.value();
        return out;
    }
};

TEST_F(PrjReplaceMany, EveryHitIsReplacedAndTheEditorsUnsavedTextIsKept)
{
    Search("gust");
    Click(HitRow("Many 7", 0));
    word::DocumentPtr working = app.activeDocument();
    ASSERT_EQ(working->content().text().trimmed(), kOld);
    working->range(0, 0).setText("Typed, not saved. ");
    const int tabsBefore = tabs().TabCount();
    testutil::Ui().reset();
    app.faults().failNext("Document.savedBytes");  // the first document's new content cannot be made
    AnswerReplace("breeze");
    Replace(view()->actReplaceAll);
    // No document was loaded into a tab of its own; the editor's tab is left on the last one replaced.
    EXPECT_EQ(tabs().TabCount(), tabsBefore);
    EXPECT_EQ(open()->CurrentDoc, Find(QStringLiteral("Many %1").arg(kMany)));
    EXPECT_EQ(working->content().text().trimmed(), kNew);
    EXPECT_EQ(working->activeWindow()->selection().start(), kNew.lastIndexOf("breeze"));
    QStringList told;
    for (const vcl::UiCall& call : testutil::Ui().calls())
        if (call.kind != vcl::UiCall::Modal)
            told << call.text;
    EXPECT_EQ(told, QStringList{"2 of 600 matches were not replaced: 2 refused by the editor."});

    QMap<QString, QString> texts = StoredMany();
    ASSERT_EQ(texts.size(), kMany);
    EXPECT_EQ(texts.take("Many 7"), "Typed, not saved. " + kNew);
    EXPECT_EQ(texts.take("Many 1"), kOld);
    EXPECT_EQ(Misfits(texts, {kNew}), QStringList());
    // The index has the new texts: the old word is found only where it stayed, the new one elsewhere.
    Search("gust");
    EXPECT_EQ(Shown(), "Many 1:2");
    Search("breeze");
    EXPECT_EQ(Shown().count(":2"), kMany - 1);
    EXPECT_EQ(Find("Many 120")->WordCount, 7);
}

TEST_F(PrjReplaceMany, AFailureInTheMiddleLeavesEveryDocumentOldOrNewAndLosesNothing)
{
    Search("gust");
    auto* db = dynamic_cast<TDocsDb*>(open()->Db);
    ASSERT_NE(db, nullptr);
    auto written = std::make_shared<int>(0);
    db->SetFaultHook([written](const QString& sql) {
        if (!sql.trimmed().startsWith("update Docs set Content", Qt::CaseInsensitive))
            return SQLITE_OK;
        // Halfway through the second batch.
        return ++*written == kReplaceBatchSize + (kMany - kReplaceBatchSize) / 2 ? SQLITE_IOERR : SQLITE_OK;
    });
    testutil::Ui().reset();
    app.faults().failNext("Document.savedBytes");  // the first document's new content cannot be made
    AnswerReplace("breeze");
    Replace(view()->actReplaceAll);
    db->SetFaultHook(nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the busy cursor ended with the failure
    const auto told = testutil::Ui().calls();
    EXPECT_TRUE(
        std::any_of(told.begin(), told.end(), [](const vcl::UiCall& call) { return call.kind != vcl::UiCall::Modal; }));

    QMap<QString, QString> texts = StoredMany();
    ASSERT_EQ(texts.size(), kMany);
    EXPECT_EQ(Misfits(texts, {kOld, kNew}), QStringList());
    EXPECT_GT(texts.values().count(kNew), 0);
    EXPECT_GT(texts.values().count(kOld), 0);
    // What was not stored waits in the project and goes with its next save; the document that failed
    // is as it was.
    ASSERT_TRUE(op.SaveAll(nullptr, open(), false));
    texts = StoredMany();
    EXPECT_EQ(texts.take("Many 1"), kOld);
    EXPECT_EQ(Misfits(texts, {kNew}), QStringList());
}

// What the changed chapters' files held that cannot be kept is told once for all of them, naming each,
// and not again when a chapter is shown afterwards.
TEST_F(PrjReplaceMany, WhatChangedFilesCannotKeepIsToldOnceForAll)
{
    const auto notices = [] { return CannotBeKeptNotices(); };
    Search("quay");
    ASSERT_EQ(Shown(), "Lo A:1,Lo B:1");
    testutil::Ui().reset();
    AnswerReplace("pier");
    Replace(view()->actReplaceAll);
    ASSERT_EQ(notices().size(), 1);
    EXPECT_TRUE(notices().first().contains("(Lo A)") && notices().first().contains("(Lo B)"))
        << notices().first().toStdString();
    EXPECT_TRUE(StoredTexts("Lo B").file.contains("Morning on the pier.")) << StoredTexts("Lo B").file.toStdString();
    Search("pier");
    Click(HitRow("Lo A", 0));
    EXPECT_EQ(notices().size(), 1);
}

// A replace that fails after a chapter was changed still tells what that chapter's file cannot keep:
// the change is saved all the same, later.
TEST_F(PrjReplaceMany, WhatAChangedFileCannotKeepIsToldAlsoWhenTheReplaceFailsAfterIt)
{
    Search("quay");
    ASSERT_EQ(Shown(), "Lo A:1,Lo B:1");
    auto* db = dynamic_cast<TDocsDb*>(open()->Db);
    ASSERT_NE(db, nullptr);
    auto asked = std::make_shared<int>(0);
    db->SetFaultHook([asked](const QString& sql) {
        // Lo B's stored content cannot be read.
        return sql.contains("where (Content is not null)") && ++*asked == 2 ? SQLITE_IOERR : SQLITE_OK;
    });
    testutil::Ui().reset();
    AnswerReplace("pier");
    Replace(view()->actReplaceAll);
    db->SetFaultHook(nullptr);
    ASSERT_EQ(*asked, 2);
    ASSERT_EQ(CannotBeKeptNotices().size(), 1);
    EXPECT_TRUE(CannotBeKeptNotices().first().contains("(Lo A)")) << CannotBeKeptNotices().first().toStdString();
}

}  // namespace

// Typing a killed word processor never saved comes back through the recovery offer at the next start,
// which comes once the project the word processor was started on is open in its window: the text put
// back (or put beside a newer one) is what the editor, the tree, the counts and the search show, and
// what the next switch stores.
#include "KestrovaSessionFixture.h"

#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Recovery.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

using testutil::Settle;

class KestrovaRecovery : public testutil::KestrovaSession {
protected:
    void TearDown() override
    {
        word::Recovery::instance().stop();
        KestrovaSession::TearDown();
    }
    QString file() { return folder.file("Novel.zuprj"); }
    QString root() { return folder.file("recovery"); }

    // A project of two chapters, closed with One shown and opened again: One is in the editor.
    void WriteTwoChapters()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProject(file()));
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "One");
        TypeInEditor("Opening line.");
        ClickRow("Drafts Folder");
        AddDocument("actAddChild", "Two");
        TypeInEditor("Second chapter.");
        ClickRow("One");
        app_.activeDocument()->close();
        Settle();
        word::Recovery::instance().start(app_, root());
        ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
        ASSERT_TRUE(Text().startsWith("Opening line.")) << Text().toStdString();
    }
    // Keys to the focused widget, at the end of the text after a click into the page.
    void TypeInEditor(const QString& text)
    {
        auto* shown = static_cast<word::ui::WordWindow*>(window());
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        QWidget* page = shown->editor()->viewport();
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
        Settle();
    }
    // The word processor is killed while Text is typed into One: the recovery copy keeps the typing,
    // the project file what was stored before it.
    void KilledWhileTyping(const QString& text)
    {
        const QString stored = folder.file("stored.zuprj");
        ASSERT_TRUE(QFile::copy(file(), stored));
        ASSERT_NO_FATAL_FAILURE(TypeInEditor(text));
        word::Recovery& recovery = word::Recovery::instance();
        recovery.keepNow();
        const QString dead = root() + "/dead";
        ASSERT_TRUE(QDir().mkpath(dead));
        for (const QString& name : QDir(recovery.sessionFolder()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(recovery.sessionFolder() + "/" + name, dead + "/" + name));
        recovery.stop();
        app_.activeDocument()->close();
        Settle();
        ASSERT_EQ(app_.activeDocument(), start_);
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QFile::rename(stored, file()));
    }
    // The next start on the project file: the project opens, then what the crash left is offered and
    // answered Yes.
    void StartOnTheProjectAndPutBack()
    {
        word::Recovery::instance().start(app_, root());
        app_.documents().open(file());
        Settle();
        ASSERT_NE(app_.activeDocument(), start_) << "the project opens in a window of its own";
        testutil::Ui().reset();
        testutil::Ui().answer(vcl::mrYes);
        word::Recovery::instance().offerLeftOvers(app_, root());
        Settle();
        ASSERT_FALSE(testutil::Ui().calls().empty());
        asked = testutil::Ui().calls().front().text;
    }
    struct StoredDoc {
        QString text;
        int words = -1;
    };
    // The documents of the Drafts Folder as the project file holds them, by title.
    QMap<QString, StoredDoc> StoredDrafts()
    {
        QMap<QString, StoredDoc> drafts;
        TDocsDb db;
        EXPECT_TRUE(db.Open(file(), false));
        {
            TZuProject project(file(), &db);
            if (ZuApp()->ProjectOperator()->LoadProject(nullptr, &project))
                for (TZuDoc* doc = project.GetDraftsFolder()->FirstChild; doc; doc = doc->NextSibling) {
                    bool none = false;
                    db.ExtractDocContent(doc, none);
                    const QString text = none ? QString()
                                              : word::ReadDocumentFile(doc->GetContentFileName()).text->toPlainText();
                    drafts.insert(doc->Title, {text.trimmed(), doc->WordCount});
                }
        }
        db.Close();
        return drafts;
    }
    // The title of the tree's selected row.
    QString SelectedRow()
    {
        const QModelIndexList rows = tree()->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.first().data().toString();
    }

    QString asked;  // the offer's question
};

TEST_F(KestrovaRecovery, TextPutBackIsWhatTheEditorShowsAndTheNextSwitchStores)
{
    ASSERT_NO_FATAL_FAILURE(WriteTwoChapters());
    ASSERT_NO_FATAL_FAILURE(KilledWhileTyping(" Words the crash took."));
    ASSERT_EQ(StoredDrafts().value("One").text, "Opening line.");

    ASSERT_NO_FATAL_FAILURE(StartOnTheProjectAndPutBack());
    EXPECT_TRUE(asked.contains("Put it back into that document?")) << asked.toStdString();
    EXPECT_EQ(SelectedRow(), "One");
    EXPECT_EQ(Text().trimmed(), "Opening line. Words the crash took.");

    TypeInEditor(" Then more.");
    ClickRow("Two");
    const StoredDoc one = StoredDrafts().value("One");
    EXPECT_EQ(one.text, "Opening line. Words the crash took. Then more.");
    EXPECT_EQ(one.words, 8);
    ClickRow("One");
    EXPECT_EQ(Text().trimmed(), "Opening line. Words the crash took. Then more.");
}

// Typing kept from an older version than the project file now holds goes beside the newer text, as a
// document of its own that the tree shows at once, selected, and that the search finds.
TEST_F(KestrovaRecovery, TextPutBesideNewerTextIsShownSelectedAndFound)
{
    ASSERT_NO_FATAL_FAILURE(WriteTwoChapters());
    ASSERT_NO_FATAL_FAILURE(KilledWhileTyping(" Words the crash took."));
    {
        // Another session wrote newer text into One meanwhile.
        app_.documents().open(file());
        Settle();
        ClickRow("One");
        TypeInEditor(" Newer words.");
        app_.activeDocument()->close();
        Settle();
    }

    ASSERT_NO_FATAL_FAILURE(StartOnTheProjectAndPutBack());
    EXPECT_TRUE(asked.contains("changed since")) << asked.toStdString();
    const QStringList rows = TreeRows();
    ASSERT_EQ(rows.filter("One (recovered text of ").size(), 1) << rows.join(", ").toStdString();
    const QString beside = rows.filter("One (recovered text of ").first().trimmed();
    EXPECT_EQ(rows.indexOf("  " + beside), rows.indexOf("  One") + 1) << "right after One";
    EXPECT_EQ(SelectedRow(), beside);
    EXPECT_EQ(Text().trimmed(), "Opening line. Words the crash took.");

    QLineEdit* box = find<QLineEdit>("edtSearch");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "crash");
    Settle();
    EXPECT_TRUE(Row(beside).isValid());
    EXPECT_FALSE(Row("One").isValid()) << "the newer text has no such word";
    EXPECT_EQ(tree()->model()->rowCount(Row(beside)), 1) << "its hit listed under it";

    app_.activeDocument()->close();
    Settle();
    const QMap<QString, StoredDoc> stored = StoredDrafts();
    EXPECT_EQ(stored.value("One").text, "Opening line. Newer words.");
    EXPECT_EQ(stored.value(beside).text, "Opening line. Words the crash took.");
    EXPECT_EQ(stored.value(beside).words, 6);
}

}  // namespace

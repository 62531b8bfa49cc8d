// Bringing a book in: a folder of chapter files dropped on Drafts in the project window's own tree
// becomes documents in order, each with its text, formatting and notes.
#include "PrjWindowWorld.h"

#include "common/ModelTestFailures.h"
#include "views/ImportHooksU.h"
#include "platform/vcl/Ui.h"
#include "platform/word/Notes.h"
#include "views/ZuDragDropHelperU.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

using namespace viewtest;

namespace {

class PrjWindowDrop : public PrjWindowWorld {
protected:
    // A chapter written by the word processor: the text, its second word bold, a footnote on the first.
    void WriteChapter(const QString& path, const QString& text, const QString& note, int format)
    {
        word::DocumentPtr doc = app.documents().add(false);
        doc->content().setText(text);
        const int firstEnd = int(text.indexOf(' '));
        const int secondEnd = int(text.indexOf(' ', firstEnd + 1));
        doc->range(firstEnd + 1, secondEnd).font().setBold(true);
        word::Range at = doc->range(firstEnd, firstEnd);
        doc->footnotes().add(at, note);
        doc->saveAs(path, format);
        doc->close(word::DoNotSaveChanges);
    }
};

TEST_F(PrjWindowDrop, AFolderOfChaptersDroppedOnDraftsBecomesDocumentsWithTextFormattingAndNotes)
{
    RegisterImportHooks();
    const QString book = folder.file("My Book");
    ASSERT_TRUE(QDir().mkpath(book));
    WriteChapter(book + "/Chapter 10.docx", "Ten ends here.", "Last note.", word::FormatXmlDocument);
    WriteChapter(book + "/Chapter 2.rtf", "Two goes on.", "Second note.", word::FormatRtf);
    WriteChapter(book + "/Chapter 1.docx", "One begins now.", "First note.", word::FormatXmlDocument);
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    form().resize(300, 600);
    form().show();
    // The new rows reach the tree as inserted ranges, watched by Qt's model tester.
    testutil::ModelTestFailures failures;
    TZuPrjTreeModel* rows = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget())->Model();
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(rows, &QAbstractItemModel::modelAboutToBeReset);

    testutil::Ui().answer(vcl::mrOk);  // "Import Documents": Go!
    testutil::Ui().answerRun();        // "Importing Documents..." runs to its end
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(book)});
    DropOnTreeRow(open()->GetDraftsFolder(), data);
    EXPECT_EQ(resets.count(), 0);

    QStringList titles;
    for (TZuDoc* doc = open()->GetDraftsFolder()->FirstChild; doc; doc = doc->NextSibling)
        titles << doc->Title;
    EXPECT_EQ(titles, (QStringList{"One", "Two", "Chapter 1", "Chapter 2", "Chapter 10"}));

    struct Expected {
        const char* title;
        const char* bold;
        const char* note;
    };
    for (const Expected& e :
         {Expected{"Chapter 1", "begins", "First note."}, Expected{"Chapter 2", "goes", "Second note."},
          Expected{"Chapter 10", "ends", "Last note."}}) {
        SCOPED_TRACE(e.title);
        ClickInTree(Find(e.title));
        word::DocumentPtr shown = app.activeDocument();
        const QString text = WordText();
        EXPECT_TRUE(text.contains(e.bold)) << text.toStdString();
        const int at = int(text.indexOf(e.bold));
        EXPECT_TRUE(shown->range(at, at + int(strlen(e.bold))).font().bold());
        EXPECT_FALSE(shown->range(0, 2).font().bold());
        ASSERT_EQ(shown->footnotes().count(), 1);
        EXPECT_EQ(shown->footnotes().item(1).text(), e.note);
    }
    // Whoever looks at the window may keep a picture of it.
    if (const QString shot = qEnvironmentVariable("TAMBLOR_TEST_SHOT"); !shot.isEmpty())
        form().grab().save(shot);
}

}  // namespace

// The document tab: which inner view shows the selected item, how it follows conversions and the
// "edit the text" request, the empty-project hint, and a tab whose document is about to go.
#include "PrjWindowWorld.h"

#include "model/util/OstrelUtils.h"
#include "views/FileExplorerForm.h"
#include "views/TabWindowEmptyPrjHintForm.h"

#include <QPushButton>

using namespace viewtest;

namespace {

// Each test opens the project in a new window and stops at once if no project came up, so every
// test body may use open() and the tab strip without checking for null.
class DocTab : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
    }
    // Both helpers go through the active document tab, so call them only once a document tab is
    // active.
    TfrmTabWindowDocContent* Active() { return tabs().ActiveDocTab(); }
    TZuTabType Shown() { return Active()->InnerView()->GetTabType(); }
    // A stored document with a file type the word processor does not edit.
    TZuDoc* AddPdf()
    {
        TZuDoc* doc = ZuApp()->ProjectOperator()->NewDoc(open(), Find("Drafts Folder"), nullptr, false);
        doc->Title = "Scan";
        doc->Ext = ".pdf";
        // SaveDoc must succeed, or the document would not be stored when the steps select it.
        EXPECT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), doc, nullptr, true));
        return doc;
    }
};

// Each step selects a document from the named source, then checks which document the tab holds,
// which inner view it shows, whether the host is covered and the caption of tab 0. In every row,
// covered is true exactly when the outline is shown.
TEST_F(DocTab, InnerViewFollowsWhatIsSelectedAndWhere)
{
    TZuDoc* pdf = AddPdf();
    // The tab's caption is the outline's root while the outline is shown, else the document's title.
    const struct {
        const char* doc;
        TZuSelectSource source;
        TZuTabType shown;
        bool covered;
        const char* caption;
    } steps[] = {
        {"One", ssPrjMgrTree, ttWordEditor, false, "One"},
        {"Drafts Folder", ssPrjMgrTree, ttMultiColOutline, true, "Drafts Folder"},
        {"Two", ssOutlineTab, ttMultiColOutline, true, "Drafts Folder"},  // chosen inside the outline: it stays
        {"One", ssPrjMgrTree, ttWordEditor, false, "One"},
        {"Scan", ssPrjMgrTree, ttMultiColOutline, true, "Scan"},  // not a Word file
        {"Two", ssPrjMgrTree, ttWordEditor, false, "Two"},
    };
    for (const auto& step : steps) {
        // The PDF is passed by the pointer AddPdf returned rather than looked up with Find.
        TZuDoc* doc = QString(step.doc) == "Scan" ? pdf : Find(step.doc);
        ZuApp()->ProjectOperator()->SetCurrentDoc(nullptr, open(), doc, step.source, false, true);
        // View switches triggered by the selection arrive as posted messages, so they are drained
        // before anything is checked.
        vcl::DrainPostedMessages();
        EXPECT_EQ(Active()->Doc(), doc) << step.doc;
        EXPECT_EQ(Shown(), step.shown) << step.doc;
        EXPECT_EQ(host.covered, step.covered) << step.doc;
        EXPECT_EQ(tabs().TabCaption(0), step.caption) << step.doc;
    }
}

// Asking to edit a folder's text switches to the word editor, which shows the first line of
// sCantEditWordDoc in a protected document. section("\r", 0, 0) keeps only the text before the
// first carriage return.
TEST_F(DocTab, EditingTheTextOfAFolderShowsAReadOnlyPageSayingWhy)
{
    SelectInTree(Find("Drafts Folder"));
    ASSERT_EQ(Shown(), ttMultiColOutline);
    EXPECT_TRUE(tabs().EditDocText());
    EXPECT_EQ(Shown(), ttWordEditor);
    EXPECT_TRUE(WordText().startsWith(GetLangStr("sCantEditWordDoc").section("\r", 0, 0)));
    EXPECT_NE(app.activeDocument()->protectionType(), word::NoProtection);

    // With Research Folder open as an outline, choosing One from inside the outline keeps the
    // outline. Editing the text then opens One's own words rather than the refusal page.
    SelectInTree(Find("Research Folder"));
    ZuApp()->ProjectOperator()->SetCurrentDoc(nullptr, open(), Find("One"), ssOutlineTab, false, true);
    ASSERT_EQ(Shown(), ttMultiColOutline);
    EXPECT_TRUE(tabs().EditDocText());
    EXPECT_EQ(Shown(), ttWordEditor);
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one."));
}

TEST_F(DocTab, DocumentConvertedToAFolderShowsAsOneWhenItsTabIsNextActive)
{
    // Tab 0 holds One and tab 1 holds Two, and tab 1 is active while One is converted.
    SelectInTree(Find("One"));
    tabs().OpenDocTab(Find("Two"));
    vcl::DrainPostedMessages();
    ASSERT_EQ(tabs().ActiveIndex(), 1);
    ASSERT_TRUE(ZuApp()->ProjectOperator()->ConvertDocToFolder(open(), Find("One")));
    auto* first = qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(0));
    EXPECT_EQ(first->InnerView()->GetTabType(), ttWordEditor);  // inactive: untouched

    // Activating the tab and draining posted messages is what makes it catch up on the conversion.
    tabs().PageCtrl()->setCurrentIndex(0);
    vcl::DrainPostedMessages();
    EXPECT_EQ(first->Doc(), Find("One"));
    EXPECT_EQ(first->InnerView()->GetTabType(), ttMultiColOutline);

    // Converted back while its tab is active: the editor comes back at once.
    ASSERT_TRUE(ZuApp()->ProjectOperator()->ConvertFolderToDoc(open(), Find("One")));
    // No drain here: the active tab switches back to the editor while the conversion call runs.
    EXPECT_EQ(first->InnerView()->GetTabType(), ttWordEditor);
}

TEST_F(DocTab, TabOfADocumentAboutToGoClosesOrRefusesWhenItIsTheLastOne)
{
    // With only one document tab, removing its document is refused through cancel and the tab
    // stays.
    SelectInTree(Find("One"));
    bool cancel = false;
    Active()->BeforeDocRemove(Find("One"), cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(tabs().TabCount(), 1);

    // Once a second document tab exists, Two's tab gives way: cancel stays false and only One's
    // tab is left.
    tabs().OpenDocTab(Find("Two"));
    vcl::DrainPostedMessages();
    cancel = false;
    Active()->BeforeDocRemove(Find("Two"), cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(tabs().TabCount(), 1);
    EXPECT_EQ(tabs().DocOfTab(0), Find("One"));
}

TEST_F(DocTab, FolderOfAProjectWithoutDocumentsShowsWhatToDoNow)
{
    // A fresh project is made so that it holds no documents. Its current item is then a folder,
    // which shows the empty-project hint inside the covered pane.
    ASSERT_TRUE(form().CloseProject());
    app.documents().add();
    ASSERT_TRUE(form().NewProject(folder.file("Fresh.zuprj")));
    vcl::DrainPostedMessages();
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Active()->Doc()->IsFolder());
    EXPECT_NE(qobject_cast<TfrmTabWindowEmptyPrjHint*>(Active()->InnerView()), nullptr);
    EXPECT_TRUE(Active()->InnerView()->isVisibleTo(&host.pane.cover));
    EXPECT_TRUE(host.covered);

    // Adding a document through the page's first link leaves the page for the document.
    auto* hint = qobject_cast<TfrmTabWindowEmptyPrjHint*>(Active()->InnerView());
    // Link 0 adds a document. The project is then no longer empty, and the tab leaves the hint for
    // the word editor.
    hint->Link(0)->click();
    vcl::DrainPostedMessages();
    ASSERT_FALSE(open()->IsEmpty());
    EXPECT_EQ(Shown(), ttWordEditor);
}

TEST_F(DocTab, ImportLinkShowsTheDragHintAndOpensTheFileExplorerBesideTheOnlyDocumentTab)
{
    ASSERT_TRUE(form().CloseProject());
    app.documents().add();
    ASSERT_TRUE(form().NewProject(folder.file("Fresh.zuprj")));
    vcl::DrainPostedMessages();
    // UI calls recorded while the project was created are cleared, so lastCall below can only come
    // from the link click.
    testutil::Ui().reset();
    auto* hint = qobject_cast<TfrmTabWindowEmptyPrjHint*>(Active()->InnerView());
    ASSERT_NE(hint, nullptr);
    // Link 1 shows the drag alert and opens a File Explorer tab after the only document tab, which
    // becomes the active tab at index 1.
    hint->Link(1)->click();
    vcl::DrainPostedMessages();
    const vcl::UiCall& alert = testutil::Ui().lastCall();
    EXPECT_EQ(alert.kind, vcl::UiCall::Alert);
    EXPECT_EQ(alert.text, "Please drag files to the Project Manager on the left from the File Explorer tab.");
    ASSERT_EQ(tabs().TabCount(), 2);
    EXPECT_NE(qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(0)), nullptr);
    EXPECT_EQ(tabs().ActiveIndex(), 1);
    EXPECT_NE(qobject_cast<TfrmFileExplorerForm*>(tabs().ActiveTabWindow()), nullptr);
}

TEST_F(DocTab, EditorComesBackOnTheNewDocumentAfterItsOldOneWasDeleted)
{
    // One is shown in the editor first and then the folder, so the editor had One loaded before
    // One is trashed and the trash emptied.
    SelectInTree(Find("One"));
    SelectInTree(Find("Drafts Folder"));
    ASSERT_EQ(Shown(), ttMultiColOutline);
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    op.MoveDocToTrash(nullptr, open(), nullptr, Find("One"));
    ASSERT_TRUE(op.EmptyTrash(open()));
    ASSERT_EQ(Find("One"), nullptr);

    // Selecting Two must bring the editor back with Two's text, not with remains of the deleted
    // One.
    SelectInTree(Find("Two"));
    EXPECT_EQ(Shown(), ttWordEditor);
    EXPECT_TRUE(WordText().startsWith("Second chapter.")) << WordText().toStdString();
}

}  // namespace

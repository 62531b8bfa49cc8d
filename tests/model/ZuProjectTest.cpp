/*
 * Tests TZuProject on its own, with no database. They cover the default folder tree and where the
 * export folder is placed, and the working files that live in a per-project folder and are removed
 * when the project is destroyed. They also cover title, tag and saved-position values and the
 * observer list. The observer tests walk the list with TZuPrjObserverIterator while observers
 * remove, add or destroy themselves, and check that every remaining observer is still reached
 * once.
 */
#include "model/ZuProjectU.h"

#include "DocTree.h"
#include "host/ImagesModule.h"
#include "RecordingObserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using testutil::DocTree;
using testutil::RecordingObserver;

namespace {

TEST(ProjectFolders, DefaultFoldersInTheirOrder)
{
    // The path need not exist, and the null second argument means no database is attached.
    TZuProject project("/p/Novel.zuprj", nullptr);
    project.CreateDefaultFolders();
    EXPECT_EQ(DocTree::Children(project.Root), "Inbox,Drafts Folder,Research Folder,Notes Folder,Trash");
    QList<TZuDocType> kinds;
    for (TZuDoc* doc = project.Root->FirstChild; doc; doc = doc->NextSibling) {
        kinds << doc->DocType;
        EXPECT_EQ(doc->Ext, "folder");
        // Only the Trash starts collapsed; the other default folders are expanded.
        EXPECT_EQ(doc->Expanded, !doc->IsTrash());
    }
    EXPECT_EQ(kinds, (QList<TZuDocType>{dtInbox, dtDrafts, dtResearch, dtNotes, dtTrash}));
    // Creating the defaults makes the Drafts folder the current document.
    EXPECT_EQ(project.CurrentDoc, project.GetDraftsFolder());
    EXPECT_FALSE(project.GetInbox()->IsVisible());
    EXPECT_TRUE(project.IsEmpty());

    // CreateDefaultFolders only fills an empty root, so the count stays at five.
    project.CreateDefaultFolders();  // a tree that has children stays as it is
    EXPECT_EQ(project.Root->GetChildCount(false), 5);
}

TEST(ProjectFolders, CompiledOutputStandsBeforeTheTrashOnce)
{
    TZuProject project("/p/Novel.zuprj", nullptr);
    project.CreateDefaultFolders();
    // The first call creates the export folder, which is why IsNew holds. It is inserted between
    // Notes and Trash, and the later call must return this same node instead of adding another.
    TZuDoc* output = project.GetExportFolder();
    EXPECT_EQ(output->DocType, dtPrjExport);
    EXPECT_FALSE(output->IsVisible());
    EXPECT_TRUE(output->IsNew());
    EXPECT_EQ(output->Title, "Compiled Output");
    EXPECT_EQ(output->NextSibling, project.Root->GetTrash());
    EXPECT_EQ(output->PrevSibling->DocType, dtNotes);
    EXPECT_EQ(project.GetExportFolder(), output);
}

TEST(ProjectFolders, CompiledOutputIsFirstWithoutATrash)
{
    TZuProject project("/p/Novel.zuprj", nullptr);
    // With no Trash to stand before, the export folder is expected to go ahead of every child,
    // here ahead of Drafts.
    auto* drafts = new TZuDoc(project.Root);
    drafts->SetDocType(dtDrafts);
    project.Root->AddChild(drafts, nullptr);
    EXPECT_EQ(project.GetExportFolder(), project.Root->FirstChild);
}

TEST(ProjectFiles, WorkingDocumentLivesInAFolderOfItsOwn)
{
    TZuProject empty("", nullptr);
    // A project with no file name has no working document, and asking for one throws.
    EXPECT_THROW(empty.GetWorkingDocFileName(), std::runtime_error);

    // Both projects share the base name "Novel", so the differing names checked below show that
    // the working file is tied to the project, not to its base name alone.
    TZuProject first("/a/Novel.zuprj", nullptr), second("/b/Novel.zuprj", nullptr);
    const QString name = first.GetWorkingDocFileName();
    EXPECT_EQ(QFileInfo(name).completeBaseName(), "Novel");
    EXPECT_TRUE(QFileInfo(first.GetWorkingFolder()).isDir());
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(first.GetWorkingFolder()).absoluteFilePath());
    EXPECT_EQ(first.GetWorkingDocFileName(), name);
    EXPECT_NE(second.GetWorkingDocFileName(), name);
    // The extension is the working file's suffix, lower-cased and with a leading dot.
    EXPECT_EQ(first.GetWorkingDocExt(), "." + QFileInfo(name).suffix().toLower());
}

TEST(ProjectFiles, DestroyingTheProjectRemovesItsTemporaryFiles)
{
    QString folder, templ;
    {
        TZuProject project("/a/Novel.zuprj", nullptr);
        folder = project.GetWorkingFolder();
        templ = project.GetEmptyDocTemplate();
        // Empty files are enough; they only give the destructor something to delete.
        QFile(templ).open(QIODevice::WriteOnly);
        QFile(project.GetWorkingDocFileName()).open(QIODevice::WriteOnly);
        project.CreateDefaultFolders();
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(templ));
}

TEST(ProjectFiles, EnsureContentFileCopiesTheEmptyTemplateForDocumentsOnly)
{
    TZuProject project("/a/Novel.zuprj", nullptr);
    project.CreateDefaultFolders();
    QFile templ(project.GetEmptyDocTemplate());
    templ.open(QIODevice::WriteOnly);
    templ.write("blank");
    templ.close();
    TZuDoc* output = project.GetExportFolder();
    // The export folder gets a copy of the template and is marked as extracted, while the Drafts
    // folder gets no content file.
    project.EnsureContentFile(output);
    EXPECT_TRUE(output->ContentExtracted);
    EXPECT_TRUE(output->IsTempContentFileExisting());
    TZuDoc* drafts = project.GetDraftsFolder();
    project.EnsureContentFile(drafts);
    EXPECT_FALSE(drafts->IsTempContentFileExisting());
}

TEST(ProjectValues, TitleTagsAndPositions)
{
    TZuProject project("/a/My Novel.v2.zuprj", nullptr);
    // The title is the complete base name, so only ".zuprj" is stripped and ".v2" stays. A
    // non-empty ProjectTitle overrides it.
    EXPECT_EQ(project.GetTitle(), "My Novel.v2");
    project.ProjectTitle = "Saga";
    EXPECT_EQ(project.GetTitle(), "Saga");

    project.Tags = {TZuTag{0, "Red", 2}, TZuTag{3, "Blue", 0}};
    // Tag names are compared without regard to case.
    EXPECT_TRUE(project.TagExists("rED"));
    EXPECT_FALSE(project.TagExists("Green"));
    EXPECT_EQ(project.GetTag(3).TagName, "Blue");
    // An unknown id gives a tag with TagId -1 and an empty name, not an exception.
    EXPECT_EQ(project.GetTag(9).TagId, -1);
    EXPECT_TRUE(project.GetTag(9).TagName.isEmpty());

    project.SavedSelStart = 4;
    project.SavedSelEnd = 9;
    project.SavedSelMode = 2;
    // With SavedSelMode 2 the saved range is not applied and SelStart stays -1. With 1 both ends
    // are copied, giving 4 and 9.
    project.RestoreLastPosition();
    EXPECT_EQ(project.SelStart, -1);
    project.SavedSelMode = 1;
    project.RestoreLastPosition();
    EXPECT_EQ(project.SelStart, 4);
    EXPECT_EQ(project.SelEnd, 9);
}

TEST(ProjectValues, CurrentDocumentQueriesAndModifiedTime)
{
    TZuProject project("/a/n.zuprj", nullptr);
    project.CreateDefaultFolders();
    TZuDoc* drafts = project.GetDraftsFolder();
    auto* doc = new TZuDoc(project.Root);
    drafts->AddChild(doc, nullptr);
    project.CurrentDoc = doc;
    // The check holds for any ancestor of the current document, not only for the document itself.
    EXPECT_TRUE(project.ContainsCurrentDoc(drafts));
    EXPECT_FALSE(project.ContainsCurrentDoc(project.Root->GetTrash()));
    EXPECT_TRUE(project.ListContainsCurrentDoc(TZuDocList{drafts, doc}));
    EXPECT_FALSE(project.IsEmpty());

    // UpdateModifiedTime only moves Modified forward: a document time of modified-1 leaves it
    // unchanged, and modified+1 becomes the new value.
    const TDateTime modified = project.Modified;
    doc->ModifiedTime = modified - 1;
    project.UpdateModifiedTime(doc);
    EXPECT_EQ(project.Modified, modified);
    doc->ModifiedTime = modified + 1;
    project.UpdateModifiedTime(doc);
    EXPECT_EQ(project.Modified, modified + 1);
}

TEST(ProjectValues, StatusAndLabelImagesMatchTheDefaultLists)
{
    TZuProject project("/a/n.zuprj", nullptr);
    EXPECT_EQ(project.GetStatusImages()->Count(), 10);
    EXPECT_EQ(project.GetLabelImages()->Count(), 9);
}

// --- observers ------------------------------------------------------------------------------------

class ObserverList : public ::testing::Test {
protected:
    // Every RecordingObserver appends "Name:Method()" entries to this one shared log, so
    // expectations see the order of calls across observers.
    QStringList log;
    TZuProject project{"/a/n.zuprj", nullptr};
    RecordingObserver a{"A", log}, b{"B", log}, c{"C", log};

    // The log is cleared so that attach entries do not appear in later expectations.
    void AddAll()
    {
        for (RecordingObserver* o : {&a, &b, &c})
            project.AddObserver(o);
        log.clear();
    }
    // Calling AfterProjectLoaded on each visited observer fires its hook mid-walk. A finished walk
    // must leave GetCurrent null.
    QStringList Walk(bool backward)
    {
        QStringList names;
        TZuPrjObserverIterator it(&project);
        it.Reset(backward);
        while (backward ? it.Prior() : it.Next()) {
            names << it.GetCurrent()->GetObserverName();
            it.GetCurrent()->AfterProjectLoaded(&project);
        }
        EXPECT_EQ(it.GetCurrent(), nullptr);
        return names;
    }
};

TEST_F(ObserverList, AddingTwiceAndRemovingAStrangerFollowTheRules)
{
    // A duplicate add and a null add are ignored. Removing b, which was never added, still logs
    // AfterDetached for b.
    project.AddObserver(&a);
    project.AddObserver(&a);
    project.AddObserver(nullptr);
    EXPECT_EQ(project.Observers.size(), 1);
    project.RemoveObserver(&b);
    project.RemoveObserver(&a);
    EXPECT_TRUE(project.Observers.isEmpty());
    EXPECT_EQ(log, (QStringList{"A:AfterAttached()", "B:AfterDetached()", "A:AfterDetached()"}));
}

TEST_F(ObserverList, WalksForwardAndBackward)
{
    AddAll();
    EXPECT_EQ(Walk(false), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Walk(true), (QStringList{"C", "B", "A"}));
}

TEST_F(ObserverList, AnObserverLeavingDuringAWalkCostsNobodyTheirNotice)
{
    // A removes itself during its own notification, and B and C must still be visited after it.
    AddAll();
    a.hook = [&](const QString& n) {
        if (n == "AfterProjectLoaded")
            project.RemoveObserver(&a);
    };
    EXPECT_EQ(Walk(false), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(project.Observers, (QList<IZuProjectObserver*>{&b, &c}));
}

TEST_F(ObserverList, RemovedAndAddedObserversDuringAWalk)
{
    // Going forward, C has not been reached when A removes it, so it is skipped, and D, appended
    // mid-walk, is visited. Going backward, C removes B before B is reached, leaving C then A.
    AddAll();
    RecordingObserver d{"D", log};
    a.hook = [&](const QString& n) {
        if (n != "AfterProjectLoaded")
            return;
        project.RemoveObserver(&c);
        project.AddObserver(&d);
    };
    EXPECT_EQ(Walk(false), (QStringList{"A", "B", "D"}));
    project.RemoveObserver(&d);
    project.AddObserver(&c);  // now A, B, C again
    a.hook = nullptr;
    c.hook = [&](const QString& n) {
        if (n == "AfterProjectLoaded")
            project.RemoveObserver(&b);
    };
    EXPECT_EQ(Walk(true), (QStringList{"C", "A"}));
}

TEST_F(ObserverList, DestroyedObserversLeaveTheList)
{
    // doomed is destroyed during B's notification. It is never visited and leaves the list, which
    // ends with three entries.
    AddAll();
    auto doomed = std::make_unique<RecordingObserver>("D", log);
    project.AddObserver(doomed.get());
    b.hook = [&](const QString& n) {
        if (n == "AfterProjectLoaded")
            doomed.reset();
    };
    EXPECT_EQ(Walk(false), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(project.Observers.size(), 3);
}

TEST(ObserverLifetime, AnObserverMayOutliveItsProject)
{
    QStringList log;
    // Destroying the first project logs no AfterDetached. The observer can still be attached to a
    // second project, which gives exactly two attach entries.
    RecordingObserver observer("A", log);
    {
        TZuProject project("/a/n.zuprj", nullptr);
        project.AddObserver(&observer);
    }
    TZuProject other("/a/m.zuprj", nullptr);
    other.AddObserver(&observer);
    EXPECT_EQ(log, (QStringList{"A:AfterAttached()", "A:AfterAttached()"}));
}

}  // namespace

// Documents dragged and dropped, copied, cut and pasted in the project tree, and files from outside
// imported by a drop. Drops are delivered to the tree's viewport as the window system delivers them;
// a drag out runs its drop inside the replaced drag loop, as the real loop would.
#include "TreeWorld.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/WordHostDouble.h"
#include "views/ImportHooksU.h"
#include "platform/vcl/Ui.h"
#include "views/ZuDragAutoScroll.h"
#include "views/PrjTreeViewHooksU.h"
#include "views/ZuDragDropHelperU.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <sqlite3.h>

namespace {

using testutil::Ui;

// The fixture's Drafts folder holds A, B, C and Part, with Scene inside Part. Each of them is
// stored, and both folders are expanded so each has a row to drop on.
class DragDrop : public testutil::TreeWorld {
protected:
    testutil::WordHostDouble host;
    TZuDoc *a = nullptr, *b = nullptr, *c = nullptr, *part = nullptr;

    void SetUp() override
    {
        TreeWorld::SetUp();
        RegisterImportHooks();
        RegisterDragDropHooks();
        // Clears the clipboard so that a cut or copy left by an earlier test cannot enable Paste.
        QGuiApplication::clipboard()->clear();
        a = AddStored(Drafts(), "A");
        b = AddStored(Drafts(), "B");
        c = AddStored(Drafts(), "C");
        part = AddStored(Drafts(), "Part", true);
        AddStored(part, "Scene");
        // With both folders open, Scene and the rows inside Part have visible rows of their own.
        Drafts()->Expanded = part->Expanded = true;
        Show();
        Settle();
    }
    void TearDown() override
    {
        // Puts back a real QDrag::exec that offers copy and move, with move as the default.
        // DragRow's replacement holds a reference to its local Deliver, which is no longer valid
        // once DragRow returns.
        TZuDragDropHelper::ExecDrag = [](QDrag& drag) {
            return drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        };
        QGuiApplication::clipboard()->clear();
        TreeWorld::TearDown();
    }

    // Where a drop on Doc's row lands in the given way.
    QPoint DropPoint(TZuDoc* doc, TZuDropMode mode)
    {
        // x is two pixels inside the cell's right edge; Above is one pixel below the cell's top,
        // Below one pixel above its bottom, and On is two pixels into the content at the middle
        // height. Example: a cell spanning y 40 to 59 gives 41 for Above and 58 for Below.
        const QRect cell = tree().CellRect(Row(doc), 0);
        const int right = cell.right() - 2;
        switch (mode) {
        case dmAbove:
            return {right, cell.top() + 1};
        case dmBelow:
            return {right, cell.bottom() - 1};
        default:
            return {tree().ContentRect(Row(doc), 0).left() + 2, cell.center().y()};
        }
    }
    // A drag entering the tree and ending in a drop at Point, then the deferred drop handled.
    Qt::DropAction DropAt(const QPoint& point, const QMimeData* data, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The enter, move and drop events go straight to the viewport, the way the window system
        // delivers them; Settle then runs the drop's deferred work before the result is read.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, offered, data, Qt::LeftButton, mods);
        QApplication::sendEvent(tree().viewport(), &enter);
        QDragMoveEvent move(point, offered, data, Qt::LeftButton, mods);
        QApplication::sendEvent(tree().viewport(), &move);
        QDropEvent drop(QPointF(point), offered, data, Qt::LeftButton, mods);
        QApplication::sendEvent(tree().viewport(), &drop);
        Settle();
        // An ignored drop reports IgnoreAction no matter what action the event holds.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction DropOn(TZuDoc* target, TZuDropMode mode, const QMimeData* data, Qt::KeyboardModifiers mods = {})
    {
        return DropAt(DropPoint(target, mode), data, mods);
    }
    // The writer drags Doc's row: the drag loop (replaced) runs Deliver with the drag's data.
    void DragRow(TZuDoc* doc, const std::function<void(const QMimeData*)>& deliver)
    {
        // The replaced drag loop runs Deliver inside the drag and reports a move as the drag's
        // result.
        TZuDragDropHelper::ExecDrag = [&deliver](QDrag& drag) {
            deliver(drag.mimeData());
            return Qt::MoveAction;
        };
        const QPoint from = DropPoint(doc, dmOnNode);
        // Press on the row, move thirty pixels down with the left button held, which is past the
        // usual start-drag distance, then release.
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 30)),
                         tree().viewport()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &move);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, from + QPoint(0, 30));
        Settle();
    }
    // The caller owns the new data; the tests hold it in a unique_ptr.
    static QMimeData* Files(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }
    // Documents of this program, as another of its trees offers them.
    static QMimeData* Ours(const QStringList& paths)
    {
        QMimeData* data = Files(paths);
        // The program's own MIME format on top of the URLs is what sets this data apart from plain
        // outside files.
        data->setData(ZuDocMimeType, "Other.zuprj\n1\n0");
        return data;
    }
    // Reads the children from a reloaded copy and gives an empty list when the parent is not found
    // there.
    QStringList StoredTitles(TZuDoc* parent)
    {
        auto stored = Reload();
        TZuDoc* same = stored->project->Root->FindById(parent->GetDocId(), true);
        return same ? Titles(same) : QStringList();
    }
    // A failed ASSERT here only leaves this helper, so a disabled Paste skips the trigger but the
    // caller's test goes on.
    void Paste(TZuDoc* target)
    {
        view->SelectDocSilently(target);
        view->UpdateActions();
        ASSERT_TRUE(view->actPaste->isEnabled());
        view->actPaste->trigger();
        Settle();
    }
    // With Cut false the same selection is copied instead.
    void Cut(TZuDoc* doc, bool cut = true)
    {
        view->SelectDocSilently(doc);
        (cut ? view->actCut : view->actCopy)->trigger();
    }
};

// C dropped above A comes first and the move is reported; A dropped on Part becomes Part's last
// child, after Scene.
TEST_F(DragDrop, DraggingARowMovesItAndTheStoredOrderFollows)
{
    DragRow(c, [&](const QMimeData* data) { EXPECT_EQ(DropOn(a, dmAbove, data), Qt::MoveAction); });
    EXPECT_EQ(Titles(Drafts()), QStringList({"C", "A", "B", "Part"}));
    EXPECT_EQ(StoredTitles(Drafts()), QStringList({"C", "A", "B", "Part"}));

    DragRow(a, [&](const QMimeData* data) { DropOn(part, dmOnNode, data); });
    EXPECT_EQ(Outline(), "Drafts Folder[C,B,Part[Scene,A]]|Research Folder|Notes Folder|Trash");
    EXPECT_EQ(StoredTitles(part), QStringList({"Scene", "A"}));
    // The drop mark is cleared, and no model reset happened because the rows were moved in place.
    EXPECT_EQ(tree().DropMode(), dmNowhere);  // the mark went with the drop
    EXPECT_EQ(resets->count(), 0);            // the rows moved; the tree was not read afresh
}

// Collapsing the row in the tree also clears the document's Expanded flag, and a drop onto the
// closed folder opens it again, in both the flag and the tree.
TEST_F(DragDrop, ARowDroppedOnAClosedFolderShowsItOpenWithTheRow)
{
    tree().setExpanded(Row(part), false);
    ASSERT_FALSE(part->Expanded);
    DragRow(a, [&](const QMimeData* data) { DropOn(part, dmOnNode, data); });
    EXPECT_EQ(Titles(part), QStringList({"Scene", "A"}));
    EXPECT_TRUE(part->Expanded);
    EXPECT_TRUE(tree().isExpanded(Row(part)));
}

// The three documents land below Part in the order the data lists them (A, C, B) and not in the
// order the tree has them.
TEST_F(DragDrop, ThreeDocumentsDroppedBelowARowKeepTheirOrder)
{
    std::unique_ptr<QMimeData> data(Ours({a->GetNamedCopyPath(), c->GetNamedCopyPath(), b->GetNamedCopyPath()}));
    DropOn(part, dmBelow, data.get());
    EXPECT_EQ(Titles(Drafts()), QStringList({"Part", "A", "C", "B"}));
    EXPECT_EQ(resets->count(), 0);
    EXPECT_EQ(StoredTitles(Drafts()), QStringList({"Part", "A", "C", "B"}));
}

// Holding Ctrl turns the drop into a copy: the whole Part branch is duplicated below A as
// "Part-copy" with new ids, and the stored Scene copy has the same content as the original.
TEST_F(DragDrop, CtrlDropCopiesTheWholeBranchWithItsContent)
{
    StoreContent(part->FirstChild, WriteDocx(host.app, "scene.docx", "The scene's text."));
    const QByteArray content = StoredContent(project.get(), part->FirstChild);
    DragRow(part,
            [&](const QMimeData* data) { EXPECT_EQ(DropOn(a, dmBelow, data, Qt::ControlModifier), Qt::CopyAction); });

    EXPECT_EQ(Outline(), "Drafts Folder[A,Part-copy[Scene],B,C,Part[Scene]]|Research Folder|Notes Folder|Trash");
    TZuDoc* copy = a->NextSibling;
    // The copy's id is greater than the original Scene's id, so the copies got new ids after the
    // existing ones.
    EXPECT_GT(copy->GetDocId(), part->FirstChild->GetDocId());
    EXPECT_NE(copy->FirstChild->GetDocId(), part->FirstChild->GetDocId());
    auto stored = Reload();
    TZuDoc* storedScene = stored->project->Root->FindById(copy->FirstChild->GetDocId(), true);
    ASSERT_NE(storedScene, nullptr);
    EXPECT_EQ(storedScene->Title, "Scene");
    EXPECT_EQ(StoredContent(stored->project.get(), storedScene), content);
}

// Folder picks Part or A as the dragged row; Moved says whether the drop is allowed; Outline is
// the tree expected afterwards.
struct PositionCase {
    const char* name;
    bool folder;         // drag the folder "Part" instead of the document "A"
    const char* target;  // "Drafts", "Scene" or "self"
    TZuDropMode mode;
    bool moved;
    const char* outline;
};

class DropPositions : public DragDrop, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(DropPositions, RefusedPositionsMoveNothingAndReportIt)
{
    const PositionCase& k = GetParam();
    TZuDoc* dragged = k.folder ? part : a;
    const QString target = k.target;
    // "self" targets the dragged row itself.
    TZuDoc* on = target == "Drafts" ? Drafts() : target == "Scene" ? part->FirstChild : dragged;
    QStringList lines{dragged->GetNamedCopyPath()};
    // The list of paths is consumed by DropNodes: it is expected to be empty afterwards, even when
    // the drop is refused.
    const bool dropped = TZuDragDropHelper::GetInstance().DropNodes(nullptr, project.get(), deMove, {}, k.mode, on,
                                                                    lines);
    EXPECT_TRUE(lines.isEmpty());
    view->Rebuild();
    EXPECT_EQ(Outline(), k.outline);
    // Only the refused cases check the return value; the allowed case is checked by its outline
    // alone.
    if (!k.moved) {
        EXPECT_FALSE(dropped);
    }
}

// A document cannot go above or below a top-level folder, but a folder can and then becomes
// top-level itself; a folder into its own child and a document onto itself are both refused.
INSTANTIATE_TEST_SUITE_P(
    All, DropPositions,
    ::testing::Values(PositionCase{"DocumentAboveTopLevelFolder", false, "Drafts", dmAbove, false,
                                   "Drafts Folder[A,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash"},
                      PositionCase{"DocumentBelowTopLevelFolder", false, "Drafts", dmBelow, false,
                                   "Drafts Folder[A,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash"},
                      PositionCase{"FolderAboveTopLevelFolder", true, "Drafts", dmAbove, true,
                                   "Part[Scene]|Drafts Folder[A,B,C]|Research Folder|Notes Folder|Trash"},
                      PositionCase{"FolderIntoItsOwnChild", true, "Scene", dmOnNode, false,
                                   "Drafts Folder[A,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash"},
                      PositionCase{"DocumentOnItself", false, "self", dmOnNode, false,
                                   "Drafts Folder[A,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash"}),
    testutil::NameBy(&PositionCase::name));

// Point 0,0 is on the top edge of the first row, Drafts, so Part lands above Drafts as a top-level
// folder, not at the selected row.
TEST_F(DragDrop, ARealDropAtTheTopLeftCornerIsADropThere)
{
    view->SelectDocSilently(c);  // a paste would go to the focused row
    std::unique_ptr<QMimeData> data(Ours({part->GetNamedCopyPath()}));
    DropAt(QPoint(0, 0), data.get());
    EXPECT_EQ(Outline(), "Part[Scene]|Drafts Folder[A,B,C]|Research Folder|Notes Folder|Trash");
}

// A trigger refuses writing the tree structure: the drop is taken back in memory and in the file.
void RefuseTreeWrites(const QString& file)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    // A second connection adds a trigger that aborts every update of Docs, so each write of the
    // tree structure fails with that message.
    EXPECT_EQ(sqlite3_exec(other,
                           "create trigger Refuse before update on Docs begin select raise(abort, 'disk is full'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
}

// A move of A and C into Part and a copy of Part and B below C both fail. Afterwards the outline,
// the stored order and C's cut mark are all as they were before.
TEST_F(DragDrop, ADropThatFailsMidwayLeavesTheProjectAsItWas)
{
    const QString before = Outline();
    // The helper's ASSERTs only return from the helper, so its failure has to be caught here.
    ASSERT_NO_FATAL_FAILURE(RefuseTreeWrites(file));
    Cut(c);
    QStringList moves{a->GetNamedCopyPath(), c->GetNamedCopyPath()};
    EXPECT_FALSE(TZuDragDropHelper::GetInstance().DropNodes(nullptr, project.get(), deMove, {}, dmOnNode, part, moves));
    QStringList copies{part->GetNamedCopyPath(), b->GetNamedCopyPath()};
    EXPECT_FALSE(TZuDragDropHelper::GetInstance().DropNodes(nullptr, project.get(), deCopy, {}, dmBelow, c, copies));

    // The view is rebuilt from the project, so the comparison checks the model's rollback and not
    // rows left over in the view.
    view->Rebuild();
    EXPECT_EQ(Outline(), before);
    EXPECT_TRUE(c->Cut);
    EXPECT_EQ(StoredTitles(Drafts()), QStringList({"A", "B", "C", "Part"}));
    // A failed paste of a cut keeps the cut on the clipboard.
    Paste(part);
    EXPECT_EQ(Outline(), before);
    EXPECT_TRUE(TZuDragDropHelper::IsOwnData(QGuiApplication::clipboard()->mimeData()));
}

// Pasting a cut moves B to the end of Part without a model reset, clears B's cut mark and takes
// the data off the clipboard, which disables Paste.
TEST_F(DragDrop, CutAndPasteMovesTheDocumentAndEmptiesTheClipboard)
{
    Cut(b);
    EXPECT_TRUE(b->Cut);
    Paste(part);
    EXPECT_EQ(Outline(), "Drafts Folder[A,C,Part[Scene,B]]|Research Folder|Notes Folder|Trash");
    EXPECT_EQ(resets->count(), 0);
    EXPECT_FALSE(b->Cut);
    EXPECT_FALSE(TZuDragDropHelper::IsOwnData(QGuiApplication::clipboard()->mimeData()));
    view->UpdateActions();
    EXPECT_FALSE(view->actPaste->isEnabled());
}

// A cut or copied document deleted from the Trash since leaves nothing to paste: Paste is disabled,
// and a paste asked for all the same says so, with no import of a leftover copy.
TEST_F(DragDrop, ADocumentDeletedFromTheTrashAfterACutCannotBePasted)
{
    // The first pass cuts B and the second copies A; both end in the same refusal.
    for (const bool cut : {true, false}) {
        TZuDoc* doc = cut ? b : a;
        Cut(doc, cut);
        // Answers in advance the question that trashing the document asks.
        Ui().answer(vcl::mrOk);
        view->SelectDocSilently(doc);
        view->UpdateActions();
        view->actTrashDoc->trigger();
        Settle();
        view->SelectDocSilently(project->Root->GetTrash());
        // Answers yes in advance to emptying the Trash.
        Ui().answer(vcl::mrYes);
        view->UpdateActions();
        view->actEmptyTrash->trigger();
        Settle();
        ASSERT_EQ(project->Root->GetTrash()->FirstChild, nullptr);
        ASSERT_TRUE(TZuDragDropHelper::IsOwnData(QGuiApplication::clipboard()->mimeData()));

        view->SelectDocSilently(part);
        view->UpdateActions();
        EXPECT_FALSE(view->actPaste->isEnabled()) << cut;
        // Reset so that the paste's message is the only call counted.
        Ui().reset();
        // Calls the paste hook directly because the Paste action itself is disabled.
        TreeViewHooks().Paste(view.get(), part);
        Settle();
        ASSERT_EQ(Ui().calls().size(), 1u) << cut;
        EXPECT_EQ(Ui().calls().front().text,
                  "The document on the clipboard no longer exists: it was deleted from the Trash. Nothing was pasted.");
        EXPECT_EQ(Titles(part), QStringList({"Scene"}));
        Ui().reset();
    }
}

// A copy leaves the clipboard as it was, so each paste into C adds another "A-copy" child under C.
TEST_F(DragDrop, CopyAndPasteDuplicatesAndKeepsTheClipboard)
{
    Cut(a, false);
    Paste(c);
    EXPECT_EQ(Outline(), "Drafts Folder[A,B,C[A-copy],Part[Scene]]|Research Folder|Notes Folder|Trash");
    Paste(c);
    EXPECT_EQ(Outline(), "Drafts Folder[A,B,C[A-copy,A-copy],Part[Scene]]|Research Folder|Notes Folder|Trash");
}

TEST_F(DragDrop, ADocumentLeavesTheInboxByDragByCutAndPasteAndByTheMoveCommands)
{
    // Each document is created under the project root and then placed in the Inbox; Kind makes a
    // folder of it.
    auto inboxDoc = [&](const QString& title, TZuDocType kind = dtDocument) {
        TZuDoc* doc = new TZuDoc(project->Root);
        doc->Title = title;
        doc->DocType = kind;
        EXPECT_TRUE(op.AddDocToInbox(project.get(), doc));
        return doc;
    };
    TZuDoc* mail = inboxDoc("Mail");
    TZuDoc* clip = inboxDoc("Clip");
    TZuDoc* box = inboxDoc("Box", dtUserFolder);
    Settle();
    view->SelectDocSilently(box);
    // Moving Box left takes it out of the Inbox to the top level, right after the Inbox.
    view->actMoveLeft->trigger();
    Settle();
    ASSERT_EQ(Outline(), "Inbox[Mail,Clip]|Box|Drafts Folder[A,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash");

    // A dragged out of the Inbox, Mail lands below A; once Clip is cut and pasted too, the empty
    // Inbox is gone from the outline.
    DragRow(mail, [&](const QMimeData* data) { DropOn(a, dmBelow, data); });
    EXPECT_EQ(Outline(), "Inbox[Clip]|Box|Drafts Folder[A,Mail,B,C,Part[Scene]]|Research Folder|Notes Folder|Trash");
    Cut(clip);
    Paste(part);
    EXPECT_EQ(Outline(), "Box|Drafts Folder[A,Mail,B,C,Part[Scene,Clip]]|Research Folder|Notes Folder|Trash");
    EXPECT_EQ(StoredTitles(part), QStringList({"Scene", "Clip"}));
}

TEST_F(DragDrop, DraggingOutOffersANamedCopyWithASafeName)
{
    // Both the slash and the colon become underscores in the offered file's name: "Act 1/2: the
    // end" gives "Act 1_2_ the end.docx".
    b->Title = "Act 1/2: the end";
    StoreContent(b, WriteDocx(host.app, "b.docx", "Text of B."));
    QString offered;
    DragRow(b, [&](const QMimeData* data) {
        ASSERT_EQ(data->urls().size(), 1);
        offered = data->urls().first().toLocalFile();
    });
    const QFileInfo copy(offered);
    EXPECT_TRUE(copy.exists());
    EXPECT_EQ(copy.fileName(), "Act 1_2_ the end.docx");
    // Same size as the stored content file: the offered file is a copy of the document's content.
    EXPECT_EQ(QFile(offered).size(), QFile(b->GetContentFileName()).size());
    EXPECT_EQ(TZuDragDropHelper::GetInstance().DraggedDoc(), nullptr);  // the drag is over
}

TEST_F(DragDrop, OutsideFilesAndFoldersAreImportedInFileOrderThroughTheImportDialogs)
{
    // Chapters holds three files and a subfolder with a fourth, plus a link inside that subfolder
    // back to Chapters; broken.docx starts with the zip signature but holds nothing else.
    const QString chapters = folder.file("Chapters");
    ASSERT_TRUE(QDir().mkpath(chapters + "/Part 2"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    write(chapters + "/Chapter 10.txt", "Ten");
    write(chapters + "/Chapter 2.htm", "<html><body><p>Two <b>bold</b></p></body></html>");
    write(chapters + "/Chapter 1.rtf", "{\\rtf1\\ansi One\\par}");
    write(chapters + "/Part 2/Chapter 11.txt", "Eleven");
    ASSERT_TRUE(QFile::link(chapters, chapters + "/Part 2/Back to the start"));  // taken once
    const QString broken = write(chapters + "/broken.docx", "PK\x03\x04 no package");
    const QString single = WriteDocx(host.app, "Prologue.docx", "Before it all.");

    // One answer for the import options dialog, and one letting the import's progress run to its
    // end.
    Ui().answer(vcl::mrOk);  // "Import Documents": Go!
    Ui().answerRun();
    std::unique_ptr<QMimeData> data(Files({single, chapters}));
    // Outside files come as a copy, whatever the drag offers.
    EXPECT_EQ(DropOn(a, dmBelow, data.get()), Qt::CopyAction);  // an outside source never deletes its files

    // Prologue, the first URL, comes first; then the folder's files in numeric order (1, 2, 10,
    // not 1, 10, 2), then the subfolder's Chapter 11. The link back to Chapters adds nothing a
    // second time, and broken.docx is not among them.
    EXPECT_EQ(Titles(Drafts()),
              QStringList({"A", "Prologue", "Chapter 1", "Chapter 2", "Chapter 10", "Chapter 11", "B", "C", "Part"}));
    // A, then Prologue, then Chapter 1, then Chapter 2.
    TZuDoc* two = a->NextSibling->NextSibling->NextSibling;
    // The HTML's markup is dropped from the search text, which ends in a carriage return.
    EXPECT_EQ(two->FtsText, "Two bold\r");
    const vcl::UiCall& summary = Ui().lastCall();
    EXPECT_EQ(summary.icon, vcl::MsgIcon::Warning);
    // The closing summary is a warning that ends with the broken file's path in native form.
    EXPECT_TRUE(summary.text.endsWith(QDir::toNativeSeparators(broken))) << summary.text.toStdString();
    EXPECT_EQ(StoredTitles(Drafts()).size(), 9);
}

TEST_F(DragDrop, ADropOfDocumentsAndOutsideFilesMovesTheOnesAndImportsTheOthersAtTheSamePlace)
{
    // One outside file and C's named copy in the same drop: the file is imported below A, C is
    // moved there after it, and the file is left on disk.
    const QString notes = folder.file("Loose notes.txt");
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Remember the storm.");
    f.close();
    Ui().answer(vcl::mrOk);
    Ui().answerRun();
    std::unique_ptr<QMimeData> data(Ours({notes, c->GetNamedCopyPath()}));
    DropOn(a, dmBelow, data.get());
    EXPECT_EQ(Titles(Drafts()), QStringList({"A", "Loose notes", "C", "B", "Part"}));
    EXPECT_TRUE(QFile::exists(notes));
}

// Cancelling the import options leaves Part with only Scene.
TEST_F(DragDrop, CancelledImportOptionsImportNothing)
{
    const QString file = WriteDocx(host.app, "Prologue.docx", "Before it all.");
    Ui().answerCancel();
    std::unique_ptr<QMimeData> data(Files({file}));
    DropOn(part, dmOnNode, data.get());
    EXPECT_EQ(Titles(part), QStringList({"Scene"}));
}

}  // namespace

namespace {

// A drag held near the tree's bottom edge scrolls it until a row out of view can be dropped on.
TEST_F(DragDrop, ADragHeldAtTheBottomEdgeScrollsToARowOutOfView)
{
    // Sixty extra rows push the last one out of the viewport; Show and Settle lay the tree out
    // again.
    TZuDoc* last = nullptr;
    for (int i = 1; i <= 60; ++i)
        last = AddStored(Drafts(), QString("Extra %1").arg(i));
    Show();
    Settle();
    ASSERT_FALSE(tree().viewport()->rect().contains(tree().visualRect(Row(last))));
    DragRow(a, [&](const QMimeData* data) {
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        // Four pixels above the viewport's bottom, inside the auto-scroll edge.
        const QPoint edge(40, tree().viewport()->height() - 4);
        QDragEnterEvent enter(edge, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree().viewport(), &enter);
        QDragMoveEvent held(edge, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree().viewport(), &held);
        // The pointer rests: no more events come, the tree goes on scrolling by itself.
        QTRY_VERIFY_WITH_TIMEOUT(tree().visualRect(Row(last)).bottom() < edge.y() - TZuDragAutoScroll::Margin, 20000);
        const QPoint onLast = DropPoint(last, dmOnNode);
        QDragMoveEvent move(onLast, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree().viewport(), &move);
        // The scroll position is read after the pointer has moved to the last row, away from the
        // edge; it must not change across the drop.
        const int scrolled = tree().verticalScrollBar()->value();
        QDropEvent drop(QPointF(onLast), offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(tree().viewport(), &drop);
        EXPECT_EQ(tree().verticalScrollBar()->value(), scrolled) << "away from the edge it stops";
        Settle();
    });
    // A dropped onto the last row became its child, in memory and in storage.
    EXPECT_EQ(a->Parent, last);
    EXPECT_EQ(StoredTitles(last), QStringList{"A"});
}

}  // namespace

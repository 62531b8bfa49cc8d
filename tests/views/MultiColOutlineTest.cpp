// The multi-column outline: its rows (documents, add row, totals), cells, edits through the
// operator, the add row, output and break, the settings key, the export name and printing.
#include "OutlineFixture.h"

#include "common/ScriptedEnv.h"
#include "model/RecordingObserver.h"
#include "views/ZuStringTreeEditors.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>

namespace {

// Fixture for the outline tests: each observer call the project makes is written into log by spy,
// so a test can check which observers heard which change and with what mask.
class MultiColOutline : public testutil::OutlineFixture {
protected:
    // Each heard call is one line, such as "spy:AfterDocPropsChanged(One,2048)". Tests clear it
    // before the step they check.
    QStringList log;
    // log is declared before spy, so it is already constructed when spy is built and given it.
    testutil::RecordingObserver spy{"spy", log};

    // The base fixture's teardown runs first. The spy is then removed only if a project still
    // exists.
    void TearDown() override
    {
        OutlineFixture::TearDown();
        if (project)
            project->RemoveObserver(&spy);
    }
    // The outline of Root, heard by the spy as well.
    Outline& Show(TZuDoc* root)
    {
        // The base shows the root and builds the view, and then the spy joins the project's
        // observers. Tests that call Show again, such as the settings test, get a new view.
        OutlineFixture::Show(root);
        project->AddObserver(&spy);
        return *view;
    }
    // Reads the title column of every top-level row in order. The add row and the totals row are
    // included, so their captions appear in the list.
    QStringList Titles()
    {
        QStringList rows;
        for (int row = 0; row < model().rowCount(); ++row)
            rows << model().index(row, Outline::colTitle).data().toString();
        return rows;
    }
    // Index of the add row or the totals row in the given column. These rows have no document, so
    // Cell cannot find them.
    QModelIndex Extra(TZuNodeKind kind, int column) { return model().IndexOfExtraRow(kind, column); }
    // Types Text into the cell's editor, as the writer does, and presses Enter.
    void TypeInto(const QModelIndex& cell, const QString& text)
    {
        // The cell is made current before EditNode so that the editor opens on it. Ctrl+A selects
        // any old text so that the typed text replaces it, and Return commits the edit. Settle
        // then lets the queued work finish before the caller checks the result.
        tree().setCurrentIndex(cell);
        // An ASSERT inside a void helper returns only from TypeInto, not from the test. The
        // caller's next checks still run.
        ASSERT_TRUE(tree().EditNode(cell));
        TZuStringTreeEdit* edit = tree().EditLink()->Edit;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
    }
    // Only property-change notifications are kept, so other observer traffic caused by the same
    // step does not affect the comparison.
    QStringList PropsLog() { return log.filter("AfterDocPropsChanged"); }
};

// The add row appears only under Drafts. The project root and the Trash get no add row, and the
// Trash, which has no children, shows only the totals row. In every case the model's row count
// equals GetRootChildCount, and the last row is the totals row.
TEST_F(MultiColOutline, RowsEndWithAnAddRowWhereTheRootTakesChildrenAndAlwaysWithTotals)
{
    struct Case {
        const char* name;
        std::function<TZuDoc*()> root;
        QStringList titles;
    };
    // The roots are lambdas, so each one is looked up when its case runs, after the previous
    // case's Show.
    const Case cases[] = {
        {"Drafts", [&] { return Drafts(); }, {"One", "Two", "Add New Document...", "Total Documents:"}},
        {"project root",
         [&] { return project->Root; },
         {"Drafts Folder", "Research Folder", "Notes Folder", "Trash", "Total Documents:"}},
        {"Trash", [&] { return project->Root->FindChildByType(dtTrash, false); }, {"Total Documents:"}},
    };
    for (const Case& c : cases) {
        Show(c.root());
        // A new tester is made for each case because Show builds a new model. Warning mode reports
        // model inconsistencies as Qt warnings instead of aborting.
        QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_EQ(Titles(), c.titles) << c.name;
        EXPECT_EQ(view->GetRootChildCount(), c.titles.size()) << c.name;
        EXPECT_EQ(model().NodeData(model().index(model().rowCount() - 1, 0)).Kind, nkTotalsRow) << c.name;
    }
}

TEST_F(MultiColOutline, TotalsAndRatiosFollowCountsAndTargetsChangedAnywhere)
{
    // The counts are set before Show so that the first build of the rows already uses them.
    one->WordCount = 120;
    two->WordCount = 30;
    Show(Drafts());
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // The totals row's title shows the number of documents counted, here One and Two.
    EXPECT_EQ(Extra(nkTotalsRow, Outline::colTitle).data(StaticTextRole).toString(), "(2)");
    // With a target of 0, both numbers carry the $000000 tag.
    EXPECT_EQ(Cell(one, Outline::colWordsTarget).data(MarkupTextRole).toString(),
              "<font-color=$000000>120</font-color>/<font-color=$000000>0</font-color>");

    // A target set elsewhere (the properties pane) reaches the row and the totals.
    op.SetTargetWordCount(project.get(), one, 500);
    EXPECT_EQ(Cell(one, Outline::colWordsTarget).data(MarkupTextRole).toString(),
              "<font-color=$0000ff>120</font-color>/<font-color=$000000>500</font-color>");
    // The totals add up all rows: counts 120 + 30 = 150 over targets 500 + 0 = 500, given through
    // the same formatter the rows use.
    EXPECT_EQ(Extra(nkTotalsRow, Outline::colWordsTarget).data(MarkupTextRole).toString(),
              Outline::RatioCellText(150, 500));
    EXPECT_TRUE(Extra(nkTotalsRow, Outline::colTitle).data(Qt::FontRole).value<QFont>().bold());

    // Trashing a document drops it from the rows and the totals.
    op.MoveDocToTrash(nullptr, project.get(), nullptr, two);
    Settle();
    EXPECT_EQ(Titles(), (QStringList{"One", "Add New Document...", "Total Documents:"}));
    EXPECT_EQ(Extra(nkTotalsRow, Outline::colTitle).data(StaticTextRole).toString(), "(1)");
}

// Worked cases for the ratio formatter. A count below a positive target gets the $0000ff tag
// (120/500, 0/10). A count at or above the target stays $000000 (600/500). A target of 0 gives
// empty text whatever the count, even -1.
TEST_F(MultiColOutline, RatioCellShowsCountOverTargetInRedBelowAPositiveTarget)
{
    struct Case {
        int count, target;
        QString text;
    };
    const Case cases[] = {
        {120, 500, "<font-color=$0000ff>120</font-color>/<font-color=$000000>500</font-color>"},
        {600, 500, "<font-color=$000000>600</font-color>/<font-color=$000000>500</font-color>"},
        {0, 0, ""},
        {-1, 0, ""},
        {0, 10, "<font-color=$0000ff>0</font-color>/<font-color=$000000>10</font-color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outline::RatioCellText(c.count, c.target), c.text) << c.count << "/" << c.target;
}

// Each editable column commits through the operator and announces its own mask: title 2, synopsis
// 8, notes 4, word target 512, character target 1024. Text that is not a number in a target cell
// is dropped, with no change and no notification.
TEST_F(MultiColOutline, CellsEditThroughTheOperatorWithTheirChangeMasks)
{
    Show(Drafts());
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    struct Case {
        int column;
        QString typed;
        std::function<QString()> value;
        QString mask;  // what the other observers hear; empty: nothing
    };
    const Case cases[] = {
        {Outline::colTitle, "Prologue", [&] { return one->Title; }, "2"},
        {Outline::colSynopsis, "A quiet start.", [&] { return one->Synopsis; }, "8"},
        {Outline::colNotes, "Check dates", [&] { return one->Notes; }, "4"},
        {Outline::colWordsTarget, "250", [&] { return QString::number(one->TargetWordCount); }, "512"},
        {Outline::colWordsTarget, "abc", [&] { return QString::number(one->TargetWordCount); }, ""},
        {Outline::colCharsTarget, "900", [&] { return QString::number(one->TargetCharCount); }, "1024"},
    };
    for (const Case& c : cases) {
        // The log is cleared per case so that each case sees only the notification of its own
        // edit.
        log.clear();
        // The old value is kept so that the rejected "abc" case can check that nothing changed.
        const QString before = c.value();
        TypeInto(Cell(one, c.column), c.typed);
        EXPECT_EQ(c.value(), c.mask.isEmpty() ? before : c.typed) << c.typed.toStdString();
        const QStringList heard = PropsLog();
        // The expected line uses one->Title as it stands after the edit. From the second case on,
        // it reads "Prologue", the title the first case typed.
        EXPECT_EQ(heard, c.mask.isEmpty() ? QStringList()
                                          : QStringList{"spy:AfterDocPropsChanged(" + one->Title + "," + c.mask + ")"})
            << c.typed.toStdString();
    }
}

// A click on the output cell turns IncludedInOutput off and announces mask 2048, and Space turns
// it back on. Choosing a break type from the break cell's popup menu sets BreakBefore, updates the
// cell text, announces mask 4096 and marks the project modified.
TEST_F(MultiColOutline, OutputAndBreakChangeTheDocumentAndTellEveryObserver)
{
    Show(Drafts());
    // The cell is scrolled into view first so that its visual rect lies within the viewport and
    // the click lands on it.
    tree().scrollTo(Cell(one, Outline::colOutput));
    const QRect output = tree().visualRect(Cell(one, Outline::colOutput));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, output.center());
    EXPECT_FALSE(one->IncludedInOutput);
    EXPECT_EQ(PropsLog(), QStringList{"spy:AfterDocPropsChanged(One,2048)"});
    // Space on the focused output cell turns it back.
    QTest::keyClick(&tree(), Qt::Key_Space);
    EXPECT_TRUE(one->IncludedInOutput);

    // Cleared so that the later expectation holds only the break change, not the output toggles.
    log.clear();
    tree().setCurrentIndex(Cell(two, Outline::colBreak));
    // The row is given by its column-0 index and the column separately, and the break column maps
    // to pmBreakType.
    EXPECT_EQ(view->GetCellPopupMenu(Cell(two, 0), Outline::colBreak), view->pmBreakType);
    view->pmBreakType->findChild<QAction*>("mnuBreakSecNextPg")->trigger();
    EXPECT_EQ(two->BreakBefore, bbSecBrNextPg);
    EXPECT_EQ(Cell(two, Outline::colBreak).data().toString(), "Section Break - Next Page");
    EXPECT_EQ(PropsLog(), QStringList{"spy:AfterDocPropsChanged(Two,4096)"});
    EXPECT_TRUE(project->ModifiedFlag);

    // Enter on the add row's output cell changes nothing.
    tree().setCurrentIndex(Extra(nkAddNewRow, Outline::colOutput));
    // Settle runs before the log is cleared, so anything caused by moving to the add row is
    // discarded and only the Return key is judged.
    Settle();
    log.clear();
    QTest::keyClick(&tree(), Qt::Key_Return);
    EXPECT_TRUE(PropsLog().isEmpty());
}

// Typing into the add row creates a document only when the value is accepted. "abc" and "-3" in
// the word target are rejected, while "0" and a title are accepted. A new document is saved (id at
// least 0), placed last, made the project's current document and focused in the outline.
TEST_F(MultiColOutline, TheAddRowAddsASavedCurrentDocumentAtTheEnd)
{
    Show(Drafts());
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    struct Case {
        int column;
        QString typed;
        bool adds;
    };
    const Case cases[] = {
        {Outline::colWordsTarget, "abc", false},
        {Outline::colWordsTarget, "-3", false},
        {Outline::colWordsTarget, "0", true},
        {Outline::colTitle, "Epilogue", true},
    };
    for (const Case& c : cases) {
        // Counted again per case, since each accepted case adds one child.
        const int before = Drafts()->GetVisibleChildCount(false);
        TypeInto(Extra(nkAddNewRow, c.column), c.typed);
        // This is ASSERT, not EXPECT, because the lines below dereference the last child, which
        // would be the wrong document if nothing was added.
        ASSERT_EQ(Drafts()->GetVisibleChildCount(false), before + (c.adds ? 1 : 0)) << c.typed.toStdString();
        if (!c.adds)
            continue;
        // A new document goes after the existing children, so it is the last visible one.
        TZuDoc* added = Drafts()->GetLastVisibleChild();
        EXPECT_GE(added->GetDocId(), 0) << "saved";
        EXPECT_EQ(project->CurrentDoc, added);
        EXPECT_EQ(view->FocusedDoc(), added);
        if (c.column == Outline::colTitle)
            EXPECT_EQ(added->Title, "Epilogue");
        else
            EXPECT_EQ(added->TargetWordCount, 0);
    }
    // After the two added documents, the add row and the totals row are still the last two rows.
    EXPECT_EQ(Titles().last(2), (QStringList{"Add New Document...", "Total Documents:"}));
}

// Hidden columns and widths are saved under the outline's own "MultiColOutline" metadata key,
// never under "PrjMgrOutline". A new view that loads them restores every hidden column and width
// and keeps the title column fixed.
TEST_F(MultiColOutline, SettingsLiveUnderTheirOwnKeyAndRestoreEveryColumn)
{
    Show(Drafts());
    QHeaderView* header = tree().header();
    header->setSectionHidden(Outline::colNotes, true);
    header->setSectionHidden(Outline::colMenu, true);
    header->resizeSection(Outline::colSynopsis, 222);
    view->SaveViewSettings();
    const nlohmann::ordered_json meta = project->GetMetaData(false);
    ASSERT_TRUE(meta.contains("MultiColOutline"));
    EXPECT_FALSE(meta.contains("PrjMgrOutline"));

    // The second Show builds a new view, so the restored state can only come from the saved
    // metadata, not from the old header.
    Show(Drafts());
    view->LoadViewSettings();
    EXPECT_TRUE(tree().header()->isSectionHidden(Outline::colNotes));
    EXPECT_TRUE(tree().header()->isSectionHidden(Outline::colMenu));
    EXPECT_EQ(tree().header()->sectionSize(Outline::colSynopsis), 222);
    EXPECT_TRUE(view->IsTitleColumnFixed());
}

TEST_F(MultiColOutline, RowHeightIsTheTallestShownTextPlusTenAtMostOneHundredTen)
{
    // Synopsis and notes are hidden so that only the title decides the first height.
    Show(Drafts());
    for (int column : {Outline::colSynopsis, Outline::colNotes})
        tree().header()->setSectionHidden(column, true);
    const QFont font = tree().font();
    const int titleWidth = tree().columnWidth(Outline::colTitle);
    // Three line spacings of the view's font. For a spacing of 16, the minimum accepted is 48 + 10
    // - 4 = 54. The 4 allows a little leeway in the measured text.
    const int lines = QFontMetrics(font).lineSpacing() * 3;
    const int height = tree().sizeHintForIndex(Cell(one, Outline::colTitle)).height();
    EXPECT_GE(height, lines + 10 - 4) << "three title lines";
    EXPECT_LE(height, 110);
    // The synopsis is changed directly on the document, and the column is then shown. The next
    // size hint therefore measures the long text, which runs past the cap and gives exactly 110.
    one->Synopsis = QString("Many words in a synopsis. ").repeated(40);
    tree().header()->setSectionHidden(Outline::colSynopsis, false);
    EXPECT_EQ(tree().sizeHintForIndex(Cell(one, Outline::colTitle)).height(), 110);
    // The totals row is not measured from any text. It always takes the plain height.
    EXPECT_EQ(tree().sizeHintForIndex(Extra(nkTotalsRow, Outline::colTitle)).height(), Outline::PlainRowHeight);
    (void)titleWidth;
}

// A row keeps its measured height only while what it was measured from stays: a title or synopsis
// changed elsewhere (the operator tells the outline) and a column given another width are measured
// again, in the tree and in the fixed title column alike.
TEST_F(MultiColOutline, RowHeightFollowsChangedTextsAndColumnWidths)
{
    // Notes are hidden so that only title and synopsis decide the height.
    Show(Drafts());
    tree().header()->setSectionHidden(Outline::colNotes, true);
    // Each measurement settles first and also requires the fixed title column's row to match the
    // tree's row, so both trees stay in line.
    const auto rowHeight = [&] {
        Settle();
        const int height = tree().visualRect(Cell(one, Outline::colSynopsis)).height();
        EXPECT_EQ(Overlay()->visualRect(Cell(one, Outline::colTitle)).height(), height);
        return height;
    };
    const int plain = rowHeight();  // the title's three lines
    // Six repeats wrap at the synopsis column's default width. A width of 1200 fits them on one
    // line, which gives the plain height again, and 160 wraps them back to the same height as
    // before.
    ASSERT_TRUE(op.SetDocSynopsis(nullptr, project.get(), one, QString("Words in a synopsis. ").repeated(6)));
    const int wrapped = rowHeight();
    EXPECT_GT(wrapped, plain) << "the synopsis wraps in its column";
    tree().header()->resizeSection(Outline::colSynopsis, 1200);
    EXPECT_EQ(rowHeight(), plain) << "one line of synopsis in a wide column";
    tree().header()->resizeSection(Outline::colSynopsis, 160);
    EXPECT_EQ(rowHeight(), wrapped);
    ASSERT_TRUE(op.SetDocSynopsis(nullptr, project.get(), one, QString()));
    EXPECT_EQ(rowHeight(), plain);
    // Eight repeats of the title wrap in the title column's width, so the row grows without any
    // synopsis.
    ASSERT_TRUE(op.SetDocTitle(nullptr, project.get(), one, QString("A long title ").repeated(8)));
    EXPECT_GT(rowHeight(), plain) << "the title wraps in its column";
}

// An export name is "<title> - Multi-column Outline Export<ext>" in the given folder. Each "/" in
// the title becomes "_", so "../Secret/Plan" gives ".._Secret_Plan" and the file still lands in
// the folder itself. When a name is taken, " (2)" and then " (3)" go before the extension.
TEST_F(MultiColOutline, ExportNameIsNumberedAndMadeOfASafeTitle)
{
    // The folder's name contains a dot, and the title "Book v1.2" contains one too.
    const QString desktop = folder.file("Desk.top");
    QDir().mkpath(desktop);
    struct Case {
        QString title;
        QString expected;
    };
    const Case cases[] = {
        {"Book v1.2", "Book v1.2 - Multi-column Outline Export.docx"},
        {"../Secret/Plan", ".._Secret_Plan - Multi-column Outline Export.docx"},
    };
    for (const Case& c : cases) {
        const QString first = Outline::ExportFileName(desktop, c.title, ".docx");
        EXPECT_EQ(QFileInfo(first).fileName(), c.expected);
        EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(desktop).absoluteFilePath());
        // Opening the file for writing creates it empty, and it is closed when the temporary QFile
        // is destroyed. The next call then finds the first name taken.
        QFile(first).open(QIODevice::WriteOnly);
        const QString second = Outline::ExportFileName(desktop, c.title, ".docx");
        // Only ".docx" is replaced. "Book v1.2" holds a dot but not that text, so the number lands
        // just before the extension.
        EXPECT_EQ(QFileInfo(second).fileName(), QString(c.expected).replace(".docx", " (2).docx"));
        QFile(second).open(QIODevice::WriteOnly);
        EXPECT_TRUE(Outline::ExportFileName(desktop, c.title, ".docx").endsWith(" (3).docx"));
    }
}

TEST_F(MultiColOutline, PrintingPutsEveryRowOnPagesNotJustTheScreenful)
{
    // The 80 added scenes plus One and Two make 82 document rows.
    for (int i = 0; i < 80; ++i)
        AddStored(Drafts(), QString("Scene %1").arg(i));
    Show(Drafts());
    // The view is only 200 pixels high, so a print limited to what is on screen would fit far
    // fewer rows than 82.
    view->resize(600, 200);
    // With ScreenResolution, the printer's pixel sizes use the screen's resolution, so they can be
    // compared with row heights in screen pixels.
    QPrinter printer(QPrinter::ScreenResolution);
    const QString pdf = folder.file("outline.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const int pages = view->PrintTo(printer, true);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The rows are at least 22 pixels high each, at the screen's size or smaller.
    const int rowsHeight = 82 * Outline::PlainRowHeight;
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // Integer division rounds down. For example, 82 × 22 = 1804 pixels of rows over a 1000-pixel
    // page needs at least 1 page.
    EXPECT_GE(pages, rowsHeight / pageHeight) << "every row printed";
    EXPECT_GT(pages, 1);
}

}  // namespace

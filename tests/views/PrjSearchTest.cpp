// The project manager's search: the box filters the tree, hits show under their documents, and
// replacing changes exactly the hits the tree lists, in the stored file and in the index.
#include "PrjSearchWorld.h"

#include "common/KeptHooks.h"
#include "common/ModelTestFailures.h"
#include "platform/vcl/Colors.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

#include "host/ZuFlipPanel.h"
#include "views/ZuPopupMenu.h"

using namespace viewtest;

namespace {

class PrjSearch : public PrjSearchWorld {};

struct FilterCase {
    const char* query;
    const char* shown;
};

TEST_F(PrjSearch, EachKindOfQueryFiltersTheTreeAndListsTheHitsUnderTheirDocuments)
{
    const FilterCase cases[] = {
        {"chapter", "One:1,Two:1,Chapter plan:1"},
        {"\"chapter one\"", "One:1"},
        {"harbour OR storm", "Scene:2,Emoji:2,Tracked:1,Noted:1"},
        {"storm NOT over", "Tracked:1,Noted:1"},
        {"storm -over", "Tracked:1,Noted:1"},
        {"tag:red", "One"},
        {"title:two", "Two"},
        // A field prefix alone and an expression the index rejects show everything.
        {"tag:", "One,Two,Scene,Chapter plan,Keeper,Emoji,Tracked,Noted"},
        {"\"chapter", "One,Two,Scene,Chapter plan,Keeper,Emoji,Tracked,Noted"},
    };
    for (const FilterCase& c : cases) {
        Search(c.query);
        EXPECT_EQ(Shown(), c.shown) << c.query;
    }
    // The index rejected the last one: the box says so in red; one more character searches again.
    EXPECT_TRUE(form().SearchFailed());
    EXPECT_EQ(form().edtSearch->palette().color(QPalette::Text), vcl::ToQColor(0x0000FF));
    QTest::keyClicks(form().edtSearch, " one\"");
    vcl::DrainPostedMessages();
    EXPECT_FALSE(form().SearchFailed());
    EXPECT_EQ(Shown(), "One:1");
    // The hit row shows its snippet with the hit in bold.
    EXPECT_TRUE(HitRow("One", 0).data().toString().contains("<b>chapter one</b>"))
        << HitRow("One", 0).data().toString().toStdString();
}

TEST_F(PrjSearch, EscapeClearsTheSearchThenMovesToTheTreeAndTheHintComesBack)
{
    Search("harbour");
    EXPECT_EQ(Shown(), "Scene:2");
    EXPECT_TRUE(view()->btnReplaceOptions->isVisibleTo(view()));
    QTest::keyClick(form().edtSearch, Qt::Key_Escape);
    vcl::DrainPostedMessages();
    EXPECT_EQ(Shown(), "One,Two,Scene,Chapter plan,Keeper,Emoji,Tracked,Noted");
    EXPECT_FALSE(view()->btnReplaceOptions->isVisibleTo(view()));
    EXPECT_TRUE(form().edtSearch->hasFocus());
    QTest::keyClick(form().edtSearch, Qt::Key_Escape);
    vcl::DrainPostedMessages();
    EXPECT_TRUE(view()->treePrj->hasFocus());
    EXPECT_EQ(form().edtSearch->text(), "type to search");
    EXPECT_EQ(form().GetSearchText(), "");
    // Never compiled, the compiled output stays hidden when the search is cleared.
    EXPECT_FALSE(open()->GetExportFolder()->IsVisible());
}

// The balloon that tells of the search menu comes the first time the box is entered, and only then.
TEST_F(PrjSearch, SyntaxBalloonShowsOnceWhenTheBoxIsFirstEntered)
{
    const auto balloons = [] {
        QStringList texts;
        for (const vcl::UiCall& call : testutil::Ui().calls())
            if (call.kind == vcl::UiCall::ShowBalloon)
                texts << call.text;
        return texts;
    };
    testutil::Ui().reset();
    view()->treePrj->setFocus();
    QTest::mouseClick(form().edtSearch, Qt::LeftButton);
    EXPECT_EQ(balloons(), QStringList{"For quick search commands, click this magnifier icon\r\nor press <Alt + Down>"});
    EXPECT_TRUE(form().FtsHintShown());
    QTest::keyClicks(form().edtSearch, "h");  // typing takes it away
    EXPECT_FALSE(testutil::Ui().isBalloonShown(0));
    view()->treePrj->setFocus();
    QTest::mouseClick(form().edtSearch, Qt::LeftButton);
    EXPECT_EQ(balloons().size(), 1);
}

// Alt+Down, F1 (with any modifiers) and Enter in an empty box open the search menu at the box's
// left edge just below it, its "Quick Search Commands" heading drawn as the first entry.
TEST_F(PrjSearch, KeysOpenTheSearchMenuBelowTheBoxHeadingFirst)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Down, Qt::AltModifier},
                {Qt::Key_F1, {}},
                {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_Return, {}}};
    QLineEdit* box = form().edtSearch;
    QMenu* menu = form().pmSearchBox;
    for (const auto& k : keys) {
        const std::string name = QKeySequence(k.key | k.modifiers).toString().toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus()) << name;
        QTest::keyClick(box, k.key, k.modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 1000)) << name;
        EXPECT_EQ(menu->pos(), box->mapToGlobal(QPoint(0, box->height()))) << name;
        QAction* first = nullptr;
        for (QAction* item : menu->actions())
            if (!first && !menu->actionGeometry(item).isEmpty())
                first = item;
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first->text(), "Quick Search Commands") << name;
        menu->hide();
    }
    // Drawn: the heading's band in the separator colour, its title in dark text.
    QTest::keyClick(box, Qt::Key_F1);
    QAction* heading = menu->actions().first();
    const QRect r = menu->actionGeometry(heading);
    ASSERT_GT(r.height(), 8);
    const QImage image = menu->grab().toImage();
    EXPECT_EQ(image.pixelColor(r.right() - 2, r.top() + 1), QColor(221, 231, 238));
    bool title = false;
    for (int x = r.left(); x < r.right() && !title; ++x)
        title = image.pixelColor(x, r.center().y()).red() < 150;
    EXPECT_TRUE(title);
    // The NEAR/N example's hint keeps its line breaks: three lines under its caption.
    const auto height = [&](const char* item) {
        return menu->actionGeometry(menu->findChild<QAction*>(item)).height();
    };
    EXPECT_GE(height("miNearSearch"), height("miPrefixSearch") + 2 * QFontMetrics(menu->font()).lineSpacing());
    menu->hide();
    // A key the box does not take for the menu leaves it closed.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(PrjSearch, OtherViewsSetTheSearchThroughTheForm)
{
    IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm();
    ASSERT_NE(form, nullptr);
    form->SetSearchText("tag:red", true, false);
    vcl::DrainPostedMessages();
    EXPECT_EQ(Shown(), "One");
    EXPECT_EQ(form->GetSearchText(), "tag:red");
    // The menu's OR adds to a search, and replaces an empty box with an example.
    QAction* orItem = this->form().pmSearchBox->findChild<QAction*>("miOrSearch");
    ASSERT_NE(orItem, nullptr);
    orItem->trigger();
    EXPECT_EQ(this->form().edtSearch->text(), "tag:red OR ");
    form->SetSearchText("", true, false);
    orItem->trigger();
    EXPECT_EQ(this->form().edtSearch->text(), "Keyword1 OR Keyword2");
}

TEST_F(PrjSearch, ReplacingOneHitChangesExactlyItsCharactersAfterAnEmoji)
{
    Search("storm");
    ASSERT_EQ(Shown(), "Emoji:2,Tracked:1,Noted:1");
    Click(HitRow("Emoji", 1));
    EXPECT_EQ(open()->CurrentDoc, Find("Emoji"));
    AnswerReplace("calm");
    Replace(view()->actReplaceSelected);
    form().SaveProject();
    const Texts texts = StoredTexts("Emoji");
    EXPECT_EQ(texts.file, QStringLiteral("🙂🙂 storm over the calm"));
    EXPECT_TRUE(texts.index.startsWith(QStringLiteral("🙂🙂 storm over the calm"))) << texts.index.toStdString();
    EXPECT_EQ(ZuApp()->ProjectOperator() != nullptr, true);
    EXPECT_EQ(form().DocsDb()->GetOptionStr("LastReplaceStr"), "calm");
}

TEST_F(PrjSearch, ReplacingADocumentsBranchsAndProjectsHitsChangesExactlyThoseHits)
{
    // A document's: both hits, the second found where the first's longer replacement moved it.
    Search("harbour");
    Click(HitRow("Scene", 0));
    AnswerReplace("seaport");
    Replace(view()->actReplaceDoc);
    EXPECT_EQ(StoredTexts("Scene").file, "The seaport lights went out. The seaport slept.");

    // A branch's: the Notes folder's documents, after a tracked deletion and in a footnote, and not
    // the Drafts.
    Search("storm");
    Click(model()->IndexOfDoc(Find("Emoji")).parent());
    Find("Emoji")->MetaData = R"({"TrackRevisions":true})";
    AnswerReplace("gale");
    Replace(view()->actReplaceBranch);
    // A document that tracks its changes gets the replacements as tracked changes.
    const Texts emoji = StoredTexts("Emoji");
    EXPECT_EQ(emoji.file.simplified(), QStringLiteral("🙂🙂 gale over the gale"));  // deletions blanked out
    EXPECT_EQ(emoji.revisions, 4);
    EXPECT_TRUE(emoji.main.contains("storm")) << emoji.main.toStdString();
    // The word the tracked change deleted was never a hit and stays as it was, still deleted.
    const Texts tracked = StoredTexts("Tracked");
    EXPECT_EQ(tracked.main, "gone storm gale after");
    EXPECT_EQ(tracked.revisions, 1);
    EXPECT_EQ(tracked.index.trimmed(), "gale after");
    EXPECT_TRUE(StoredTexts("Noted").file.contains("a gale in a note")) << StoredTexts("Noted").file.toStdString();

    // The project's, after a title match: the title is not text and stays. A hidden document is
    // left as it is.
    Search("chapter");
    Find("Two")->Visible = false;
    AnswerReplace("part");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(StoredTexts("One").file, "Opening line of part one.");
    EXPECT_EQ(StoredTexts("Two").file, "Second chapter.");
    EXPECT_EQ(StoredTexts("Chapter plan").file, "Notes on the part order.");
    EXPECT_EQ(Find("Chapter plan")->Title, "Chapter plan");
    Find("Two")->Visible = true;
    Search("chapter");
    EXPECT_EQ(Shown(), "Two:1,Chapter plan");  // Chapter plan by its title only: no text hit is left
}

// The warnings of the last replace, as the writer read them.
static QStringList Warnings()
{
    QStringList out;
    for (const vcl::UiCall& call : testutil::Ui().calls())
        if (call.kind == vcl::UiCall::Alert)
            out << call.text;
    return out;
}

// A hit the writer deleted as a tracked change after the search is left as it is, and the writer is
// told how many of how many were not replaced and why; the document's other hits are replaced.
TEST_F(PrjSearch, AHitDeletedSinceTheSearchIsNotRewrittenAndTheWriterIsTold)
{
    Search("harbour");
    Click(HitRow("Scene", 0));
    word::DocumentPtr working = app.activeDocument();
    ASSERT_TRUE(working->content().text().startsWith("The harbour"));
    working->setTrackRevisions(true);
    working->range(4, 11).remove();
    working->setTrackRevisions(false);
    testutil::Ui().reset();
    AnswerReplace("seaport");
    Replace(view()->actReplaceDoc);
    const Texts scene = StoredTexts("Scene");
    EXPECT_EQ(scene.main, "The harbour lights went out. The seaport slept.");
    EXPECT_EQ(scene.revisions, 1);
    EXPECT_EQ(Warnings(), QStringList{"1 of 2 matches were not replaced: 1 in text deleted as a tracked change."});
}

// Hits still in the text are replaced after the writer typed before them or changed others since the
// search: each is found again around its place. A hit whose text is gone is counted and named.
TEST_F(PrjSearch, HitsAreFoundAgainAfterEditsAndWhatIsGoneIsCounted)
{
    Search("harbour");
    Click(HitRow("Scene", 0));
    app.activeDocument()->range(0, 0).setText("At dusk. ");  // typed at the start
    ASSERT_TRUE(app.activeDocument()->content().text().startsWith("At dusk. The harbour"));
    testutil::Ui().reset();
    AnswerReplace("seaport");
    Replace(view()->actReplaceDoc);
    EXPECT_EQ(StoredTexts("Scene").file, "At dusk. The seaport lights went out. The seaport slept.");
    EXPECT_EQ(Warnings(), QStringList());

    Search("seaport");
    ASSERT_EQ(Shown(), "Scene:2");
    Click(HitRow("Scene", 1));
    word::DocumentPtr working = app.activeDocument();
    const int second = int(working->content().text().lastIndexOf("seaport"));
    working->range(second, second + 7).setText("haven");
    testutil::Ui().reset();
    AnswerReplace("port");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(StoredTexts("Scene").file, "At dusk. The port lights went out. The haven slept.");
    EXPECT_EQ(Warnings(), QStringList{"1 of 2 matches were not replaced: 1 no longer in the document's text."});
}

// The search reads what the editor holds, typed a moment ago and not yet saved: a hit typed into the
// open chapter is listed with the others and replaced with them, also where no other document has one.
TEST_F(PrjSearch, AHitTypedAndNotYetSavedIsListedAndReplaced)
{
    Search("harbour");
    Click(HitRow("Scene", 0));
    word::DocumentPtr working = app.activeDocument();
    working->content().insertAfter(" The harbour woke.");
    Search("harbour");
    EXPECT_EQ(Shown(), "Scene:3");
    Search("woke");
    EXPECT_EQ(Shown(), "Scene:1");
    Search("harbour");
    testutil::Ui().reset();
    AnswerReplace("seaport");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(StoredTexts("Scene").file, "The seaport lights went out. The seaport slept. The seaport woke.");
    EXPECT_EQ(Warnings(), QStringList());
}

// A search of several words, or of a prefix, names no one text to replace: the dialog shows none, and
// every hit the tree lists is replaced.
TEST_F(PrjSearch, SeveralWordsOrAPrefixReplaceEveryHit)
{
    Search("harbour lights");
    ASSERT_EQ(Shown(), "Scene:3");
    QString shownFindWhat = "unset";
    testutil::Ui().answerForm([&](QDialog& dialog) {
        shownFindWhat = dialog.findChild<QLineEdit*>("edtFindWhat")->text();
        dialog.findChild<QLineEdit*>("edtReplaceWith")->setText("port");
        dialog.findChild<QPushButton*>("btnReplace")->click();
        return dialog.result();
    });
    Replace(view()->actReplaceAll);
    EXPECT_EQ(shownFindWhat, "");
    EXPECT_EQ(StoredTexts("Scene").file, "The port port went out. The port slept.");

    Search("po*");
    ASSERT_EQ(Shown(), "Scene:3");
    testutil::Ui().reset();
    AnswerReplace("bay");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(StoredTexts("Scene").file, "The bay bay went out. The bay slept.");
    EXPECT_EQ(Warnings(), QStringList());
    EXPECT_EQ(form().DocsDb()->GetOptionStr("LastReplaceStr"), "bay");
}

// The search ignores case, so a replacement takes the case of what it replaces; the hit rows are
// those of the text as it now stands.
TEST_F(PrjSearch, AReplacementKeepsTheCaseOfTheTextAndTheHitRowsFollow)
{
    Search("lighthouse");
    ASSERT_EQ(Shown(), "Keeper:3");
    AnswerReplace("beacon");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(StoredTexts("Keeper").file, "Book 4: Beacon Keeper. The BEACON stood; a beacon shone.");
    EXPECT_EQ(Shown(), "");
    Search("beacon");
    EXPECT_EQ(Shown(), "Keeper:3");
}

TEST_F(PrjSearch, CancellingTheDialogChangesNothingAndKeepsTheLastReplacement)
{
    form().DocsDb()->SetOptionStr("LastReplaceStr", "before");
    Search("harbour");
    QString offered;
    testutil::Ui().answerForm([&](QDialog& dialog) {
        offered = dialog.findChild<QLineEdit*>("edtReplaceWith")->text();
        dialog.findChild<QPushButton*>("bntCancel")->click();
        return dialog.result();
    });
    Replace(view()->actReplaceAll);
    EXPECT_EQ(offered, "before");
    EXPECT_EQ(form().DocsDb()->GetOptionStr("LastReplaceStr"), "before");
    EXPECT_EQ(StoredTexts("Scene").file, "The harbour lights went out. The harbour slept.");
}

// A hit is shown in the active document tab when that shows the editor. A document tab showing its
// folder's outline, and any tab that is no document tab, is left as it is: the hit's document gets
// its own document tab, one already open is brought up.
TEST_F(PrjSearch, AHitUsesOrOpensADocumentTabAndLeavesOutlinesAsTheyAre)
{
    const auto laidOut = [&] {
        QStringList out;
        for (int i = 0; i < tabs().TabCount(); ++i) {
            const auto* tab = qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(i));
            QString shown = !tab ? "other" : tab->InnerView()->IsOfType(ttWordEditor) ? "editor" : "outline";
            out << (tab ? tab->Doc()->Title + ":" : QString()) + shown + (i == tabs().ActiveIndex() ? "*" : "");
        }
        return out.join(", ");
    };
    ASSERT_EQ(laidOut(), "Drafts Folder:outline*");
    Search("harbour");
    AnswerReplace("port");
    Replace(view()->actReplaceAll);
    // The last document replaced is left in the editor, its last replacement selected.
    EXPECT_EQ(laidOut(), "Drafts Folder:outline, Scene:editor*");
    EXPECT_EQ(StoredTexts("Scene").file, "The port lights went out. The port slept.");
    EXPECT_EQ(WordText().trimmed(), "The port lights went out. The port slept.");
    const word::Selection selected = app.activeDocument()->activeWindow()->selection();
    EXPECT_EQ(selected.text(), "port");
    EXPECT_EQ(selected.start(), WordText().lastIndexOf("port"));

    QTabBar* bar = tabs().PageCtrl();
    tabs().show();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_EQ(tabs().ActiveIndex(), 0);
    Search("storm");
    Click(HitRow("Emoji", 0));
    EXPECT_EQ(laidOut(), "Drafts Folder:outline, Scene:editor, Emoji:editor*");
    Click(HitRow("Tracked", 0));  // the active tab shows the editor: it serves
    EXPECT_EQ(laidOut(), "Drafts Folder:outline, Scene:editor, Tracked:editor*");

    tabs().OpenMultiColTab(open()->GetDraftsFolder());
    Click(HitRow("Emoji", 1));
    EXPECT_EQ(laidOut(), "Drafts Folder:outline, Scene:editor, Tracked:editor, other, Emoji:editor*");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    ASSERT_EQ(tabs().ActiveIndex(), 3);
    Click(HitRow("Tracked", 0));
    EXPECT_EQ(laidOut(), "Drafts Folder:outline, Scene:editor, Tracked:editor*, other, Emoji:editor");
}

// Replaced by nothing, the last hit leaves the caret where it was, in the document left in the editor.
TEST_F(PrjSearch, ReplacingWithNothingLeavesTheCaretWhereTheLastHitWas)
{
    Search("harbour");
    AnswerReplace("");
    Replace(view()->actReplaceAll);
    EXPECT_EQ(open()->CurrentDoc, Find("Scene"));
    EXPECT_EQ(WordText().trimmed(), "The  lights went out. The  slept.");
    const word::Selection caret = app.activeDocument()->activeWindow()->selection();
    EXPECT_EQ(caret.start(), QString("The  lights went out. The ").size());
    EXPECT_EQ(caret.end(), caret.start());
}

// The dialog's link saves a revision of the whole project first, named after the replacement; the
// dialog stays for the replacement to go on.
TEST_F(PrjSearch, ReplaceDialogsLinkSavesARevisionBeforeReplacing)
{
    testutil::KeptHooks keptHooks;
    form().DocsDb()->SetOptionStr("bak.target", folder.file("Novel.zip"));
    QString remarks;
    ZuApp()->Hooks.EditBackupRemarks.Register([&](QString&, QString& given) {
        remarks = given;
        return true;
    });
    Search("harbour");
    bool stayed = false;
    testutil::Ui().answerForm([&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("edtReplaceWith")->setText("port");
        QLabel* link = dialog.findChild<QLabel*>("lnkSavePrjRev");
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        stayed = dialog.result() == 0;
        dialog.findChild<QPushButton*>("btnReplace")->click();
        return dialog.result();
    });
    Replace(view()->actReplaceAll);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(remarks, "Entire project backup before replacing \"harbour\" with \"port\".");
    EXPECT_TRUE(QFileInfo(folder.file("Novel.zip")).isFile());
    EXPECT_EQ(StoredTexts("Scene").file, "The port lights went out. The port slept.");
}

TEST_F(PrjSearch, HitRowsChangeOnlyWithTheModelsSignals)
{
    const testutil::ModelTestFailures failures;  // any complaint of Qt's model tester fails the test
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    Search("harbour OR storm");
    // Hits that grow after the rows were read change nothing until the tree is rebuilt.
    TZuDoc* scene = Find("Scene");
    const int rows = model()->rowCount(DocRow("Scene"));
    scene->SearchResults.append(scene->SearchResults.first());
    EXPECT_EQ(model()->rowCount(DocRow("Scene")), rows);
    EXPECT_TRUE(model()->index(rows - 1, 0, DocRow("Scene")).isValid());
    Search("");
    Search("storm");
    Click(DocRow("Emoji"));
    testutil::Ui().answer(vcl::mrOk);
    view()->UpdateActions();
    view()->actTrashDoc->trigger();
    vcl::DrainPostedMessages();
    Search("");
    Click(model()->IndexOfDoc(open()->Root->FindChildByType(dtTrash, false)));
    EXPECT_EQ(view()->GetFocusedDoc(), open()->Root->GetTrash());
    testutil::Ui().answer(vcl::mrYes);
    view()->UpdateActions();
    view()->actEmptyTrash->trigger();
    vcl::DrainPostedMessages();
    EXPECT_EQ(open()->Root->GetTrash()->FirstChild, nullptr);
    auto* arrived = new TZuDoc(open()->Root);
    arrived->Title = "Arrived";
    ZuApp()->ProjectOperator()->AddDocToInbox(open(), arrived);
    vcl::DrainPostedMessages();
    model()->Clear();
}

TEST_F(PrjSearch, NotesKeepTheirLineBreaksAcrossCloseAndReopen)
{
    form().pnlPrjNotes->SetExpanded(true);
    QPlainTextEdit* notes = form().edtPrjNotes;
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QTest::keyClicks(notes, "first");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "second");
    ASSERT_TRUE(form().CloseProject());
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->ProjectNotes, "first\r\nsecond");
    EXPECT_EQ(form().edtPrjNotes->toPlainText(), "first\nsecond");
    form().pnlPrjNotes->SetExpanded(false);
    EXPECT_TRUE(form().lblPrjNotesCount->isVisibleTo(&form()));
    EXPECT_EQ(form().lblPrjNotesCount->text(), "(13)");
}

}  // namespace

// The tab strip: which tabs may close and which one is active afterwards, captions, saving and
// restoring with the project, and the document hint.
#include "PrjWindowWorld.h"

#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"

#include <QFontMetrics>
#include <QHash>
#include <QKeySequence>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace viewtest;

namespace {

// The fixture builds tab strips from layout strings. Layout() reads the strip back in the same
// letters, so tests can compare a whole strip in one string.
class TabStrip : public PrjWindowWorld {
protected:
    // The strip laid out as Layout says ('D' a document tab, 'P' another tab) with tab Active active.
    // The project opens with one document tab; the others are added after it.
    void Build(const QString& layout, int active)
    {
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
        // Trace for "PDD": first is 1. Index 0 adds a probe tab and index 2 adds a document tab
        // for Two (2 % 2 is 0), giving D P D after the opening tab. Moving tab 0 to index 1 then
        // yields P D D.
        const int first = int(layout.indexOf('D'));
        for (int i = 0; i < layout.size(); ++i) {
            if (i == first)
                continue;
            if (layout[i] == 'D')
                tabs().OpenTab(TabWindowClass::DocContent, open(), -1, false, Find(i % 2 ? "One" : "Two"), 0);
            else
                tabs().OpenTab(ProbeTab::Name, open(), -1, false, nullptr, 0);
        }
        // The opening document tab goes where the layout wants its first document tab.
        tabs().PageCtrl()->moveTab(0, first);
        // The active tab is set only after the move, so the index refers to the final order.
        tabs().PageCtrl()->setCurrentIndex(active);
        vcl::DrainPostedMessages();
    }
    QString Layout()
    {
        QString layout;
        // A tab counts as 'D' only when its window casts to the document-content form.
        for (int i = 0; i < tabs().TabCount(); ++i)
            layout += qobject_cast<TfrmTabWindowDocContent*>(tabs().TabWindow(i)) ? 'D' : 'P';
        return layout;
    }
};

// A closing case gives the layout and active tab before, the tab to close, whether closing
// succeeds, and the layout and active index after.
struct CloseCase {
    const char* layout;
    int active;
    int close;
    bool closed;
    const char* after;
    int activeAfter;
};

class ClosingTabs : public TabStrip, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTabs, KeepAtLeastOneDocumentTabAndActivateANeighbour)
{
    const CloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(c.layout, c.active));
    ASSERT_EQ(Layout(), c.layout);
    // A QPointer shows later whether the window was deleted. The observer cast happens now, while
    // the window still exists.
    QPointer<TfrmTabWindowBase> window = tabs().TabWindow(c.close);
    auto* observer = dynamic_cast<IZuProjectObserver*>(window.data());
    EXPECT_EQ(tabs().CanCloseTab(c.close), c.closed);
    EXPECT_EQ(tabs().CloseTab(c.close), c.closed);
    EXPECT_EQ(Layout(), c.after);
    EXPECT_EQ(tabs().ActiveIndex(), c.activeAfter);
    if (c.closed) {
        // Out of the strip and the project at once, freed once the current event is over.
        EXPECT_FALSE(observer && open()->Observers.contains(observer));
        EXPECT_FALSE(window.isNull());
        vcl::DrainPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

// The cases cover three outcomes. The only document tab never closes ("D", "DP" and "PDP" closing
// a D). Closing the active last tab of "DPD" activates its left neighbour at 1. Closing the active
// probe in "DPD" leaves "DD" with index 0 active.
INSTANTIATE_TEST_SUITE_P(Cases, ClosingTabs,
                         ::testing::Values(CloseCase{"D", 0, 0, false, "D", 0}, CloseCase{"DP", 0, 0, false, "DP", 0},
                                           CloseCase{"DP", 0, 1, true, "D", 0}, CloseCase{"PDP", 1, 1, false, "PDP", 1},
                                           CloseCase{"DPD", 0, 0, true, "PD", 0}, CloseCase{"DPD", 2, 2, true, "DP", 1},
                                           CloseCase{"DPD", 1, 1, true, "DD", 0}),
                         [](const auto& info) {
                             // Names such as "DPD_Active2_Close2" hold only letters, digits and
                             // underscores, as gtest requires of parameter names.
                             return QStringLiteral("%1_Active%2_Close%3")
                                 .arg(info.param.layout)
                                 .arg(info.param.active)
                                 .arg(info.param.close)
                                 .toStdString();
                         });

TEST_F(TabStrip, CloseButtonAndDoubleClickCloseOnlyWhatMayClose)
{
    ASSERT_NO_FATAL_FAILURE(Build("DP", 0));
    // Both signals aim at tab 0, the only document tab, so neither may close it, even after posted
    // messages are drained.
    emit tabs().PageCtrl()->tabCloseRequested(0);
    emit tabs().PageCtrl()->tabBarDoubleClicked(0);
    vcl::DrainPostedMessages();
    EXPECT_EQ(Layout(), "DP");
    tabs().PageCtrl()->setCurrentIndex(1);
    emit tabs().PageCtrl()->tabCloseRequested(1);
    EXPECT_EQ(Layout(), "DP");  // the button only asks; the tab goes after the click
    vcl::DrainPostedMessages();
    EXPECT_EQ(Layout(), "D");
}

// FitCaption leaves a short title alone. A long title is cut to a prefix followed by "...", whose
// width stays within MaxCaptionWidth.
TEST_F(TabStrip, LongCaptionsEndInDotsWithinTheirWidth)
{
    ASSERT_NO_FATAL_FAILURE(Build("D", 0));
    const QFontMetrics metrics(tabs().PageCtrl()->font());
    const QString shortTitle = "Chapter 1";
    const QString longTitle = QString("The long and winding chapter ").repeated(4);
    EXPECT_EQ(tabs().FitCaption(shortTitle), shortTitle);
    const QString cut = tabs().FitCaption(longTitle);
    EXPECT_TRUE(cut.endsWith("...")) << cut.toStdString();
    EXPECT_TRUE(longTitle.startsWith(cut.chopped(3)));
    EXPECT_LE(metrics.horizontalAdvance(cut), TfrmTabs::MaxCaptionWidth);
    // Adding one wide character to the cut overflows the room left beside the dots, which shows
    // the cut kept about as much of the title as fits.
    EXPECT_GT(metrics.horizontalAdvance(cut + "W"), TfrmTabs::MaxCaptionWidth - metrics.horizontalAdvance("..."));
}

struct RestoreCase {
    const char* layout;
    int active;
    int restoredCount;
    int restoredActive;
};

class RestoringTabs : public TabStrip, public ::testing::WithParamInterface<RestoreCase> {};

// After closing and reopening, only document tabs come back. The saved active index still counts
// the closed probe tabs.
TEST_P(RestoringTabs, OnlyDocumentTabsComeBackAndTheActiveIndexCountsAllTabs)
{
    const RestoreCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(c.layout, c.active));
    ASSERT_TRUE(form().CloseProject());
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(Layout(), QString(c.restoredCount, 'D'));
    EXPECT_EQ(tabs().ActiveIndex(), c.restoredActive);
}

// Worked cases: "DPD" with the probe active saves index 1, which is valid among the two restored
// tabs, so 1 is active. "DPD" or "PDD" with index 2 active saves an index past the two restored
// tabs, and the first tab becomes active.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoringTabs,
    ::testing::Values(RestoreCase{"DPD", 1, 2, 1}, RestoreCase{"DPD", 2, 2, 0}, RestoreCase{"PDD", 2, 2, 0},
                      RestoreCase{"DD", 1, 2, 1}),
    [](const auto& info) {
        return QStringLiteral("%1_Active%2").arg(info.param.layout).arg(info.param.active).toStdString();
    });

TEST_F(TabStrip, TabsThatDoNotFitKeepTheActiveOneAndBothButtonsInView)
{
    ASSERT_NO_FATAL_FAILURE(Build("D", 0));
    tabs().resize(600, 28);
    tabs().show();
    // Eleven document tabs cannot fit in 600 pixels, so the strip must scroll and show the tab
    // list button.
    for (int i = 0; i < 10; ++i)
        tabs().OpenTab(TabWindowClass::DocContent, open(), -1, true, Find(i % 2 ? "One" : "Two"), 0);
    vcl::DrainPostedMessages();
    QTabBar* bar = tabs().PageCtrl();
    const QRect active = bar->tabRect(bar->currentIndex());
    auto* list = tabs().findChild<QToolButton*>("btnTabList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(tabs().AddTabButton()->isVisible());
    const QRect add = tabs().AddTabButton()->geometry();
    // The active tab lies fully inside the bar, and the add button overlaps neither the list
    // button nor the bar while staying inside the strip.
    EXPECT_TRUE(active.left() >= 0 && active.right() < bar->width()) << active.left() << ".." << active.right();
    EXPECT_FALSE(add.intersects(list->geometry()));
    EXPECT_FALSE(add.intersects(bar->geometry()));
    EXPECT_TRUE(tabs().rect().contains(add) && tabs().rect().contains(list->geometry()));
}

TEST_F(TabStrip, TabsWhoseCaptionGrowsAreShownWholeBeforeTheAddTabButton)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 1));
    tabs().resize(600, 28);
    tabs().show();
    // Clicking Two and then Drafts Folder in the tree turns tab 1's caption into the longer folder
    // name, the outline's root.
    ClickInTree(Find("Two"));
    ClickInTree(Find("Drafts Folder"));
    ASSERT_EQ(tabs().TabCaption(1), "Drafts Folder");
    QTabBar* bar = tabs().PageCtrl();
    // There is room for both tabs: neither is cut or scrolled away.
    EXPECT_EQ(bar->tabRect(0).left(), 0);
    EXPECT_LE(bar->tabRect(1).right(), bar->width() - 1);
    // The add button starts right of the grown tab, so the tab is not hidden under it.
    EXPECT_GT(tabs().AddTabButton()->x(), bar->x() + bar->tabRect(1).right());
}

TEST_F(TabStrip, CompiledOutputTabIsMarkedAndNotRestored)
{
    ASSERT_NO_FATAL_FAILURE(Build("D", 0));
    // The export folder's tab gets its own image index. After tab 0 closes, that tab is the only
    // one open when the project closes.
    TZuDoc* output = open()->GetExportFolder();
    ASSERT_EQ(output->DocType, dtPrjExport);
    tabs().OpenTab(TabWindowClass::DocContent, open(), -1, true, output, 0);
    EXPECT_EQ(tabs().TabWindow(1)->GetImageIndex(), 58);
    ASSERT_TRUE(tabs().CloseTab(0));
    ASSERT_TRUE(form().CloseProject());

    // Only one tab comes back, on the current document, because the export tab is not stored with
    // the project.
    OpenInNewWindow();
    ASSERT_EQ(tabs().TabCount(), 1);
    EXPECT_EQ(tabs().DocOfTab(0), open()->CurrentDoc);
    EXPECT_NE(tabs().DocOfTab(0)->DocType, dtPrjExport);
}

TEST_F(TabStrip, SavedDocumentThatIsGoneRestoresOnTheCurrentDocument)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 1));
    ASSERT_TRUE(form().CloseProject());
    // Every saved tab's DocId is replaced in turn with an unknown number, with text that is not a
    // number, and with a negative value. Each restore must still give two tabs, the first on the
    // project's current document.
    for (const QString& saved : {QString("999"), QString("chapter"), QString("-1")}) {
        {
            TDocsDb editor;
            ASSERT_TRUE(editor.Open(file, false));
            for (const TZuTabInfo& tab : editor.LoadTabs(-1))
                editor.SetTabSetting(tab.TabId, "DocId", saved);
            // The file is closed before the project reopens it, so the window reads the rewritten
            // settings.
            editor.Close();
        }
        OpenInNewWindow();
        ASSERT_EQ(tabs().TabCount(), 2) << saved.toStdString();
        EXPECT_EQ(tabs().DocOfTab(0), open()->CurrentDoc) << saved.toStdString();
        ASSERT_TRUE(form().CloseProject());
    }
}

TEST_F(TabStrip, DocumentHintShowsOnceAfterThreeTicksOnTheTab)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 0));
    tabs().resize(600, 28);
    tabs().show();
    QTabBar* bar = tabs().PageCtrl();
    const QPoint onDoc = bar->tabRect(1).center();
    // Counts the ShowBalloon calls recorded since the last reset.
    const auto balloons = [] {
        int n = 0;
        for (const vcl::UiCall& call : testutil::Ui().calls())
            n += call.kind == vcl::UiCall::ShowBalloon;
        return n;
    };
    testutil::Ui().reset();
    // Hovering a document tab stores that document's hint as pending. The balloon only shows on
    // the third timer tick.
    QTest::mouseMove(bar, onDoc);
    const QString hint = ZuApp()->ProjectOperator()->GetDocHint(open(), tabs().DocOfTab(1));
    EXPECT_EQ(tabs().PendingHint(), hint);
    tabs().TimerTick();
    tabs().TimerTick();
    EXPECT_EQ(balloons(), 0);
    tabs().TimerTick();
    ASSERT_EQ(balloons(), 1);
    EXPECT_EQ(testutil::Ui().lastCall().caption, tabs().DocOfTab(1)->Title);
    EXPECT_EQ(testutil::Ui().lastCall().text, hint);

    // A small move within the same tab does not show the hint again, however many ticks pass.
    QTest::mouseMove(bar, onDoc + QPoint(2, 0));
    for (int i = 0; i < 3; ++i)
        tabs().TimerTick();
    EXPECT_EQ(balloons(), 1);

    // Leaving the bar clears the shown hint, so returning to the tab shows the balloon a second
    // time after three ticks.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_TRUE(tabs().ShownHint().isEmpty());
    QTest::mouseMove(bar, onDoc);
    for (int i = 0; i < 3; ++i)
        tabs().TimerTick();
    EXPECT_EQ(balloons(), 2);
}

TEST_F(TabStrip, ATabDraggedOntoAnotherTakesItsPlaceAndIsSavedThere)
{
    ASSERT_NO_FATAL_FAILURE(Build("DPD", 0));
    tabs().resize(600, 28);
    tabs().show();
    QTabBar* bar = tabs().PageCtrl();
    const QString dragged = tabs().TabCaption(2);
    // The press lands on tab 2, the second document tab.
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    // Step by step, as a hand moves, past the drag distance and onto the first tab.
    const QPoint from = bar->tabRect(2).center(), to = bar->tabRect(0).center();
    // The pointer moves in ten steps from one tab centre to the other, so it passes the drag
    // distance gradually. Step 5, for example, is the midpoint.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(bar, from + (to - from) * step / 10);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    vcl::DrainPostedMessages();

    // The dragged tab takes index 0, stays active and pushes the probe to the end.
    EXPECT_EQ(Layout(), "DDP");
    EXPECT_EQ(tabs().TabCaption(0), dragged);
    EXPECT_EQ(tabs().ActiveIndex(), 0);
    TZuTabInfoArray saved;
    // Only the two document tabs are persisted, and the moved one is stored first with TabIdx 0.
    tabs().GetPersistentTabs(saved);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.first().Window, tabs().TabWindow(0));
    EXPECT_EQ(saved.first().TabIdx, 0);
}

}  // namespace

// --- the active tab's caption and saving a refused tab list ------------------------------------------

namespace {

// A paint device that keeps, for every text drawn on it, the font it was drawn in.
class TextFontEngine : public QPaintEngine {
public:
    // Fonts are keyed by the drawn text, so a text drawn twice keeps the font of its last drawing.
    // All other drawing is discarded.
    QHash<QString, QFont> fonts;
    TextFontEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // begin returns true so that QPainter accepts the device and paints on it.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { fonts[item.text()] = item.font(); }
    Type type() const override { return QPaintEngine::User; }
};

class TextFontDevice : public QPaintDevice {
public:
    explicit TextFontDevice(QSize size) : size_(size) {}
    QHash<QString, QFont> Fonts() const { return engine_.fonts; }
    // engine_ is mutable because paintEngine() is const yet must hand out a non-const engine.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // A fixed 96 dpi and a device pixel ratio of 1 make text rendered here use the same metrics on
    // every screen.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    QSize size_;
    mutable TextFontEngine engine_;
};

// Renders the tab bar into the recording device and returns each caption's text with the font it
// was painted in.
QHash<QString, QFont> CaptionFonts(QTabBar* bar)
{
    TextFontDevice device(bar->size());
    bar->render(&device);
    return device.Fonts();
}

}  // namespace

TEST_F(TabStrip, OnlyTheActiveTabsCaptionIsBoldAndItFitsItsTab)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 0));
    tabs().resize(600, 28);
    tabs().show();
    QTabBar* bar = tabs().PageCtrl();
    // The check runs once for each active tab, so bold must move with the selection.
    for (int active : {0, 1}) {
        bar->setCurrentIndex(active);
        vcl::DrainPostedMessages();
        const QHash<QString, QFont> fonts = CaptionFonts(bar);
        for (int i = 0; i < 2; ++i) {
            const QString caption = tabs().TabCaption(i);
            ASSERT_TRUE(fonts.contains(caption)) << caption.toStdString();
            EXPECT_EQ(fonts[caption].bold(), i == active) << caption.toStdString();
        }
        const QString caption = tabs().TabCaption(active);
        // The active tab must be wide enough for its caption measured in the bold font it was
        // painted with.
        EXPECT_GE(bar->tabRect(active).width(), QFontMetrics(fonts[caption]).horizontalAdvance(caption));
    }
}

namespace {

// A project file that refuses to store the tab list.
class TabsRefusingDb : public TDocsDb {
public:
    // Every attempt to store the tab list fails, while the other file operations inherited from
    // TDocsDb stay as they are.
    bool SaveTabs(TZuTabInfoArray&) override { return false; }
};

}  // namespace

TEST_F(TabStrip, ARefusedTabListIsReportedAndNoTabSettingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 0));
    // The refusing file works on a copy, so the project's own file is left as it was.
    const QString copy = folder.file("Copy.zuprj");
    ASSERT_TRUE(QFile::copy(file, copy));
    TabsRefusingDb refusing;
    ASSERT_TRUE(refusing.Open(copy, false));
    IDocsDb* stored = open()->Db;
    open()->Db = &refusing;
    testutil::Ui().reset();
    tabs().SaveTabs();
    // The real Db is put back before any assertion, so a failing ASSERT cannot leave the project
    // pointing at a stack object.
    open()->Db = stored;
    ASSERT_FALSE(testutil::Ui().calls().empty());
    EXPECT_EQ(testutil::Ui().lastCall().text, GetLangStr("sErrSavingTabs"));
    // Tab settings are read back from the refusing file itself: none was written after the
    // refusal.
    EXPECT_TRUE(refusing.GetTabSetting(-1, "DocId").isEmpty());
    refusing.Close();
}

// A file that may not be written (write-protected, or found damaged) is not asked to take the tabs:
// closing it reports nothing about them, and it keeps the tabs it had.
TEST_F(TabStrip, AFileThatMayNotBeWrittenKeepsItsTabsWithoutAnError)
{
    ASSERT_NO_FATAL_FAILURE(Build("DD", 0));
    const QString copy = folder.file("Copy.zuprj");
    ASSERT_TRUE(QFile::copy(file, copy));
    // With only the owner's read permission, the copy opens read-only. IsReadOnly confirms this
    // before the test relies on it.
    ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner));
    // Reads the whole copy, or gives an empty array if it cannot be opened, so its bytes before
    // and after saving can be compared.
    const auto bytes = [&copy] {
        QFile f(copy);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    TDocsDb readOnly;
    ASSERT_TRUE(readOnly.Open(copy, false));
    ASSERT_TRUE(readOnly.IsReadOnly());
    const QByteArray before = bytes();
    IDocsDb* stored = open()->Db;
    open()->Db = &readOnly;
    testutil::Ui().reset();
    tabs().SaveTabs();
    open()->Db = stored;
    // No UI call is recorded, so no error is reported, and the file's bytes stay the same.
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_EQ(bytes(), before);
    readOnly.Close();
}

namespace {

TEST_F(TabStrip, ACaptionShowsItsAmpersandAndMakesNoShortcutOfIt)
{
    ASSERT_NO_FATAL_FAILURE(Build("DP", 1));
    TZuDoc* one = Find("One");
    ZuApp()->ProjectOperator()->SetDocTitle(nullptr, open(), one, "Panes, Tabs & Keys");
    vcl::DrainPostedMessages();
    // A second document tab on One is opened after its title holds an ampersand.
    tabs().OpenTab(TabWindowClass::DocContent, open(), -1, false, one, 0);
    vcl::DrainPostedMessages();
    int index = -1;
    for (int i = 0; i < tabs().TabCount(); ++i)
        if (tabs().TabCaption(i) == "Panes, Tabs & Keys")
            index = i;
    ASSERT_GE(index, 0) << "the caption as the writer typed it";
    // Another tab is made active so that Alt+K, if it were a shortcut, would visibly change the
    // active tab.
    const int other = index == 0 ? 1 : 0;
    tabs().PageCtrl()->setCurrentIndex(other);
    vcl::DrainPostedMessages();
    // QKeySequence::mnemonic finds no shortcut in the stored tab text, so the ampersand is not
    // read as a shortcut marker.
    EXPECT_TRUE(QKeySequence::mnemonic(tabs().PageCtrl()->tabText(index)).isEmpty()) << "no underlined K";
    // Alt+K, which a shortcut letter would answer, leaves the active tab.
    QWidget* window = tabs().window();
    window->show();
    window->activateWindow();
    // Key events go to the focus widget only once the window is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    tabs().PageCtrl()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(tabs().PageCtrl()->currentIndex(), other);
}

}  // namespace

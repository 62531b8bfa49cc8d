/*
 * Tests the contract of TfrmTabWindowBase::Create. A null parent throws before any window exists,
 * and Init runs while the window is already parented but still hidden. A failing Init leaves
 * nothing behind, and the window keeps the size of its parent. Two other checks cover the base
 * class's default answers, and whether caption and image updates reach a tab strip only when that
 * strip holds the window. ProbeTabWindow's alive counter and failInit flag are static and shared
 * by every test, so the fixture clears the flag before and after each one.
 */
#include "host/TabWindowBaseForm.h"

#include "ProbeTabWindow.h"
#include "common/CaseNames.h"
#include "common/WordHostDouble.h"
#include "model/ZuDocU.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using testutil::ProbeTabWindow;

namespace {

class TabWindowBase : public ::testing::Test {
protected:
    // The widget every window is created over; a window's geometry must match its rect.
    QWidget cover;
    TZuDoc root{nullptr};
    TZuDoc doc{&root};

    void SetUp() override
    {
        // failInit is static, so a value set by an earlier test would make every later Create
        // throw.
        ProbeTabWindow::failInit = false;
        cover.resize(300, 200);
        cover.show();  // a hidden widget gets its resize events only when shown
    }
    void TearDown() override { ProbeTabWindow::failInit = false; }
};

TEST_F(TabWindowBase, NilParentIsRefusedBeforeAnythingIsMade)
{
    try {
        TfrmTabWindowBase::Create<ProbeTabWindow>(nullptr, nullptr, nullptr, -1, &doc, 0);
        FAIL() << "created without a parent";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.message(), "Cannot pass null aParent to TfrmTabWindowBase.Create");
    }
    // alive still 0 shows the refusal came before the ProbeTabWindow constructor ran, not after a
    // window was built and destroyed.
    EXPECT_EQ(ProbeTabWindow::alive, 0);
}

TEST_F(TabWindowBase, CreatedHiddenOverItsParentAndInitialisedBeforeItIsReturned)
{
    auto* project = reinterpret_cast<TZuProject*>(&root);  // only passed through
    ProbeTabWindow* window = TfrmTabWindowBase::Create<ProbeTabWindow>(nullptr, &cover, project, 7, &doc, 3);

    EXPECT_EQ(window->init.parent, &cover);
    EXPECT_EQ(window->init.project, project);
    EXPECT_EQ(window->init.tabId, 7);
    EXPECT_EQ(window->init.doc, &doc);
    EXPECT_EQ(window->init.mode, 3);
    // parented true and visible false, as recorded inside Init, show that Init sees the window
    // already under cover but not yet shown.
    EXPECT_TRUE(window->init.parented);
    EXPECT_FALSE(window->init.visible);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->geometry(), cover.rect());

    // The window keeps filling its parent: after cover grows to 420x260, and after it is moved
    // under a 640x480 widget, its geometry equals that parent's rect.
    cover.resize(420, 260);
    EXPECT_EQ(window->geometry(), cover.rect());
    QWidget other;
    other.resize(640, 480);
    other.show();
    window->setParent(&other);
    EXPECT_EQ(window->geometry(), other.rect());
    delete window;
}

TEST_F(TabWindowBase, FailedInitLeavesNoWindow)
{
    ProbeTabWindow::failInit = true;
    EXPECT_THROW(TfrmTabWindowBase::Create<ProbeTabWindow>(nullptr, &cover, nullptr, -1, &doc, 0), vcl::Exception);
    EXPECT_EQ(ProbeTabWindow::alive, 0);
    // alive back at 0 and cover with no children show that the window was destroyed after the
    // throw rather than left parented under cover.
    EXPECT_TRUE(cover.children().isEmpty());
}

TEST_F(TabWindowBase, OwnerOrParentFreesTheWindow)
{
    auto* sheet = new QObject;
    QPointer<ProbeTabWindow> owned = TfrmTabWindowBase::Create<ProbeTabWindow>(sheet, &cover, nullptr, -1, &doc, 0);
    // The first argument of Create is the owner: deleting it alone frees the window even though
    // the window still has a widget parent, and the QPointer turns null.
    delete sheet;
    EXPECT_TRUE(owned.isNull());

    auto* parent = new QWidget;
    sheet = new QObject;
    QPointer<ProbeTabWindow> placed = TfrmTabWindowBase::Create<ProbeTabWindow>(sheet, parent, nullptr, -1, &doc, 0);
    // The reverse also holds: deleting the parent widget frees the window while its owner is still
    // alive.
    delete parent;
    EXPECT_TRUE(placed.isNull());
    delete sheet;  // the window is gone already: nothing is freed twice
    EXPECT_EQ(ProbeTabWindow::alive, 0);
}

TEST_F(TabWindowBase, BaseAnswers)
{
    // Creating the base class itself gives the answers a subclass gets when it overrides nothing.
    std::unique_ptr<TfrmTabWindowBase> window(
        TfrmTabWindowBase::Create<TfrmTabWindowBase>(nullptr, &cover, nullptr, -1, &doc, 0));
    EXPECT_EQ(window->GetImageIndex(), -1);
    EXPECT_EQ(window->GetTabType(), ttNone);
    EXPECT_TRUE(window->CoversWordEditor());
    EXPECT_FALSE(window->AcceptsDoc(&doc));
    for (TZuTabType type : {ttNone, ttWordEditor, ttMultiColOutline, ttCorkboard})
        EXPECT_FALSE(window->IsOfType(type));
    EXPECT_FALSE(window->IsPersistent());
    QString caption;
    window->GetCaption(caption);
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_EQ(window->ClassName(), "TfrmTabWindowBase");
    EXPECT_EQ(window->windowTitle(), "frmTabWindowBase");

    // Activate reports success and shows the window under cover; Deactivate hides it again.
    EXPECT_TRUE(window->Activate());
    EXPECT_TRUE(window->isVisibleTo(&cover));
    window->Deactivate();
    EXPECT_TRUE(window->isHidden());
}

// A tab strip that holds one window at index 2 and records what it is told.
class RecordingTabStrip : public IZuTabStrip {
public:
    // The one window the strip claims as its tab; IndexOfTabWindow gives every other window -1.
    const TfrmTabWindowBase* held = nullptr;
    QStringList calls;

    bool ActivateDocTab(TZuDoc*) override { return false; }
    bool OpenDocTab(TZuDoc*) override { return false; }
    void CommitCorkboardEdits() override {}
    // The index 2 reappears in the recorded call texts, so the expected strings show which index
    // the window asked for.
    int IndexOfTabWindow(const TfrmTabWindowBase* Window) override { return Window == held ? 2 : -1; }
    void SetTabCaption(int Index, const QString& Caption) override
    {
        calls << QStringLiteral("caption %1 %2").arg(Index).arg(Caption);
    }
    void SetTabImage(int Index, int ImageIndex) override
    {
        calls << QStringLiteral("image %1 %2").arg(Index).arg(ImageIndex);
    }
};

struct StripCase {
    const char* name;
    bool hasStrip;
    bool holdsTab;
    QStringList expected;
};

class TabUpdates : public TabWindowBase, public ::testing::WithParamInterface<StripCase> {};

TEST_P(TabUpdates, ReachOnlyTheTabOfTheActiveStrip)
{
    testutil::WordHostDouble host;
    RecordingTabStrip strip;
    std::unique_ptr<ProbeTabWindow> window(
        TfrmTabWindowBase::Create<ProbeTabWindow>(nullptr, &cover, nullptr, -1, &doc, 0));
    window->caption = "Chapter 1";
    window->image = 58;
    // The host double gives the window the strip its updates go to; null stands for no strip at
    // all.
    host.tabStrip = GetParam().hasStrip ? &strip : nullptr;
    strip.held = GetParam().holdsTab ? window.get() : nullptr;

    window->UpdateTabCaption();
    window->UpdateTabImage();
    EXPECT_EQ(strip.calls, GetParam().expected);
}

// HeldTab expects one caption call and one image call at index 2, carrying the probe's "Chapter 1"
// and 58. A strip that does not hold the window, or no strip, gets no calls.
INSTANTIATE_TEST_SUITE_P(All, TabUpdates,
                         ::testing::Values(StripCase{"HeldTab", true, true, {"caption 2 Chapter 1", "image 2 58"}},
                                           StripCase{"TabInAnotherStrip", true, false, {}},
                                           StripCase{"NoStrip", false, false, {}}),
                         testutil::NameBy(&StripCase::name));

}  // namespace

// Tags in the document properties pane: added and removed from the sticky menu and the chips,
// created from the search field, and the filter deciding which tag Enter applies.
#include "PropsPaneFixture.h"

#include "common/FakeAddInHost.h"
#include "host/ZuAppU.h"

#include "views/TagPanelFrame.h"
#include "views/ZuStickyMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// The fixture's project has three tags, and chapter1 carries only Idea, so every test starts with
// one chip and with Idea checked in the menu.
class PaneTags : public testutil::PropsPaneFixture {
protected:
    void SetUp() override
    {
        PropsPaneFixture::SetUp();
        // The order Draft, Drama, Idea is the menu's order: "dr" matches Draft before Drama, and
        // Up from a fresh menu reaches Idea as the last tag.
        for (const char* name : {"Draft", "Drama", "Idea"})
            op.AddTag(project.get(), QString::fromLatin1(name));
        op.AddDocTag(project.get(), chapter1, TagId("Idea"));
        // Empties the fixture's log after the setup's own writes, so a later check sees only
        // entries made by the test.
        log.clear();
    }

    // Looks the tag up by its exact, case-sensitive name and gives -1 when the project has no such
    // tag.
    int TagId(const char* name) const
    {
        for (const TZuTag& tag : project->Tags)
            if (tag.TagName == QLatin1String(name))
                return tag.TagId;
        return -1;
    }
    // Gives the index of the first menu item with this caption, or -1 when there is none.
    int MenuItem(const QString& caption) const
    {
        for (int i = 0; i < form->TagsMenu->Count(); ++i)
            if (form->TagsMenu->Item(i).Caption == caption)
                return i;
        return -1;
    }
    // Hidden chips are skipped, so a removed tag whose chip is only hidden no longer counts; the
    // names keep the panel's order.
    QStringList Chips() const
    {
        QStringList names;
        for (const TZuTagControl* chip : form->fraTagPanel->Chips)
            if (!chip->isHidden())
                names << chip->TagName();
        return names;
    }
    // Reads the tags from a reloaded copy of the project, so the result shows what was written to
    // the database and not the pane's memory.
    QStringList StoredTags()
    {
        auto stored = Reload();
        TZuDoc* doc = stored->project->Root->FindById(chapter1->DocId, true);
        stored->db.LoadDocTags(doc);
        QStringList names;
        for (const TZuTag& tag : doc->Tags)
            names << tag.TagName;
        return names;
    }
    // As the user: a click on "Add", then keys to whatever has the focus.
    void OpenMenu() { QTest::mouseClick(form->btnAddTag, Qt::LeftButton); }
    // Records a test failure when nothing has the focus, but still returns, so the caller goes on
    // with a null widget.
    static QWidget* Focused()
    {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        return focus;
    }
    // Keys go to whatever has the focus; once the menu is open the tests expect that to be the
    // search field.
    void Key(Qt::Key key) { QTest::keyClick(Focused(), key); }
    void Type(const QString& text) { QTest::keyClicks(Focused(), text); }
};

}  // namespace

// Clicking an unchecked item adds the tag after the ones already there, both in storage and in the
// chips, and sends exactly one property notice.
TEST_F(PaneTags, ACheckBoxInTheMenuAddsTheTag)
{
    OpenMenu();
    ASSERT_TRUE(form->TagsMenu->IsOpen());
    EXPECT_TRUE(form->TagsMenu->Item(MenuItem(QStringLiteral("Idea"))).Checked);
    form->TagsMenu->ClickItem(MenuItem(QStringLiteral("Draft")));
    EXPECT_EQ(StoredTags(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Draft")}));
    EXPECT_EQ(Chips(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Draft")}));
    EXPECT_EQ(PropNotices(), QStringList{QStringLiteral("other:AfterDocPropsChanged(Chapter 1,64)")});
}

// The close link on the only chip removes the tag, and the count label then reads "(0)".
TEST_F(PaneTags, TheChipsCloseLinkRemovesTheTag)
{
    ASSERT_EQ(Chips(), QStringList{QStringLiteral("Idea")});
    QTest::mouseClick(form->fraTagPanel->Chips[0]->CloseLink(), Qt::LeftButton);
    EXPECT_TRUE(StoredTags().isEmpty());
    EXPECT_TRUE(Chips().isEmpty());
    EXPECT_EQ(form->lblTagCount->text(), QStringLiteral("(0)"));
}

// The typed text has spaces on both sides; the tag created is the trimmed "Plot twist", which
// Enter creates, applies to the document and then closes the menu with.
TEST_F(PaneTags, EnterWithATextNoTagMatchesCreatesTheTag)
{
    OpenMenu();
    Type(QStringLiteral("  Plot twist "));
    EXPECT_TRUE(form->btnCreateTag->isVisibleTo(form->TagsMenu));
    Key(Qt::Key_Return);
    EXPECT_TRUE(project->TagExists(QStringLiteral("Plot twist")));
    EXPECT_EQ(StoredTags(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Plot twist")}));
    EXPECT_EQ(Chips(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Plot twist")}));
    EXPECT_FALSE(form->TagsMenu->IsOpen());
}

// Opened at the screen's right edge, the menu grows with the search row's Create New button and stays
// on the screen, the button with it.
TEST_F(PaneTags, TheMenuOpenedAtTheScreensEdgeKeepsCreateNewOnTheScreen)
{
    // Moves the window so the Add button's right edge sits at the screen's right edge. Example:
    // screen.right() is 1919 and addRight.x() is 700, so the shift is 1220 and addRight becomes
    // 1920, one past the button's last pixel, which lands on 1919.
    QWidget* top = form->window();
    const QRect screen = top->screen()->availableGeometry();
    const QPoint addRight = form->btnAddTag->mapToGlobal(QPoint(form->btnAddTag->width(), 0));
    top->move(top->pos() + QPoint(screen.right() + 1 - addRight.x(), 0));
    OpenMenu();
    Type(QStringLiteral("Plot twist"));
    ASSERT_TRUE(form->btnCreateTag->isVisibleTo(form->TagsMenu));
    // The Create New button's rectangle in screen coordinates, to compare with the screen's
    // available area.
    const QRect create(form->btnCreateTag->mapToGlobal(QPoint(0, 0)), form->btnCreateTag->size());
    EXPECT_TRUE(screen.contains(form->TagsMenu->geometry()));
    // On failure the message prints the button's x and width against the screen's right edge.
    EXPECT_TRUE(screen.contains(create)) << create.x() << "+" << create.width() << " > " << screen.right();
}

// "dr" hides Idea and highlights Draft as the first match; Down moves the highlight to Drama, and
// Enter applies Drama.
TEST_F(PaneTags, TheFilterHighlightsTheFirstMatchAndDownEnterAppliesTheNext)
{
    OpenMenu();
    Type(QStringLiteral("dr"));
    EXPECT_FALSE(form->TagsMenu->Item(MenuItem(QStringLiteral("Idea"))).Visible);
    EXPECT_EQ(form->TagsMenu->HotIndex(), MenuItem(QStringLiteral("Draft")));
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(StoredTags(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Drama")}));
    EXPECT_FALSE(form->TagsMenu->IsOpen());
}

TEST_F(PaneTags, EnterNeverAppliesATagTheFilterHides)
{
    OpenMenu();
    // Up from a menu with nothing highlighted wraps to the last item.
    Key(Qt::Key_Up);  // the last tag, Idea, which the document has
    ASSERT_EQ(form->TagsMenu->HotIndex(), MenuItem(QStringLiteral("Idea")));
    // "dra" hides the highlighted Idea, so Enter takes the first visible match, Draft, and not the
    // hidden Idea.
    Type(QStringLiteral("dra"));
    Key(Qt::Key_Return);
    EXPECT_EQ(StoredTags(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Draft")}));
}

// "ide" leaves only the checked Idea, and Enter on a checked tag toggles it off.
TEST_F(PaneTags, EnterOnACheckedTagRemovesIt)
{
    OpenMenu();
    Type(QStringLiteral("ide"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(StoredTags().isEmpty());
}

// The first Escape empties the search and shows every item again with the menu still open; the
// second one closes it, and the stored tags are unchanged.
TEST_F(PaneTags, EscapeFirstEmptiesTheSearchThenClosesTheMenu)
{
    OpenMenu();
    Type(QStringLiteral("dr"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(form->edtSearchTag->text().isEmpty());
    EXPECT_TRUE(form->TagsMenu->IsOpen());
    EXPECT_TRUE(form->TagsMenu->Item(MenuItem(QStringLiteral("Idea"))).Visible);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->TagsMenu->IsOpen());
    EXPECT_EQ(StoredTags(), QStringList{QStringLiteral("Idea")});
}

// "DRAFT" matches the existing "Draft" regardless of case, so no fourth tag is made and the
// document's tags stay as they were.
TEST_F(PaneTags, AnExistingNameCreatesNothing)
{
    OpenMenu();
    form->edtSearchTag->setText(QStringLiteral("DRAFT"));
    form->CreateTagFromSearchText();
    EXPECT_EQ(project->Tags.size(), 3);
    EXPECT_EQ(StoredTags(), QStringList{QStringLiteral("Idea")});
}

// --- the chips' menu and the tag manager ----------------------------------------------------------

namespace {

// A window whose project manager records the search text it is given.
class SearchingManager : public IPrjMgrForm, public IPrjMgrPane, public testutil::FakeAddInHost {
public:
    // Each SetSearchText call adds one line; the two bools go through the integer overload of arg
    // and show as 1 or 0.
    QStringList searches;
    bool OpenProject(const QString&, bool) override { return false; }
    bool NewProject(const QString&) override { return false; }
    IZuProjectObserver* GetObserver() override { return nullptr; }
    TZuProject* GetProject() override { return nullptr; }
    void SetSearchText(const QString& Text, bool Replace, bool SelectAll) override
    {
        searches << QStringLiteral("%1 replace=%2 select=%3").arg(Text).arg(Replace).arg(SelectAll);
    }
    // Both interface getters return this object, so the host and the project manager the pane
    // looks up are this same recorder.
    IPrjMgrForm* GetPrjMgrForm() override { return this; }
    bool IsActivePane() override { return true; }
    void AttachProject(TZuProject*) override {}
    void ShowPrjMgr() override {}
    void ShowWelcome(bool, bool) override {}
    void SetCaption(const QString&) override {}
    IPrjMgrPane* GetPrjMgrPaneIntf() override { return this; }
};

}  // namespace

// Clicking a chip selects its tag and enables the menu action that filters the project by that
// tag; triggering it sends "tag:Idea" to the project manager, replacing the search text without
// selecting it.
TEST_F(PaneTags, AChipsMenuFiltersTheProjectByItsTag)
{
    SearchingManager manager;
    ZuApp()->SetAddInHost(&manager);
    TZuTagControl* chip = form->fraTagPanel->Chips[0];
    // The click lands three pixels into the chip, on the chip itself and not on its close link.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->fraTagPanel->SelectedTagId, TagId("Idea"));
    EXPECT_EQ(form->actFilterByThisTag->text(), QStringLiteral("Filter Documents By: Idea"));
    EXPECT_TRUE(form->actFilterByThisTag->isEnabled());
    form->pmTags->hide();
    form->actFilterByThisTag->trigger();
    // The host is cleared while the stack-local manager still exists, so nothing is left pointing
    // at it after the test.
    ZuApp()->SetAddInHost(nullptr);
    EXPECT_EQ(manager.searches, QStringList{QStringLiteral("tag:Idea replace=1 select=0")});
}

TEST_F(PaneTags, ManagingTagsRereadsTheDocumentsTags)
{
    // The hook writes a tag straight to the database, past the pane; seeing Draft among the chips
    // afterwards shows the pane re-reads the document's tags after Manage Tags.
    ZuApp()->Hooks.ManageTags.Register([this](TZuProject* p) {
        p->Db->AddDocTag(chapter1, TagId("Draft"));  // as the tag manager's own writes would
        return 1;
    });
    OpenMenu();
    form->TagsMenu->ClickItem(MenuItem(QStringLiteral("Manage Tags")));
    // Unregistering before the checks keeps the hook from reaching later tests, where its captured
    // this would be stale.
    ZuApp()->Hooks.ManageTags.Register(nullptr);
    EXPECT_FALSE(form->TagsMenu->IsOpen());
    EXPECT_EQ(Chips(), (QStringList{QStringLiteral("Idea"), QStringLiteral("Draft")}));
}

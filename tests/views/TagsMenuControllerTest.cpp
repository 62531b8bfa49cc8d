// Filling, filtering and stepping through the tag items of a sticky menu.
#include "common/CaseNames.h"
#include "common/StoredProject.h"
#include "views/TagsMenuControllerU.h"
#include "views/ZuStickyMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Group index given to the tag items. VisibleTags and every controller call select by it, while
// the search field, splitter and Manage Tags stay outside it.
constexpr int kGroup = 1;

// A search field and a splitter before the tags, a command after them, as in the pane's menu.
class TagMenu : public ::testing::Test {
protected:
    TZuStickyMenu menu;
    TTagsMenuController& tags = *TTagsMenuController::GetInstance();

    void SetUp() override
    {
        TZuStickyMenuItem field;
        field.Style = TZuMenuItemStyle::Normal;
        field.Caption = QStringLiteral("Search Tag");
        menu.Add(field);
        TZuStickyMenuItem splitter;
        splitter.Style = TZuMenuItemStyle::Splitter;
        menu.Add(splitter);
        TZuStickyMenuItem manage;
        manage.Caption = QStringLiteral("Manage Tags");
        menu.Add(manage);
        TZuDoc doc(nullptr);
        doc.Tags = {TZuTag{12, QStringLiteral("Drama")}};
        // Position 2 places the tags after the search field and splitter, giving Search Tag,
        // splitter, Draft, Drama, Idea, R&D, Manage Tags. Only Drama (id 12) is among doc's tags,
        // so it is the one the first test expects checked.
        tags.FillTagItems({TZuTag{11, QStringLiteral("Draft")}, TZuTag{12, QStringLiteral("Drama")},
                           TZuTag{13, QStringLiteral("Idea")}, TZuTag{14, QStringLiteral("R&D")}},
                          &doc, kGroup, 2, &menu);
    }

    // Maps -1, the no-highlight index, to "none" so the step cases can name it as if it were a
    // caption.
    QString Caption(int index) const { return index < 0 ? QStringLiteral("none") : menu.Item(index).Caption; }
    int IndexOf(const QString& caption) const
    {
        for (int i = 0; i < menu.Count(); ++i)
            if (menu.Item(i).Caption == caption)
                return i;
        // -1 for an absent caption, so IndexOf("none") clears the hot item in the step tests.
        return -1;
    }
    QStringList VisibleTags() const
    {
        QStringList shown;
        for (int i = 0; i < menu.Count(); ++i)
            if (menu.Item(i).GroupIndex == kGroup && menu.Item(i).Visible)
                shown << menu.Item(i).Caption;
        return shown;
    }
};

}  // namespace

TEST_F(TagMenu, FillingReplacesTheGroupAndChecksTheDocumentsTags)
{
    QStringList captions;
    for (int i = 0; i < menu.Count(); ++i)
        captions << menu.Item(i).Caption + (menu.Item(i).Checked ? QStringLiteral("*") : QString());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Search Tag"), QString(), QStringLiteral("Draft"), QStringLiteral("Drama*"),
                           QStringLiteral("Idea"), QStringLiteral("R&D"), QStringLiteral("Manage Tags")}));
    EXPECT_EQ(tags.TagIdOfItem(&menu, IndexOf(QStringLiteral("Idea"))), 13);
    // Tag items are expected to be filled with AutoClose cleared.
    EXPECT_FALSE(menu.Item(IndexOf(QStringLiteral("Idea"))).AutoClose);

    // Refilling with one tag and no document must remove the four old tag items, not hide them.
    // Manage Tags moves from index 6 to 3.
    tags.FillTagItems({TZuTag{20, QStringLiteral("Only")}}, nullptr, kGroup, 2, &menu);
    EXPECT_EQ(VisibleTags(), QStringList{QStringLiteral("Only")});
    EXPECT_EQ(Caption(3), QStringLiteral("Manage Tags"));
    // An index past the end of the menu yields -1 instead of a tag id.
    EXPECT_EQ(tags.TagIdOfItem(&menu, 99), -1);
}

struct FilterCase {
    const char* name;
    QString text;
    QStringList shown;
};
class TagFilter : public TagMenu, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TagFilter, ShowsTheTagsHoldingTheTextInAnyCase)
{
    tags.FilterItems(&menu, GetParam().text, kGroup);
    EXPECT_EQ(VisibleTags(), GetParam().shown);
    // Filtering touches only the group's items, so the command after them stays visible whatever
    // the text.
    EXPECT_TRUE(menu.Item(IndexOf(QStringLiteral("Manage Tags"))).Visible);
}

// Matching is a case-insensitive substring test: "DR" finds Draft and Drama, "&" is a plain
// character matching only R&D, and an empty text shows every tag.
INSTANTIATE_TEST_SUITE_P(All, TagFilter,
                         ::testing::Values(FilterCase{"NoFilter", QString(), {"Draft", "Drama", "Idea", "R&D"}},
                                           FilterCase{"UpperCase", "DR", {"Draft", "Drama"}},
                                           FilterCase{"Ampersand", "&", {"R&D"}}, FilterCase{"NoMatch", "xyz", {}}),
                         testutil::NameBy(&FilterCase::name));

struct StepCase {
    const char* name;
    QString filter;
    QString from;  // "none" for no highlight, or a non-tag item's caption
    bool down;
    QString to;
};
class TagSteps : public TagMenu, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TagSteps, StepOverHiddenTagsAndWrap)
{
    const StepCase c = GetParam();
    tags.FilterItems(&menu, c.filter, kGroup);
    menu.SetHotIndex(IndexOf(c.from));
    // The step starts from the controller's view of the highlight, which is -1 when the hot item
    // is no visible tag.
    const int current = tags.HighlightedIndex(&menu, kGroup);
    if (c.down)
        tags.HighlightNext(&menu, current, kGroup);
    else
        tags.HighlightPrev(&menu, current, kGroup);
    EXPECT_EQ(Caption(tags.HighlightedIndex(&menu, kGroup)), c.to);
}

// With filter "r" the visible tags are Draft, Drama and R&D, so down from Drama skips hidden Idea.
// With "dra" only Draft and Drama remain, so down from Drama wraps. A start on Manage Tags counts
// as none, so down lands on the first tag.
INSTANTIATE_TEST_SUITE_P(All, TagSteps,
                         ::testing::Values(StepCase{"DownFromNone", "", "none", true, "Draft"},
                                           StepCase{"UpFromNone", "", "none", false, "R&D"},
                                           StepCase{"DownFromFirst", "", "Draft", true, "Drama"},
                                           StepCase{"DownWrapsFromLast", "", "R&D", true, "Draft"},
                                           StepCase{"UpWrapsFromFirst", "", "Draft", false, "R&D"},
                                           StepCase{"DownFromManageTags", "", "Manage Tags", true, "Draft"},
                                           StepCase{"FilteredDown", "a", "Drama", true, "Idea"},
                                           StepCase{"FilteredDownWraps", "dra", "Drama", true, "Draft"},
                                           StepCase{"FilteredDownSkipsHidden", "r", "Drama", true, "R&D"},
                                           StepCase{"FilteredUpSkipsHidden", "r", "R&D", false, "Drama"},
                                           StepCase{"NothingShown", "xyz", "none", true, "none"}),
                         testutil::NameBy(&StepCase::name));

TEST_F(TagMenu, AHighlightOnAHiddenTagCountsAsNone)
{
    menu.SetHotIndex(IndexOf(QStringLiteral("Idea")));
    // "dr" does not match Idea, so filtering hides the item that is still the hot index, and it
    // must no longer count as highlighted.
    tags.FilterItems(&menu, QStringLiteral("dr"), kGroup);
    EXPECT_EQ(tags.HighlightedIndex(&menu, kGroup), -1);
}

TEST(TagFilterMenu, OneItemPerProjectTagRunningTheHandler)
{
    testutil::StoredProject stored;
    ASSERT_NO_FATAL_FAILURE(stored.CreateProject());
    // Tags are added as R&D then Idea, and the built menu is expected in that same order.
    stored.op.AddTag(stored.project.get(), QStringLiteral("R&D"));
    stored.op.AddTag(stored.project.get(), QStringLiteral("Idea"));
    QMenu menu;
    QMenu* byTag = menu.addMenu(QStringLiteral("By Tag"));
    // This action must be gone once the tag menu is built.
    byTag->addAction(QStringLiteral("stale"));
    QStringList clicked;
    TTagsMenuController::GetInstance()->BuildTagMenu(
        stored.project.get(), &menu, [&](QAction* item) { clicked << item->data().toString(); }, byTag);
    QStringList captions;
    for (QAction* item : byTag->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("R&&D"), QStringLiteral("Idea")}));  // "&" shown, not a mnemonic
    byTag->actions()[1]->trigger();
    // The handler receives the triggered action, whose data is the tag id as text. Action 1 is
    // Idea, the project's Tags[1].
    EXPECT_EQ(clicked, QStringList{QString::number(stored.project->Tags[1].TagId)});
    // Each tag action is expected to be two font lines high plus 8 pixels.
    EXPECT_EQ(byTag->actionGeometry(byTag->actions()[0]).height(), QFontMetrics(byTag->font()).height() * 2 + 8);
}

TEST(StickyMenu, ManyOrLongTagsKeepTheMenuOnTheScreenAndTheHighlightInView)
{
    TZuStickyMenu menu;
    TZuTagArray many;
    for (int i = 0; i < 300; ++i)
        many.append(TZuTag{i + 1, QStringLiteral("Tag %1").arg(i)});
    // One caption of 40 repeats tests the width limit, and the 301 tags test the height limit.
    many.append(TZuTag{999, QStringLiteral("A very long tag name ").repeated(40)});
    TZuStickyMenuItem manage;
    manage.Caption = QStringLiteral("Manage Tags");
    menu.Add(manage);
    // Filling at position 0 puts all 301 tags before Manage Tags, which ends up as the last item.
    TTagsMenuController::GetInstance()->FillTagItems(many, nullptr, kGroup, 0, &menu);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    menu.Popup(room.topLeft());
    EXPECT_LE(menu.height(), room.height());
    EXPECT_LE(menu.width(), room.width());

    // Up from no highlight wraps to the last tag, which scrolls into view; so does the last item.
    TTagsMenuController::GetInstance()->HighlightPrev(&menu, -1, kGroup);
    EXPECT_TRUE(menu.rect().contains(menu.ItemRect(menu.HotIndex())));
    const int last = menu.Count() - 1;
    menu.SetHotIndex(last);
    EXPECT_TRUE(menu.rect().contains(menu.ItemRect(last)));
    // Hit testing must agree with the scrolled layout. The centre of the last item's rect maps
    // back to it, and after scrolling to the top so does item 0's.
    EXPECT_EQ(menu.ItemAt(menu.ItemRect(last).center()), last);
    menu.ScrollTo(0);
    EXPECT_EQ(menu.ItemAt(menu.ItemRect(0).center()), 0);
    menu.hide();
}

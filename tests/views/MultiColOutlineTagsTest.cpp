// The outline's tags menu, driven as the writer does: a right-click on the focused row's title (where
// the fixed title column is drawn) or Shift+F2 opens it below the cell, and keys typed into its search
// field filter, step, apply, create and close; the row shows its new tags.
#include "OutlineFixture.h"

namespace {

class OutlineTags : public testutil::OutlineFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutlineFixture::SetUp());
        for (const char* name : {"Draft", "Drama", "Idea"})
            op.AddTag(project.get(), QString::fromLatin1(name));
        op.AddDocTag(project.get(), one, TagId("Idea"));
        Show();
    }

    int TagId(const char* name) const
    {
        for (const TZuTag& tag : project->Tags)
            if (tag.TagName == QLatin1String(name))
                return tag.TagId;
        return -1;
    }
    // A left click makes the row the focused one; a right click on its title opens the menu.
    void RightClickTitle(TZuDoc* doc)
    {
        QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, TitleCell(doc).center());
        Settle();
        QTest::mouseClick(Overlay()->viewport(), Qt::RightButton, {}, TitleCell(doc).center());
        Settle();
    }
    static QWidget* Focused()
    {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        return focus;
    }
    QStringList StoredTags(TZuDoc* doc)
    {
        db.LoadDocTags(doc);
        QStringList names;
        for (const TZuTag& tag : doc->Tags)
            names << tag.TagName;
        return names;
    }
    void OnlyIdea()
    {
        for (const TZuTag& tag : project->Tags) {
            const bool idea = tag.TagName == QLatin1String("Idea");
            if (one->HasTag(tag.TagId) && !idea)
                op.RemoveDocTag(project.get(), one, tag.TagId);
            else if (!one->HasTag(tag.TagId) && idea)
                op.AddDocTag(project.get(), one, tag.TagId);
        }
    }
    QString TitleMarkup(TZuDoc* doc)
    {
        return view->Model()->IndexOfDoc(doc, Outline::colTitle).data(MarkupTextRole).toString();
    }
};

}  // namespace

TEST_F(OutlineTags, ARightClickOnTheFocusedTitleOpensTheMenuBelowTheCellWithTheSearchFocused)
{
    RightClickTitle(one);
    TZuStickyMenu* menu = view->TagsMenu();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->geometry().topLeft(),
              Overlay()->viewport()->mapToGlobal(TitleCell(one).bottomLeft() + QPoint(0, 1)));
    EXPECT_EQ(Focused()->objectName(), QStringLiteral("edtSearchTag"));
    QStringList checked;
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->Item(i).Style == TZuMenuItemStyle::CheckBox && menu->Item(i).Checked)
            checked << menu->Item(i).Caption;
    EXPECT_EQ(checked, QStringList{QStringLiteral("Idea")});
}

// The menu may open (a posted message) before the right button is let go: the release, outside the
// menu, leaves it open, and what is typed next goes to its search field, not into a title edit.
TEST_F(OutlineTags, TheMenuOpenedWhileTheButtonIsDownStaysOpenWhenItIsLetGo)
{
    QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, TitleCell(one).center());
    Settle();
    QTest::mousePress(Overlay()->viewport(), Qt::RightButton, {}, TitleCell(one).center());
    Settle();
    ASSERT_TRUE(view->TagsMenu()->IsOpen());
    // An open popup takes the mouse: the release goes to the menu, above the point it opened below.
    TZuStickyMenu* menu = view->TagsMenu();
    const QPoint release = menu->mapFromGlobal(Overlay()->viewport()->mapToGlobal(TitleCell(one).center()));
    QTest::mouseRelease(menu, Qt::RightButton, {}, release);
    Settle();
    EXPECT_TRUE(menu->IsOpen());
    QTest::keyClicks(Focused(), QStringLiteral("zzz"));
    EXPECT_EQ(one->Title, QStringLiteral("One"));
    EXPECT_EQ(Focused()->objectName(), QStringLiteral("edtSearchTag"));
}

TEST_F(OutlineTags, KeysInTheSearchFieldChangeTheRowsTags)
{
    struct Case {
        const char* typed;
        QList<Qt::Key> keys;
        QStringList tags;  // of the row's document afterwards
        bool open;         // the menu afterwards
    };
    const Case cases[] = {
        {"dr", {Qt::Key_Return}, {"Idea", "Draft"}, false},
        {"dr", {Qt::Key_Down, Qt::Key_Return}, {"Idea", "Drama"}, false},
        {"", {Qt::Key_Up, Qt::Key_Return}, {}, false},  // Up from nothing: the last tag, Idea, which it has
        {"Plot twist", {Qt::Key_Return}, {"Idea", "Plot twist"}, false},
        {"dr", {Qt::Key_Escape}, {"Idea"}, true},
        {"dr", {Qt::Key_Escape, Qt::Key_Escape}, {"Idea"}, false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        RightClickTitle(one);
        ASSERT_TRUE(view->TagsMenu()->IsOpen()) << c.typed;
        QTest::keyClicks(Focused(), typed);
        for (Qt::Key key : c.keys)
            QTest::keyClick(Focused(), key);
        Settle();
        EXPECT_EQ(StoredTags(one), c.tags) << c.typed;
        EXPECT_EQ(view->TagsMenu()->IsOpen(), c.open) << c.typed;
        for (const QString& tag : c.tags)
            EXPECT_TRUE(TitleMarkup(one).contains(tag)) << c.typed;
        if (!c.open) {
            EXPECT_TRUE(view->treePrj->hasFocus()) << c.typed;
        }
        view->TagsMenu()->hide();
        OnlyIdea();
    }
}

// A check box clicked with the mouse keeps the menu open for the next one; the row shows the tag.
TEST_F(OutlineTags, ClickedCheckBoxesStayOpenAndTheRowShowsTheTags)
{
    RightClickTitle(one);
    TZuStickyMenu* menu = view->TagsMenu();
    for (const char* name : {"Draft", "Drama"}) {
        int item = -1;
        for (int i = 0; i < menu->Count(); ++i)
            if (menu->Item(i).Caption == QLatin1String(name))
                item = i;
        ASSERT_NE(item, -1) << name;
        QTest::mouseMove(menu, menu->ItemRect(item).center());
        QCursor::setPos(menu->mapToGlobal(menu->ItemRect(item).center()));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->ItemRect(item).center());
        EXPECT_TRUE(menu->IsOpen()) << name;
    }
    EXPECT_EQ(StoredTags(one), (QStringList{"Idea", "Draft", "Drama"}));
    EXPECT_TRUE(TitleMarkup(one).contains(QStringLiteral("Idea,Draft,Drama")));
}

TEST_F(OutlineTags, ShiftF2OnTheTitleOpensTheMenu)
{
    view->treePrj->setFocus();
    view->treePrj->setCurrentIndex(view->Model()->IndexOfDoc(one, Outline::colTitle));
    Settle();
    QTest::keyClick(view->treePrj, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(view->TagsMenu()->IsOpen());
}

// "Manage Tags" is offered where a tag manager is installed, and runs it for the project.
TEST_F(OutlineTags, ManageTagsIsOfferedOnlyWithATagManager)
{
    const auto manage = [this] { return view->TagsMenu()->Count() - 1; };
    RightClickTitle(one);
    ASSERT_EQ(view->TagsMenu()->Item(manage()).Caption, QStringLiteral("Manage Tags"));
    EXPECT_FALSE(view->TagsMenu()->Item(manage()).Visible);
    view->TagsMenu()->hide();

    QList<TZuProject*> managed;
    ZuApp()->Hooks.ManageTags.Register([&](TZuProject* p) {
        managed << p;
        return 1;
    });
    RightClickTitle(one);
    TZuStickyMenu* menu = view->TagsMenu();
    ASSERT_TRUE(menu->Item(manage()).Visible);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->ItemRect(manage()).center());
    Settle();
    ZuApp()->Hooks.ManageTags.Register(nullptr);
    EXPECT_EQ(managed, QList<TZuProject*>{project.get()});
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(view->treePrj->hasFocus());
}

// The row's document went to the Trash while the menu was open: Enter touches nothing.
TEST_F(OutlineTags, ARowThatWentWhileTheMenuWasOpenIsLeftAlone)
{
    RightClickTitle(one);
    QTest::keyClicks(Focused(), QStringLiteral("dr"));
    op.MoveDocToTrash(nullptr, project.get(), nullptr, one);
    Settle();
    QTest::keyClick(view->TagsMenu()->findChild<QWidget*>(QStringLiteral("edtSearchTag")), Qt::Key_Return);
    EXPECT_EQ(StoredTags(one), QStringList{QStringLiteral("Idea")});
}

// The title cell gains a "Tags:" line: the row grows to show it, in the tree and in the fixed column,
// also for a tag made from the search text (of which the project's observers are not told).
TEST_F(OutlineTags, TheRowGrowsByTheTagsLineOfItsFirstTag)
{
    TZuDoc* two = view->Model()->NodeData(Cell(one, 0).siblingAtRow(1)).Doc;
    ASSERT_NE(two, nullptr);
    const int before = tree().visualRect(Cell(two, Outline::colSynopsis)).height();
    RightClickTitle(two);
    QTest::keyClicks(Focused(), QStringLiteral("Plot twist"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    Settle();
    ASSERT_TRUE(two->HasTag(TagId("Plot twist")));
    const int after = tree().visualRect(Cell(two, Outline::colSynopsis)).height();
    EXPECT_GT(after, before);
    EXPECT_EQ(Overlay()->visualRect(Cell(two, Outline::colTitle)).height(), after);
}

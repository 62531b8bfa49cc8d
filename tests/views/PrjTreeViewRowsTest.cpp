#include "TreeWorld.h"

#include <QAbstractItemModelTester>

namespace {

using testutil::TreeWorld;

using PrjTreeRows = TreeWorld;

TEST_F(PrjTreeRows, RowsFollowTheProjectTree)
{
    TZuDoc* chapter = AddStored(Drafts(), "Chapter 1", true);
    AddStored(chapter, "Scene");
    Show();
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter 1[Scene]]|Research Folder|Notes Folder|Trash");
}

}  // namespace

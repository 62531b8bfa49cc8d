/*
 * Tests for the status and label lists, which hold id and name pairs and look names up by list
 * position, and for the default lists built by dmImages(). One typed suite runs the same checks on
 * both list types, with NameOf overloads hiding their differently named lookup methods.
 */
#include "host/ImagesModule.h"
#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"

#include <gtest/gtest.h>

namespace {

// Overloads let the typed test call one name for both list types.
QString NameOf(const TZuDocStatusList& list, int id) { return list.GetStatusName(id); }
QString NameOf(const TZuDocLabelList& list, int id) { return list.GetLabelName(id); }

template <typename List>
class IdNameLists : public ::testing::Test {};
using ListTypes = ::testing::Types<TZuDocStatusList, TZuDocLabelList>;
TYPED_TEST_SUITE(IdNameLists, ListTypes);

// The lookup index is a position, not a stored id: id 5 sits at position 2. Asking for 5, -1 or
// Count() returns an empty name.
TYPED_TEST(IdNameLists, NamesAreFoundByPositionAndOutOfRangeIsEmpty)
{
    TypeParam list;
    list.Add(0, "N/A");
    list.Add(1, "Done");
    list.Add(5, "Late");  // a gap in stored ids: id 5 stands at position 2
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(NameOf(list, 1), "Done");
    EXPECT_EQ(NameOf(list, 2), "Late");
    EXPECT_TRUE(NameOf(list, 5).isEmpty());
    EXPECT_TRUE(NameOf(list, -1).isEmpty());
    EXPECT_TRUE(NameOf(list, list.Count()).isEmpty());
    EXPECT_EQ(list.GetItem(2)->Id, 5);
    // GetItem returns a pointer into the list, so renaming through it changes later lookups.
    list.GetItem(1)->Name = "Finished";
    EXPECT_EQ(NameOf(list, 1), "Finished");
}

// The defaults give 10 statuses with ids 0 to 9, matching their positions, and 9 labels.
TEST(DefaultLists, NamedAfterTheIconsInOrder)
{
    TZuDocStatusList statuses;
    TZuDocLabelList labels;
    dmImages()->BuildDefaultStatusList(statuses);
    dmImages()->BuildDefaultLabelList(labels);
    ASSERT_EQ(statuses.Count(), 10);
    ASSERT_EQ(labels.Count(), 9);
    for (int i = 0; i < statuses.Count(); ++i)
        EXPECT_EQ(statuses.GetItem(i)->Id, i);
    EXPECT_EQ(statuses.GetStatusName(0), "N/A");
    EXPECT_EQ(statuses.GetStatusName(4), "In Progress");
    EXPECT_EQ(statuses.GetStatusName(9), "Status 2");
    EXPECT_EQ(labels.GetLabelName(3), "Character");
    EXPECT_EQ(labels.GetLabelName(8), "Label 3");
}

}  // namespace

/*
 * Checks the image module's picture lists, which other code addresses by index: each list's count
 * and picture size, and that every picture has visible content and an icon. It also checks the
 * default status and label lists, whose names and ids must follow the order of their pictures.
 * Last, it checks that a common bitmap can be drawn with one colour made transparent and that the
 * collapse and expand glyphs are distinct pictures.
 */
#include "host/ImagesModule.h"

#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"
#include "common/CaseNames.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char* name;
    // A pointer to member, so one parameterised test can read any list from the shared dmImages()
    // instance.
    TPngImageList TdmImages::*list;
    int count;
    QSize size;
};
class ImageLists : public ::testing::TestWithParam<ListCase> {};

// Other parts address the pictures by index: every list has its fixed count, size and a picture
// for each index.
TEST_P(ImageLists, HaveTheirCountSizeAndAPictureForEveryIndex)
{
    // Every case reads from the same module instance that the rest of the program uses.
    const TPngImageList& list = dmImages()->*GetParam().list;
    ASSERT_EQ(list.Count(), GetParam().count);
    for (int i = 0; i < list.Count(); ++i) {
        const QImage picture = list.Pixmap(i).toImage();
        EXPECT_EQ(picture.size(), GetParam().size) << i;
        // Counts the pixels with any alpha. A picture must cover more than a twentieth of its
        // area: of a 16 by 16 picture's 256 pixels, more than 12.
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(drawn, picture.width() * picture.height() / 20) << "picture " << i << " is (nearly) empty";
        // Each index must also give a usable icon, not only a pixmap.
        EXPECT_FALSE(list.Icon(i).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(All, ImageLists,
                         ::testing::Values(ListCase{"lstCommon", &TdmImages::lstCommon, 63, {16, 16}},
                                           ListCase{"lstProjectTree", &TdmImages::lstProjectTree, 9, {16, 16}},
                                           ListCase{"lstArrows", &TdmImages::lstArrows, 1, {156, 156}},
                                           ListCase{"lstCommon24", &TdmImages::lstCommon24, 1, {24, 24}},
                                           ListCase{"lstLabels", &TdmImages::lstLabels, 9, {16, 16}},
                                           ListCase{"lstStatus", &TdmImages::lstStatus, 10, {16, 16}},
                                           ListCase{"lst10px", &TdmImages::lst10px, 3, {10, 10}},
                                           ListCase{"pngUpArrow", &TdmImages::pngUpArrow, 1, {73, 144}},
                                           ListCase{"ImgLst64", &TdmImages::ImgLst64, 7, {64, 64}},
                                           ListCase{"ImgLst48", &TdmImages::ImgLst48, 1, {48, 48}}),
                         testutil::NameBy(&ListCase::name));

TEST(DefaultLists, AreNamedAfterTheStatusAndLabelPicturesInOrder)
{
    TZuDocStatusList statuses;
    TZuDocLabelList labels;
    dmImages()->BuildDefaultStatusList(statuses);
    dmImages()->BuildDefaultLabelList(labels);
    const QStringList statusNames{"N/A",          "Done",       "Important", "Approved", "In Progress",
                                  "Needs Review", "Waiting On", "TO DO",     "Status 1", "Status 2"};
    const QStringList labelNames{"N/A",   "Concept", "Scene",   "Character", "Place",
                                 "Event", "Label 1", "Label 2", "Label 3"};
    // The counts are asserted first, so the loops below only index the expected names within
    // range.
    ASSERT_EQ(statuses.Count(), statusNames.size());
    ASSERT_EQ(labels.Count(), labelNames.size());
    for (int i = 0; i < statuses.Count(); ++i) {
        // Ids equal positions, counting from 0.
        EXPECT_EQ(statuses.GetItem(i)->Id, i);
        EXPECT_EQ(statuses.GetItem(i)->Name, statusNames[i]);
    }
    for (int i = 0; i < labels.Count(); ++i) {
        EXPECT_EQ(labels.GetItem(i)->Id, i);
        EXPECT_EQ(labels.GetItem(i)->Name, labelNames[i]);
    }
}

TEST(CommonBitmap, MakesTheGivenColourTransparent)
{
    // The white stem of the "about" picture (index 8) on its blue disc.
    const QPoint stem(8, 9);
    // With 0 as the colour, the stem keeps its white. Passing white instead makes that pixel fully
    // transparent.
    EXPECT_EQ(dmImages()->GetCommonBitmap(8, 0).toImage().pixelColor(stem), QColor(Qt::white));
    EXPECT_EQ(qAlpha(dmImages()->GetCommonBitmap(8, vcl::clWhite).toImage().pixel(stem)), 0);
    // The collapse and expand glyphs share the 10 by 10 size but must be different pictures.
    EXPECT_EQ(dmImages()->GetCollapseGlyph().size(), QSize(10, 10));
    EXPECT_NE(dmImages()->GetCollapseGlyph().toImage(), dmImages()->GetExpandGlyph().toImage());
}

}  // namespace

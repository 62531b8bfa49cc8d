// A search opens every folder of the project tree, those the writer closed included, so that each
// hit shows under its document; the folders stay open when the search is cleared.
#include "PrjSearchWorld.h"

#include <QApplication>

using namespace viewtest;

namespace {

class PrjSearchTree : public PrjSearchWorld {};

TEST_F(PrjSearchTree, ASearchOpensTheClosedFoldersAboveItsHits)
{
    Click(DocRow("Part"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // the writer closes the folder
    vcl::DrainPostedMessages();
    ASSERT_FALSE(view()->treePrj->isExpanded(DocRow("Part")));
    Search("harbour");
    ASSERT_EQ(Shown(), "Scene:2");
    for (const char* folder : {"Part", "Inner", "Scene"})
        EXPECT_TRUE(view()->treePrj->isExpanded(DocRow(folder))) << folder;
    EXPECT_TRUE(view()->treePrj->visualRect(HitRow("Scene", 1)).isValid());
    Search("");
    EXPECT_TRUE(view()->treePrj->isExpanded(DocRow("Part")));
    EXPECT_TRUE(view()->treePrj->isExpanded(DocRow("Inner")));
}

}  // namespace

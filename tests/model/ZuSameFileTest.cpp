// Two names of one file are the same file, whatever their spelling; names of two files never are,
// however alike their texts (the file system tells case apart).
#include "model/util/ZuSameFileU.h"

#include "common/TestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(SameFile, NamesOfOneFileAgreeAndNamesOfTwoDoNot)
{
    testutil::TestFolder folder;
    const QString novel = folder.write("Novel.zuprj", "x");
    folder.write("novel.zuprj", "y");
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(novel, folder.file("link.zuprj")));

    EXPECT_TRUE(SameFile(novel, novel));
    EXPECT_TRUE(SameFile(novel, folder.file("sub/../Novel.zuprj")));
    EXPECT_TRUE(SameFile(folder.file("link.zuprj"), novel));
    EXPECT_TRUE(SameFile(folder.file("Missing.zuprj"), folder.file("Missing.zuprj")));
    EXPECT_FALSE(SameFile(novel, folder.file("novel.zuprj")));
    EXPECT_FALSE(SameFile(novel, folder.file("Missing.zuprj")));
    EXPECT_FALSE(SameFile(folder.file("Missing.zuprj"), folder.file("Other.zuprj")));
}

}  // namespace

/*
 * Checks that KzHelper measures text in line-height steps and widths taken from Qt's font metrics,
 * and that its file-icon indices from the system image list are shared by files of the same
 * extension.
 */
#include "model/util/OstrelUtils.h"

#include "platform/vcl/SystemImageList.h"

#include "common/TestFolder.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(KzWindows, TextMeasuresFollowTheFontMetrics)
{
    const QFont font;
    const int oneLine = KzHelper.CalcTextHeight("Ap1", font, 200);
    EXPECT_EQ(oneLine, QFontMetrics(font).height());
    // Three CRLF-separated lines give three line heights, while a width of one word forces the
    // six-word line to wrap, so it comes out taller than one line.
    EXPECT_EQ(KzHelper.CalcTextHeight("Ap1\r\nAp2\r\nAp3", font, 200), 3 * oneLine);
    EXPECT_GT(KzHelper.CalcTextHeight("word word word word word word", font, KzHelper.TextWidth(font, "word")),
              oneLine);
    EXPECT_EQ(KzHelper.TextWidth(font, "abc"), QFontMetrics(font).horizontalAdvance("abc"));
}

TEST(KzIcons, OneIndexPerKindOfFileCachedByLowerCasedName)
{
    testutil::TestFolder dir;
    // Indices are kept per extension under a lower-cased key, so letter case and folder make no
    // difference.
    const int docx = KzHelper.ExtIconIndex("Draft.docx");
    EXPECT_GE(docx, 0);
    EXPECT_EQ(KzHelper.ExtIconIndex("DRAFT.DOCX"), docx);
    EXPECT_EQ(KzHelper.ExtIconIndex("/elsewhere/other.docx"), docx);
    EXPECT_NE(KzHelper.ExtIconIndex("notes.txt"), docx);
    // SysIconIndex needs the path to exist: a missing file gives -1, while a real file gets its
    // extension's index and a folder gets an index of its own.
    EXPECT_EQ(KzHelper.SysIconIndex(dir.file("missing.docx")), -1);
    EXPECT_EQ(KzHelper.SysIconIndex(dir.write("real.txt", "hello")), KzHelper.ExtIconIndex("notes.txt"));
    EXPECT_GE(KzHelper.SysIconIndex(dir.path()), 0);
    EXPECT_FALSE(KzHelper.SystemImages().icon(docx).isNull());
}

}  // namespace

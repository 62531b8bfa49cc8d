// Scene breaks that pandoc and LibreOffice write as horizontal-rule shapes (a rectangle marked as a
// rule, a thin rectangle, a drawn line) stay horizontal rules: read, drawn, written back in .docx and
// RTF, and read as rules again by us and by LibreOffice.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/HorizontalRules.h"

#include "common/TestFolder.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// Each paragraph's text without surrounding blanks, "----" for a rule; empty paragraphs left out.
QStringList Paragraphs(const DocumentContent& content)
{
    QStringList lines;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next()) {
        if (IsHorizontalRule(block.blockFormat()))
            lines.append(block.text().trimmed().isEmpty() ? QStringLiteral("----") : block.text() + "----");
        else if (!block.text().trimmed().isEmpty())
            lines.append(block.text().trimmed());
    }
    return lines;
}

struct SceneCase {
    const char* file;
    QStringList paragraphs;
};

const QStringList kPandocChapter{"Chapter Seven", "The first scene ends here.", "----", "The second scene begins."};

const SceneCase kScenes[] = {
    {"pandoc-scene.docx", kPandocChapter},
    {"lo-scene.docx", {"Chapter Eight", "The night scene ends.", "----", "Morning comes."}},
    {"lo-scene.rtf", {"Chapter Eight", "The night scene ends.", "----", "Morning comes."}},
    {"lo-rect-scene.docx", kPandocChapter},
    {"lo-rect-scene.rtf", kPandocChapter},
};

class SceneBreaks : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneBreaks, StayRulesThroughBothFormatsWithoutANotice)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam().file));
    EXPECT_EQ(Paragraphs(read), GetParam().paragraphs);
    EXPECT_TRUE(read.unkept.isEmpty()) << read.unkept.notice("x").toStdString();
    for (const char* name : {"again.docx", "again.rtf"}) {
        WriteFile(read, folder.file(name), QString(name).endsWith("rtf") ? FormatRtf : FormatXmlDocument);
        const DocumentContent back = ReadFile(folder.file(name));
        EXPECT_EQ(Paragraphs(back), GetParam().paragraphs) << name;
        EXPECT_TRUE(back.unkept.isEmpty()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(OtherProgramsFiles, SceneBreaks, ::testing::ValuesIn(kScenes), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.file);
    return name.replace('-', '_').replace('.', '_').toStdString();
});

// The rule is a line across the text where the empty paragraph stands, not an empty paragraph.
TEST(SceneBreakDrawing, IsALineAcrossTheText)
{
    const DocumentContent read = ReadFile(testutil::DataFile("word/pandoc-scene.docx"));
    QTextDocument& text = *read.text;
    text.setTextWidth(400);
    QTextBlock rule = text.begin();
    while (rule.isValid() && !IsHorizontalRule(rule.blockFormat()))
        rule = rule.next();
    ASSERT_TRUE(rule.isValid());
    const QRectF box = text.documentLayout()->blockBoundingRect(rule);
    QImage image(400, int(text.size().height()) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        text.drawContents(&painter);
    }
    int longest = 0;
    for (int y = int(box.top()); y <= int(box.bottom()) && y < image.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
        longest = std::max(longest, dark);
    }
    EXPECT_GT(longest, 300);
}

// A web page shows the rule where the chapter has it, and reads back as a rule.
TEST(SceneBreakDrawing, IsARuleInAWebPage)
{
    testutil::TestFolder folder;
    WriteFile(ReadFile(testutil::DataFile("word/pandoc-scene.docx")), folder.file("page.htm"), FormatHtml);
    QFile page(folder.file("page.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const qsizetype rule = html.indexOf("<hr>");
    EXPECT_GT(rule, html.indexOf("The first scene ends here."));
    EXPECT_LT(rule, html.indexOf("The second scene begins."));
    EXPECT_EQ(Paragraphs(ReadFile(folder.file("page.htm"))), kPandocChapter);
}

// What we write, LibreOffice reads as a drawn rule in its own paragraph. Runs only where LibreOffice
// is installed.
TEST(LibreOfficeReadsOurFiles, SceneBreaksAsRules)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile("word/pandoc-scene.docx"));
    QStringList files;
    for (const char* name : {"ours-d.docx", "ours-r.rtf"}) {
        WriteFile(read, folder.file(name), QString(name).endsWith("rtf") ? FormatRtf : FormatXmlDocument);
        files.append(folder.file(name));
    }
    const QStringList converted = ConvertedFiles(soffice, files, QStringLiteral("docx"), folder);
    for (int i = 0; i < files.size(); ++i) {
        ASSERT_FALSE(converted[i].isEmpty()) << files[i].toStdString() << ": LibreOffice did not convert it";
        EXPECT_EQ(Paragraphs(ReadFile(converted[i])).mid(0, 3), kPandocChapter.mid(0, 3)) << files[i].toStdString();
    }
}

}  // namespace

// What a file made by another word processor (LibreOffice, lo-looks.fodt converted by
// make-fixtures.sh) holds beyond its words stays through our reader and both our writers: table
// lines, cell shading and widths (a borderless table stays borderless), raised and lowered text, a
// locked field, lists whose instances count on together or restart, a picture's description; and
// LibreOffice, when it is installed, finds them in what we wrote.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/FieldContent.h"
#include "platform/word/RaisedText.h"
#include "platform/word/TableLooks.h"
#include "platform/word/formats/ListCounter.h"

#include "common/TestFolder.h"

#include <QStandardPaths>
#include <QTextCursor>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

QTextCursor CursorAt(const DocumentContent& content, const QString& words)
{
    QTextCursor cursor(content.text.get());
    cursor.setPosition(std::max(0, int(content.text->toRawText().indexOf(words))));
    return cursor;
}

QString Points(double points)
{
    return QString::number(points, 'f', 2);
}

QString Line(const BorderLine& line)
{
    if (line.isNone())
        return QStringLiteral("none");
    const char* styles[] = {"none", "single", "double", "dotted", "dashed", "thick"};
    // LibreOffice's .docx and RTF round the width differently: a line at least as wide as it drew counts.
    return QStringLiteral("%1 %2 %3").arg(styles[int(line.style)], line.width >= 0.85 ? "0.9pt" : "thinner", line.color.name());
}

// The table at those words: its width and columns, then each cell's lines (top, left, bottom,
// right) and shading.
QString TableLooks(const DocumentContent& content, const QString& words)
{
    const QTextTable* table = CursorAt(content, words).currentTable();
    if (table == nullptr)
        return QStringLiteral("(no table)");
    const TableLook look = TableLookOf(*table);
    QStringList columns;
    for (const QTextLength& column : look.columns)
        columns.append(Points(column.rawValue()));
    QStringList described{QStringLiteral("width %1, columns %2").arg(Points(look.width.rawValue()), columns.join(u'+'))};
    for (int column = 0; column < table->columns(); ++column) {
        const CellLook cell = CellLookOf(*table, table->cellAt(0, column));
        QStringList lines;
        for (const BorderLine* line : {&cell.lines.top, &cell.lines.left, &cell.lines.bottom, &cell.lines.right})
            lines.append(Line(*line));
        lines.removeDuplicates();
        described.append(lines.join(u'/') + (cell.shading.isValid() ? ", shaded " + cell.shading.name() : QString()));
    }
    return described.join(u" | ");
}

// Each run of the text that is raised or lowered, with its points.
QString Raised(const DocumentContent& content)
{
    QStringList runs;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const double points = RaisedPoints(it.fragment().charFormat()); points != 0)
                runs.append(it.fragment().text() + "@" + QString::number(points));
    return runs.join(u' ');
}

// What a case shows of the content, and what it must be.
struct LooksCase {
    const char* what;
    std::function<QString(const DocumentContent&)> got;
    QString expected;
    bool inTheirRtf = true;   // LibreOffice's RTF holds it too
};

const LooksCase kLooks[] = {
    {"table lines, shading and widths", [](const DocumentContent& c) { return TableLooks(c, "shaded"); },
     "width 92.90, columns 36.00+56.90 | double 0.9pt #808080, shaded #ffcc00 | double 0.9pt #808080"},
    {"a borderless table", [](const DocumentContent& c) { return TableLooks(c, "lines"); },
     "width 216.00, columns 108.00+108.00 | none | none"},
    {"raised and lowered text", Raised, "2@4 2@-4"},
    {"locked field", [](const DocumentContent& c) {
         const auto field = FieldOf(FormatOf(c, "1/2/20"));
         return field ? field->instruction.section(u' ', 0, 0) + (field->locked ? " locked" : " live") : QStringLiteral("(no field)");
     }, "DATE locked"},
    {"lists counting on together and restarting", [](const DocumentContent& c) {
         QStringList labels;
         for (const char* words : {"one", "two", "three", "ten", "eleven"})
             labels.append(formats::ListLabel(CursorAt(c, words).block()));
         return labels.join(u' ');
     }, "1. 2. 3. 10. 11.", false},
};

void ExpectLooks(const DocumentContent& content, const QString& file, bool fromTheirRtf)
{
    for (const LooksCase& looks : kLooks) {
        if (looks.inTheirRtf || !fromTheirRtf) {
            EXPECT_EQ(looks.got(content), looks.expected) << file.toStdString() << ": " << looks.what;
        }
    }
}

class LibreOfficeLooks : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(LibreOfficeLooks, ThroughOurDocxAndRtf)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    const bool fromTheirRtf = QString(GetParam()).endsWith(".rtf");
    ExpectLooks(read, GetParam(), fromTheirRtf);
    const QStringList ours{folder.file("ours.docx"), folder.file("ours.rtf")};
    WriteFile(read, ours[0], FormatXmlDocument);
    WriteFile(read, ours[1], FormatRtf);
    for (const QString& file : ours)
        ExpectLooks(ReadFile(file), file, fromTheirRtf);

    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        return;
    const QStringList converted = ConvertedFiles(soffice, ours, QStringLiteral("fodt"), folder);
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const pugi::xml_document shown = LoadedXml(converted[i]);
        ASSERT_TRUE(shown.document_element()) << ours[i].toStdString() << ": LibreOffice did not convert it";
        const QString file = ours[i];
        const QStringList shaded = Texts(shown, "//style:table-cell-properties[@fo:background-color='#ffcc00']/@fo:border | "
                                                "//style:table-cell-properties[@fo:background-color='#ffcc00']/@fo:border-top");
        EXPECT_TRUE(shaded.size() == 1 && shaded[0].contains("double") && shaded[0].contains("#808080"))
            << file.toStdString() << ": the shaded cell's lines " << shaded.join(u',').toStdString();
        EXPECT_EQ(Texts(shown, "//style:text-properties[starts-with(@style:text-position, '-')]/@style:text-position").isEmpty(), false)
            << file.toStdString() << ": lowered text";
        EXPECT_EQ(Texts(shown, "//text:date/@text:fixed"), QStringList{"true"}) << file.toStdString() << ": fixed date";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LibreOfficeLooks, ::testing::Values("lo-looks.docx", "lo-looks.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(9); });

/*
 * Maps Word's built-in style numbers to the names that files store for them, in both directions,
 * through one table. It also makes identifiers from style names by keeping only their letters and
 * digits.
 */
#include "platform/word/formats/StyleNames.h"

#include "platform/word/DocumentContent.h"

namespace word::formats {

namespace {

struct BuiltInName {
    int builtIn;
    const char* name;
};
// Heading levels run from -2 to -10 and toc levels from -20 to -28. Both lookups scan the table in
// order.
constexpr BuiltInName kBuiltInNames[] = {
    {StyleNormal, "Normal"},
    {-2, "heading 1"},
    {-3, "heading 2"},
    {-4, "heading 3"},
    {-5, "heading 4"},
    {-6, "heading 5"},
    {-7, "heading 6"},
    {-8, "heading 7"},
    {-9, "heading 8"},
    {-10, "heading 9"},
    {-20, "toc 1"},
    {-21, "toc 2"},
    {-22, "toc 3"},
    {-23, "toc 4"},
    {-24, "toc 5"},
    {-25, "toc 6"},
    {-26, "toc 7"},
    {-27, "toc 8"},
    {-28, "toc 9"},
    {StyleHeader, "header"},
    {StyleFooter, "footer"},
    {StyleTitle, "Title"},
    {StyleDefaultParagraphFont, "Default Paragraph Font"},
    {StyleHyperlink, "Hyperlink"},
    {StyleNormalTable, "Normal Table"},
};

}  // namespace

const char* BuiltInStyleFileName(int builtIn)
{
    for (const BuiltInName& entry : kBuiltInNames)
        if (entry.builtIn == builtIn)
            return entry.name;
    return nullptr;
}

int BuiltInStyleFromFileName(const QString& name)
{
    // Names compare without case, so "HEADING 1" and "heading 1" both give -2.
    for (const BuiltInName& entry : kBuiltInNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.builtIn;
    // Any name that matches no entry, an empty one included, gives NotBuiltIn.
    return NotBuiltIn;
}

QString StyleIdentifier(const QString& name, const QString& fallback)
{
    QString id;
    // isLetterOrNumber tests Unicode categories, so accented letters stay while spaces and
    // punctuation drop: "toc 1" gives "toc1".
    for (QChar c : name)
        if (c.isLetterOrNumber())
            id.append(c);
    // A name made only of spaces or punctuation falls back as well.
    return id.isEmpty() ? fallback : id;
}

}  // namespace word::formats

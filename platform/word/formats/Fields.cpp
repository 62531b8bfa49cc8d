/*
 * Parses and builds Word field instructions for hyperlinks and tables of contents, and moves links
 * and TOC settings in and out of Qt text formats. FieldWords splits an instruction into words for
 * HyperlinkField and TocField to read. HyperlinkInstruction and TocInstruction build instructions
 * those readers accept, and the format helpers store links and TOC settings as QTextCharFormat and
 * block-format properties.
 */
#include "platform/word/formats/Fields.h"

#include <QRegularExpression>

#include <utility>

namespace word::formats {

QStringList FieldWords(const QString& instruction)
{
    // A quoted run is one word without its quotes; anything else is a run of non-spaces. For
    // example, HYPERLINK "a b" \l x gives HYPERLINK, a b, \l and x.
    static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList words;
    for (auto it = word.globalMatch(instruction); it.hasNext();) {
        const auto match = it.next();
        words.append(match.captured(0).startsWith(QLatin1Char('"')) ? match.captured(1) : match.captured(2));
    }
    return words;
}

std::optional<LinkTarget> HyperlinkField(const QStringList& words)
{
    if (words.isEmpty() || words.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    LinkTarget link;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words[i];
        // \l takes the next word as the sub-address and \o takes it as the tip. The first
        // non-switch word is the address, and later ones are ignored.
        if ((w == QLatin1String("\\l") || w == QLatin1String("\\o")) && i + 1 < words.size())
            (w == QLatin1String("\\l") ? link.subAddress : link.tip) = words[++i];
        else if (!w.startsWith(QLatin1Char('\\')) && link.address.isEmpty())
            link.address = w;
    }
    // An address of "#Intro" with no \l becomes the sub-address "Intro", with an empty address.
    if (link.address.startsWith(QLatin1Char('#')) && link.subAddress.isEmpty())  // a place in this document
        link.subAddress = std::exchange(link.address, {}).mid(1);
    return link;
}

std::optional<TableOfContentsSettings> TocField(const QStringList& words)
{
    if (words.isEmpty() || words.first().compare(QLatin1String("TOC"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    TableOfContentsSettings settings;
    settings.useHyperlinks = words.contains(QLatin1String("\\h"));
    settings.includePageNumbers = !words.contains(QLatin1String("\\n"));
    const qsizetype levels = words.indexOf(QLatin1String("\\o"));
    // \o "2-4" gives levels 2 to 4. Both ends are clamped to 9, the upper end is at least 1, and
    // the lower end is never above the upper. A lone "3" gives 3 to 3, and without \o the defaults
    // stay.
    if (levels >= 0 && levels + 1 < words.size()) {
        const QStringList range = words[levels + 1].split(QLatin1Char('-'));
        settings.upperHeadingLevel = qBound(1, range.value(0).toInt(), 9);
        settings.lowerHeadingLevel = qBound(settings.upperHeadingLevel, range.value(1).toInt(), 9);
    }
    return settings;
}

// Each part is quoted: address "a.docx" with sub-address "top" gives HYPERLINK "a.docx" \l "top".
QString HyperlinkInstruction(const LinkTarget& link)
{
    QString instruction = QStringLiteral("HYPERLINK");
    if (!link.address.isEmpty())
        instruction += QStringLiteral(" \"%1\"").arg(link.address);
    if (!link.subAddress.isEmpty())
        instruction += QStringLiteral(" \\l \"%1\"").arg(link.subAddress);
    if (!link.tip.isEmpty())
        instruction += QStringLiteral(" \\o \"%1\"").arg(link.tip);
    return instruction;
}

QString TocInstruction(const TableOfContentsSettings& settings)
{
    QString instruction =
        QStringLiteral("TOC \\o \"%1-%2\"").arg(settings.upperHeadingLevel).arg(settings.lowerHeadingLevel);
    if (settings.useHyperlinks)
        instruction += QStringLiteral(" \\h");
    if (!settings.includePageNumbers)
        instruction += QStringLiteral(" \\n");
    return instruction + QStringLiteral(" \\z \\u");
}

std::optional<LinkTarget> LinkOf(const QTextCharFormat& format)
{
    // A format counts as a link only when it is an anchor with an href or a sub-address.
    const QString sub = format.property(HyperlinkSubAddressProperty).toString();
    if (!format.isAnchor() || (format.anchorHref().isEmpty() && sub.isEmpty()))
        return std::nullopt;
    return LinkTarget{format.anchorHref(), sub, format.toolTip()};
}

void ApplyLink(QTextCharFormat& format, const LinkTarget& link)
{
    // The href is set even when it is empty. The tip and sub-address are set only when present, so
    // a value already in the format is kept.
    format.setAnchor(true);
    format.setAnchorHref(link.address);
    if (!link.tip.isEmpty())
        format.setToolTip(link.tip);
    if (!link.subAddress.isEmpty())
        format.setProperty(HyperlinkSubAddressProperty, link.subAddress);
}

std::optional<TableOfContentsSettings> TocOf(const QTextBlock& block)
{
    const QVariant value = block.blockFormat().property(TableOfContentsProperty);
    // An invalid block, or one whose block format has no convertible TOC value, gives none.
    if (!block.isValid() || !value.canConvert<TableOfContentsSettings>())
        return std::nullopt;
    return value.value<TableOfContentsSettings>();
}

// True when the next block holds the same table of contents. At the last block the next block is
// invalid, so the result is false.
bool TocGoesOn(const QTextBlock& block, int tocId)
{
    const auto next = TocOf(block.next());
    return next && next->id == tocId;
}

}  // namespace word::formats

#include "platform/word/formats/ListLevels.h"

#include "platform/word/DocumentContent.h"

#include <QRegularExpression>

namespace word::formats {

bool IsBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QTextListFormat ListFormatOf(const ListLevel& level)
{
    QTextListFormat format;
    format.setStyle(level.style);
    format.setIndent(level.level + 1);
    if (!IsBullet(level.style)) {
        format.setNumberPrefix(level.prefix);
        format.setNumberSuffix(level.suffix);
        if (level.start != 1)
            format.setProperty(ListStartProperty, level.start);
    }
    return format;
}

ListLevel ListLevelOf(const QTextListFormat& format)
{
    ListLevel level;
    level.style = format.style();
    level.level = std::clamp(format.indent() - 1, 0, 8);
    level.start = format.hasProperty(ListStartProperty) ? format.intProperty(ListStartProperty) : 1;
    level.prefix = format.numberPrefix();
    level.suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    if (level.style == QTextListFormat::ListCircle)
        level.bullet = QStringLiteral("o");
    else if (level.style == QTextListFormat::ListSquare)
        level.bullet = QStringLiteral("\u25AA");
    return level;
}

void SplitLevelText(const QString& text, ListLevel& level)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const QRegularExpressionMatch m = placeholder.match(text);
    if (!m.hasMatch())
        return;
    level.prefix = text.left(m.capturedStart());
    level.suffix = text.mid(m.capturedEnd());
}

}  // namespace word::formats

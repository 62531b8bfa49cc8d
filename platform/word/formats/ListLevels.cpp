/*
 * Converts between a ListLevel and the QTextListFormat an editor holds. Fields the format has no
 * slot for (start, level text, legal, group, bullet, bullet font) go into custom properties.
 * ListLevelOf reads back what ListFormatOf writes and puts defaults in for properties that are
 * absent. SplitLevelText and LevelText turn a file's level text into prefix and suffix around the
 * level's own number and back again.
 */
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
    // The format's indent counts from 1, so level 0 is indent 1; ListLevelOf subtracts 1 again.
    format.setIndent(level.level + 1);
    if (!IsBullet(level.style)) {
        format.setNumberPrefix(level.prefix);
        format.setNumberSuffix(level.suffix);
        // A start of 1 is not stored because ListLevelOf reads a missing start as 1.
        if (level.start != 1)
            format.setProperty(ListStartProperty, level.start);
        if (!level.text.isEmpty())
            format.setProperty(ListLevelTextProperty, level.text);
        if (level.legal)
            format.setProperty(ListLegalProperty, true);
    }
    if (!level.group.isEmpty())
        format.setProperty(ListGroupProperty, level.group);
    // Bullet styles always store their character, so a custom bullet survives the round trip.
    if (IsBullet(level.style)) {
        format.setProperty(ListBulletProperty, level.bullet);
        if (!level.bulletFont.isEmpty())
            format.setProperty(ListBulletFontProperty, level.bulletFont);
    }
    return format;
}

ListLevel ListLevelOf(const QTextListFormat& format)
{
    ListLevel level;
    level.style = format.style();
    // An indent of 0, or one deeper than 9, is clamped into the 0..8 level range.
    level.level = std::clamp(format.indent() - 1, 0, 8);
    level.start = format.hasProperty(ListStartProperty) ? format.intProperty(ListStartProperty) : 1;
    level.prefix = format.numberPrefix();
    // A missing suffix means ".", while an explicitly empty suffix is present and stays empty.
    level.suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    level.text = format.stringProperty(ListLevelTextProperty);
    level.legal = format.boolProperty(ListLegalProperty);
    level.group = format.stringProperty(ListGroupProperty);
    // A disc without a stored bullet keeps the struct's default character.
    if (format.hasProperty(ListBulletProperty))
        level.bullet = format.stringProperty(ListBulletProperty);
    else if (level.style == QTextListFormat::ListCircle)
        level.bullet = QStringLiteral("o");
    else if (level.style == QTextListFormat::ListSquare)
        level.bullet = QStringLiteral("\u25AA");
    level.bulletFont = format.stringProperty(ListBulletFontProperty);
    return level;
}

void SplitLevelText(const QString& text, ListLevel& level)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    // Text without any %1..%9 placeholder leaves the level unchanged.
    if (!placeholder.match(text).hasMatch())
        return;
    level.text = text;
    // Builds "%" followed by the 1-based level, so level 1 looks for "%2".
    const QString own = QStringLiteral("%%1").arg(level.level + 1);
    const qsizetype at = text.indexOf(own);
    if (at < 0) {
        level.prefix = text;  // a level that shows only higher levels' numbers
        level.suffix.clear();
        return;
    }
    // For level 1 and "%1.%2.", "%2" is found at index 3, which gives prefix "%1." and suffix ".".
    level.prefix = text.left(at);
    level.suffix = text.mid(at + own.size());
}

QString LevelText(const ListLevel& level)
{
    if (!level.text.isEmpty())
        return level.text;
    // Level 0 with prefix "(" and suffix ")" gives "(%1)".
    return level.prefix + QStringLiteral("%%1").arg(level.level + 1) + level.suffix;
}

}  // namespace word::formats

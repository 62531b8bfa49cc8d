/*
 * Counts, by kind, the content a file held that the word processor cannot keep, and turns those
 * counts into the text shown when the file opens and the question asked before a save overwrites
 * it.
 */
#include "platform/word/UnkeptContent.h"

#include <QStringList>

namespace word {

// A kind added again adds to its total, so add("tables", 2) then add("tables", 3) gives 5;
// operator[] starts an unseen kind at 0.
void UnkeptContent::add(const QString& kind, int count) { counts_[kind] += count; }

void UnkeptContent::merge(const UnkeptContent& other)
{
    for (auto it = other.counts_.cbegin(); it != other.counts_.cend(); ++it)
        add(it.key(), it.value());
}

QString UnkeptContent::list() const
{
    QStringList lines;
    // QMap walks its keys in sorted order, so the kinds are listed alphabetically, whatever order
    // they were added in.
    for (auto it = counts_.cbegin(); it != counts_.cend(); ++it)
        lines.append(QStringLiteral("- %1: %2").arg(it.key()).arg(it.value()));
    // Lines are joined with CRLF and no line break follows the last; with no kinds the list is an
    // empty string.
    return lines.join(QStringLiteral("\r\n"));
}

QString UnkeptContent::notice(const QString& path) const
{
    return QStringLiteral("This file holds content that cannot be kept here:\r\n%1\r\nIt is left out of the "
                          "document; saving over the file would lose it.\r\n(%2)")
        .arg(list(), path);
}

QString UnkeptContent::saveQuestion(const QString& path) const
{
    return QStringLiteral("Saving over this file loses content this word processor cannot keep:\r\n%1\r\n"
                          "Save over it anyway, save as another file, or cancel?\r\n(%2)")
        .arg(list(), path);
}

}  // namespace word

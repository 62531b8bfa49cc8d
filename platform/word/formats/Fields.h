#pragma once
// Word's fields as files hold them (HYPERLINK and TOC instructions) and links as the content
// model holds them, shared by the readers and writers of every format that has fields.
#include "platform/word/DocumentContent.h"

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>

#include <optional>

namespace word::formats {

struct LinkTarget {
    QString address, subAddress, tip;
    bool operator==(const LinkTarget&) const = default;
};

// The words of an instruction: HYPERLINK "x" \l "y" -> HYPERLINK, x, \l, y.
QStringList FieldWords(const QString& instruction);
std::optional<LinkTarget> HyperlinkField(const QStringList& words);
// The settings of a TOC instruction; its id is left to the caller.
std::optional<TableOfContentsSettings> TocField(const QStringList& words);
QString HyperlinkInstruction(const LinkTarget& link);
QString TocInstruction(const TableOfContentsSettings& settings);

// The link a run's format carries, if any.
std::optional<LinkTarget> LinkOf(const QTextCharFormat& format);
void ApplyLink(QTextCharFormat& format, const LinkTarget& link);

// The table of contents a paragraph belongs to, if any.
std::optional<TableOfContentsSettings> TocOf(const QTextBlock& block);
// Whether the paragraph after this one belongs to the same table of contents.
bool TocGoesOn(const QTextBlock& block, int tocId);

}  // namespace word::formats

/*
 * Finds the base text of a ruby EQ field instruction, so that a reader can show the field as plain
 * text.
 */
#include "platform/word/formats/RubyFields.h"

#include <QRegularExpression>

namespace word::formats {

QString RubyBaseText(const QString& instruction)
{
    // The match ignores case and lets dot cross newlines. The second capture is everything after
    // the comma that follows the reading's bracketed group, up to the instruction's last closing
    // bracket.
    static const QRegularExpression ruby(QStringLiteral("^\\s*EQ\\b.*\\\\o\\s*(?:\\\\a[a-z]?\\s*)?\\(\\s*\\\\s\\s*\\\\("
                                                        "?:up|do)\\s*-?\\d+\\s*\\((.*)\\)\\s*,(.*)\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = ruby.match(instruction);
    // Any instruction that is not ruby in this form gives an empty string.
    return match.hasMatch() ? match.captured(2) : QString();
}

}  // namespace word::formats

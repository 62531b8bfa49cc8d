#include "platform/word/CharacterReset.h"

#include "platform/word/Document.h"
#include "platform/word/TextEditing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {

namespace {

// The style's look with what belongs to the text rather than to its look: links and revision marks.
QTextCharFormat StyleLookKeeping(QTextCharFormat look, const QTextCharFormat& own)
{
    const QMap<int, QVariant> properties = own.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        if (it.key() >= QTextFormat::UserProperty || it.key() == QTextFormat::AnchorHref ||
            it.key() == QTextFormat::AnchorName || it.key() == QTextFormat::IsAnchor)
            look.setProperty(it.key(), it.value());
    return look;
}

// A stretch of text, or a paragraph's mark, and the format it is to have.
struct Part {
    int from, to;
    QTextCharFormat format;
    bool paragraphMark;
};

}  // namespace

void ResetCharacterFormatting(const Range& range)
{
    range.text();  // a closed document or an injected fault fails here, as any member does
    DocumentContent& data = range.document()->data();
    QTextDocument& text = *data.text;
    QTextCursor cursor = TextCursor(text, range.start(), range.end());
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // Collected first: changing formats splits and merges the fragments being walked.
    QList<Part> parts;
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
        const QTextCharFormat look = ResolvedCharFormat(
            data.styles, block.blockFormat().property(ParagraphStyleProperty).toString());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to && fragment.charFormat().objectType() == QTextFormat::NoObject)
                parts.append({from, to, StyleLookKeeping(look, fragment.charFormat()), false});
        }
        parts.append({block.position(), block.position(), StyleLookKeeping(look, block.charFormat()), true});
    }
    cursor.beginEditBlock();
    for (const Part& part : parts) {
        cursor.setPosition(part.from);
        if (part.paragraphMark) {
            cursor.setBlockCharFormat(part.format);
            continue;
        }
        cursor.setPosition(part.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(part.format);
    }
    cursor.endEditBlock();
}

}  // namespace word

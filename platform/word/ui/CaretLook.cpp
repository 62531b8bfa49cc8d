#include "platform/word/ui/CaretLook.h"

#include "platform/word/DocumentContent.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace word::ui {

namespace {

bool IsObject(const QTextCharFormat& format) { return format.objectType() != QTextFormat::NoObject; }

// An object's format without what makes it one: its type, a reference's raised place and style, and
// the note or comment it names.
QTextCharFormat WithoutObject(QTextCharFormat format)
{
    if (!IsObject(format))
        return format;
    format.setObjectType(QTextFormat::NoObject);
    for (int property : {int(QTextFormat::TextVerticalAlignment), int(CharacterStyleProperty), int(NoteIdProperty),
                         int(CommentIdProperty)})
        format.clearProperty(property);
    return format;
}

// The look of the nearest text before the caret in its paragraph, else of the paragraph's mark.
QTextCharFormat TextLookBefore(QTextCursor probe)
{
    const QTextBlock block = probe.block();
    while (probe.position() > block.position()) {
        QTextCursor before(probe);
        before.setPosition(probe.position() - 1);
        before.setPosition(probe.position(), QTextCursor::KeepAnchor);
        if (!IsObject(before.charFormat()))
            return before.charFormat();
        probe.setPosition(probe.position() - 1);
    }
    return WithoutObject(block.charFormat());
}

}  // namespace

void TakeTextLook(QTextEdit* editor)
{
    const QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection() || !IsObject(cursor.charFormat()))
        return;
    editor->setCurrentCharFormat(TextLookBefore(cursor));
}

void KeepTextLookAtCaret(QTextEdit* editor)
{
    QObject::connect(editor, &QTextEdit::cursorPositionChanged, editor, [editor] { TakeTextLook(editor); });
}

}  // namespace word::ui

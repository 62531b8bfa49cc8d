/*
 * Hides HiddenTextProperty characters without taking them out of the text; both entry points share
 * ForEachHiddenFragment, which hands over a cursor selecting each hidden fragment of a block. The
 * view gets transparent selections over them for the blocks meeting the clip, and a print copy has
 * them removed.
 */
#include "platform/word/HiddenText.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {

namespace {

// The hidden fragments of a block as cursors over them.
template <typename Visit>
void ForEachHiddenFragment(const QTextBlock& block, Visit visit)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().boolProperty(HiddenTextProperty))
            continue;
        // QTextCursor takes a non-const document.
        QTextCursor cursor(const_cast<QTextDocument*>(block.document()));
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        visit(cursor);
    }
}

}  // namespace

QList<QAbstractTextDocumentLayout::Selection> HiddenTextSelections(const QTextDocument& document, const QRectF& clip)
{
    QList<QAbstractTextDocumentLayout::Selection> selections;
    QTextCharFormat unseen;
    // Foreground, background and underline all transparent: the hidden characters paint nothing,
    // though they keep their room in the line.
    unseen.setForeground(Qt::transparent);
    unseen.setBackground(Qt::transparent);
    unseen.setUnderlineColor(Qt::transparent);
    ForEachBlockBetween(document, clip.top(), clip.bottom(), [&](const QTextBlock& block, const QRectF&) {
        ForEachHiddenFragment(block, [&](const QTextCursor& cursor) { selections.append({cursor, unseen}); });
    });
    return selections;
}

void RemoveHiddenText(QTextDocument& copy)
{
    // All cursors are gathered before any removal, so the fragment walk never runs over text that
    // is changing.
    QList<QTextCursor> hidden;
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
        ForEachHiddenFragment(block, [&](const QTextCursor& cursor) { hidden.append(cursor); });
    for (QTextCursor& cursor : hidden)  // cursors follow the removals before them
        cursor.removeSelectedText();
}

}  // namespace word

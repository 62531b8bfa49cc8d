/*
 * Maps a range's paragraphs to Word list types on Qt lists. listType reads the first paragraph's
 * list style. apply takes each paragraph the range touches out of its list and then, unless the
 * type is none or all of them already had it, puts them into one new list with that type's default
 * format.
 */
#include "platform/word/ListFormat.h"

#include "platform/word/Document.h"
#include "platform/word/TextEditing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace word {

namespace {

int TypeOf(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return ListNoNumbering;
    const QTextListFormat::Style style = list->format().style();
    // Disc, circle and square are bullets; any other list style counts as simple numbering.
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    return bullet ? ListBullet : ListSimpleNumbering;
}

QTextListFormat DefaultFormat(int type)
{
    QTextListFormat format;
    format.setIndent(1);
    format.setStyle(type == ListBullet ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
    // Numbered lists read "1.", "2." and so on.
    if (type != ListBullet)
        format.setNumberSuffix(QStringLiteral("."));
    return format;
}

QList<QTextBlock> Blocks(const QTextCursor& paragraphs)
{
    QList<QTextBlock> blocks;
    const QTextDocument* text = paragraphs.document();
    // From the block holding the selection start through the block holding its end, both included.
    const QTextBlock last = text->findBlock(paragraphs.selectionEnd());
    for (QTextBlock b = text->findBlock(paragraphs.selectionStart()); b.isValid(); b = b.next()) {
        blocks.append(b);
        if (b == last)
            break;
    }
    return blocks;
}

void TakeOutOfLists(const QList<QTextBlock>& blocks)
{
    for (const QTextBlock& block : blocks)
        if (QTextList* list = block.textList()) {
            list->remove(block);
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            // Indent set to 0 so the paragraph goes back to the margin once out of the list.
            format.setIndent(0);
            cursor.setBlockFormat(format);
        }
}

}  // namespace

int ListFormat::listType() const
{
    range_.enter("ListFormat.listType");
    return TypeOf(range_.doc_->data().text->findBlock(range_.start()));
}

void ListFormat::applyBulletDefault() { apply(ListBullet, "ListFormat.applyBulletDefault"); }

void ListFormat::applyNumberDefault() { apply(ListSimpleNumbering, "ListFormat.applyNumberDefault"); }

void ListFormat::removeNumbers() { apply(ListNoNumbering, "ListFormat.removeNumbers"); }

void ListFormat::apply(int type, const char* operation)
{
    range_.enter(operation);
    range_.requireMainText();
    QTextCursor cursor = ParagraphsCursor(*range_.doc_->data().text, range_.anchor_->start, range_.anchor_->end);
    const QList<QTextBlock> blocks = Blocks(cursor);
    // Measured before TakeOutOfLists, which clears the list membership TypeOf reads. When every
    // paragraph already has the type, applying it again leaves them all plain.
    const bool already = std::all_of(blocks.cbegin(), blocks.cend(),
                                     [type](const QTextBlock& b) { return TypeOf(b) == type; });
    // One edit block, so undo restores the old lists in a single step.
    cursor.beginEditBlock();
    TakeOutOfLists(blocks);
    if (type != ListNoNumbering && !already) {
        QTextCursor first(blocks.first());
        QTextList* list = first.createList(DefaultFormat(type));
        for (const QTextBlock& block : blocks.mid(1))
            list->add(block);
    }
    cursor.endEditBlock();
}

}  // namespace word

/*
 * Finds where a named bookmark starts by scanning every fragment of the main text, and decides
 * from a character format whether a link leads to a bookmark inside the document.
 */
#include "platform/word/Bookmarks.h"

#include "platform/word/DocumentContent.h"

#include <QTextBlock>
#include <QTextDocument>

namespace word {

int BookmarkPosition(const QTextDocument& text, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Anchor names and point bookmarks mark a bookmark's start at their fragment; the
            // first match in document order wins.
            if (format.anchorNames().contains(name) ||
                format.property(PointBookmarksProperty).toStringList().contains(name))
                return it.fragment().position();
        }
        // A bookmark kept on the block sits at its paragraph mark: a block at 10 of length 5 gives
        // 14.
        if (block.blockFormat().property(EndBookmarksProperty).toStringList().contains(name))
            return block.position() + block.length() - 1;
    }
    return -1;
}

QString InternalLinkTarget(const QTextCharFormat& format)
{
    if (!format.isAnchor())
        return {};
    const QString href = format.anchorHref();
    const QString sub = format.property(HyperlinkSubAddressProperty).toString();
    // A missing href, or one that is exactly '#' plus the sub-address, keeps the link inside the
    // document.
    if (href.isEmpty() || href == QLatin1Char('#') + sub)
        return sub;
    return {};
}

}  // namespace word

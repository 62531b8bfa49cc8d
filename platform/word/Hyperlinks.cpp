/*
 * Hyperlink wraps a Range over the link text; each getter goes through format(), which enters the
 * operation and reads the character format at the range's start, throwing ObjectDeleted once that
 * is no longer a link. Hyperlinks recomputes its link runs from the text on each count or item
 * call, so indexes follow the current text, and add writes the Hyperlink style and anchor
 * properties over a range.
 */
#include "platform/word/Hyperlinks.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/TextEditing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

bool IsLink(const QTextCharFormat& format)
{
    // An anchor counts as a link only with an address or a sub-address; a bare named anchor does
    // not.
    return format.isAnchor() && (!format.anchorHref().isEmpty() || format.hasProperty(HyperlinkSubAddressProperty));
}

bool SameLink(const QTextCharFormat& a, const QTextCharFormat& b)
{
    return a.anchorHref() == b.anchorHref() &&
           a.property(HyperlinkSubAddressProperty) == b.property(HyperlinkSubAddressProperty);
}

}  // namespace

QTextCharFormat Hyperlink::format(const char* operation)
{
    const DocumentPtr doc = range_.document();
    doc->enter(operation);
    const QTextCharFormat format = CharFormatAt(*doc->textDocument(), range_.anchor()->start);
    if (!IsLink(format))
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The hyperlink no longer exists."));
    return format;
}

QString Hyperlink::address()
{
    const QTextCharFormat f = format("Hyperlink.address");
    // add stores a link with only a sub-address as '#' plus the sub-address, so such an href
    // yields an empty address.
    return f.anchorHref().startsWith(u'#') ? QString() : f.anchorHref();
}

QString Hyperlink::subAddress()
{
    return format("Hyperlink.subAddress").property(HyperlinkSubAddressProperty).toString();
}

QString Hyperlink::screenTip() { return format("Hyperlink.screenTip").toolTip(); }

QString Hyperlink::textToDisplay()
{
    // Called only to throw if the link is gone.
    format("Hyperlink.textToDisplay");
    return range_.text();
}

Hyperlinks::Hyperlinks(DocumentPtr doc, int start, int end) : doc_(std::move(doc)), start_(start), end_(end) {}

QList<std::pair<int, int>> Hyperlinks::spans()
{
    const QTextDocument& text = *doc_->textDocument();
    // A negative end_ means the whole text; characterCount includes the final paragraph separator.
    const int end = end_ < 0 ? text.characterCount() : end_;
    QList<std::pair<int, int>> found;
    QTextCharFormat previous;
    for (QTextBlock block = text.findBlock(start_); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            // A fragment only partly inside [start_, end_) is taken whole. Any skipped fragment
            // clears previous, so two links to the same place with plain text between them stay
            // two.
            if (!IsLink(format) || f.position() + f.length() <= start_ || f.position() >= end) {
                previous = QTextCharFormat();
                continue;
            }
            // Adjacent fragments of one link, such as link text with one bold word, merge into a
            // single run.
            if (!found.isEmpty() && found.last().second == f.position() && SameLink(previous, format))
                found.last().second = f.position() + f.length();
            else
                found.append({f.position(), f.position() + f.length()});
            previous = format;
        }
    return found;
}

int Hyperlinks::count()
{
    doc_->enter("Hyperlinks.count");
    return int(spans().size());
}

Hyperlink Hyperlinks::item(int index)
{
    doc_->enter("Hyperlinks.item");
    const QList<std::pair<int, int>> found = spans();
    CheckIndex(index, found.size());
    // Indexes count from 1, and the Range covers the whole merged run.
    return Hyperlink(Range(doc_, doc_->newAnchor(MainTextStory, 0, found[index - 1].first, found[index - 1].second)));
}

Hyperlink Hyperlinks::add(const Range& anchor, const QString& address, const QString& subAddress,
                          const QString& screenTip, const QString& textToDisplay)
{
    doc_->enter("Hyperlinks.add");
    if (anchor.document() != doc_ || anchor.storyType() != MainTextStory)
        throw OleError(OleError::BadParameter, QStringLiteral("A hyperlink can only go into the main text."));
    if (address.isEmpty() && subAddress.isEmpty())
        throw OleError(OleError::BadParameter, QStringLiteral("A hyperlink needs an address."));
    Range linked = anchor.duplicate();
    if (!textToDisplay.isEmpty())
        linked.setText(textToDisplay);
    else if (linked.start() == linked.end())
        linked.setText(address.isEmpty() ? subAddress : address);
    QTextCharFormat format = ResolvedCharFormat(doc_->data().styles, QStringLiteral("Hyperlink"));
    format.setProperty(CharacterStyleProperty, QStringLiteral("Hyperlink"));
    format.setAnchor(true);
    format.setAnchorHref(address.isEmpty() ? QLatin1Char('#') + subAddress : address);
    if (!subAddress.isEmpty())
        format.setProperty(HyperlinkSubAddressProperty, subAddress);
    if (!screenTip.isEmpty())
        format.setToolTip(screenTip);
    QTextCursor cursor = TextCursor(*doc_->textDocument(), linked.start(), linked.end());
    // Merging keeps the text's other character properties, such as bold, under the link's own.
    cursor.mergeCharFormat(format);
    return Hyperlink(linked);
}

}  // namespace word

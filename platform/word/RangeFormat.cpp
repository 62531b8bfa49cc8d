// Character and paragraph formatting of a range.
#include "platform/word/Range.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/TextEditing.h"

#include "platform/vcl/Colors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace word {
namespace {

// Formats the cursor's selection. A range of nothing but a paragraph or cell mark (an empty cell,
// an empty last paragraph) formats the mark, and text written there later takes that format.
void MergeInto(QTextCursor& cursor, bool markOnly, const QTextCharFormat& format)
{
    // With markOnly set but no selection, TextCursor found no characters to select, so only the
    // block's char format can carry the change. A selection merges over its characters and leaves
    // the block's char format alone.
    if (markOnly && !cursor.hasSelection())
        cursor.mergeBlockCharFormat(format);
    else
        cursor.mergeCharFormat(format);
}

}  // namespace

// ---- Font ----------------------------------------------------------------------------------------

QTextCharFormat Font::format(const char* operation) const
{
    // Only the range's start is read, so a range that spans several formats reports what
    // CharFormatAt gives there. The start is clamped to characterCount() - 1, the last valid
    // position: in a document holding "ab" (count 3), a start of 5 reads at 2.
    range_.enter(operation);
    range_.requireMainText();
    const QTextDocument& doc = *range_.doc_->data().text;
    return CharFormatAt(doc, qMin(range_.anchor_->start, doc.characterCount() - 1));
}

// The setters below that write a value go through here. enter and requireMainText run first, then
// the new properties merge over the existing ones, so any property not set in format stays as it
// was.
void Font::merge(const char* operation, const QTextCharFormat& format)
{
    range_.enter(operation);
    range_.requireMainText();
    QTextCursor cursor = TextCursor(*range_.doc_->data().text, range_.anchor_->start, range_.anchor_->end);
    // markOnly is true for any non-empty range; MergeInto acts on it only when the cursor ended up
    // without a selection.
    MergeInto(cursor, range_.anchor_->end > range_.anchor_->start, format);
}

// Turning a property off touches only the characters that have it, because some switches share one
// Qt property. Small caps and all caps are both fontCapitalization; superscript and subscript are
// both verticalAlignment. Merging MixedCase over text that mixes all caps and small caps would
// clear both when only small caps was switched off.
void Font::switchFormat(const char* operation, bool on, bool (*has)(const QTextCharFormat&),
                        const QTextCharFormat& format)
{
    if (on)
        return merge(operation, format);
    range_.enter(operation);
    range_.requireMainText();
    QTextDocument& text = *range_.doc_->data().text;
    QTextCursor cursor = TextCursor(text, range_.anchor_->start, range_.anchor_->end);
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    // An empty selection is judged by the format at the cursor, and is reset only when that format
    // has the property.
    if (start == end) {
        if (has(cursor.charFormat()))
            MergeInto(cursor, range_.anchor_->end > range_.anchor_->start, format);
        return;
    }
    // Spans are gathered first and merged afterwards, because merging splits and joins the
    // fragments being walked. Each fragment is clipped to [start, end): a fragment at 3..9 under a
    // selection of 5..12 gives 5..9.
    QList<std::pair<int, int>> parts;
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position()),
                      to = std::min(end, fragment.position() + fragment.length());
            if (from < to && has(fragment.charFormat()))
                parts.append({from, to});
        }
    // All the merges form one edit block, so a single undo reverts the switch.
    cursor.beginEditBlock();
    for (const auto& [from, to] : parts) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

QString Font::name() const
{
    const QTextCharFormat f = format("Font.name");
    // The first entry of the family list wins; when no list is set, the family of the resolved
    // font is used.
    return f.fontFamilies().toStringList().value(0, f.font().family());
}

void Font::setName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    merge("Font.setName", f);
}

double Font::size() const
{
    const QTextCharFormat f = format("Font.size");
    // A character with no size of its own shows the document's default font size, so that size is
    // reported.
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                     : range_.doc_->data().text->defaultFont().pointSizeF();
}

void Font::setSize(double points)
{
    // Zero and negative sizes are refused before anything changes.
    if (points <= 0)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    QTextCharFormat f;
    f.setFontPointSize(points);
    merge("Font.setSize", f);
}

// Any weight from Bold up counts, so heavier weights also read as bold. Turning bold off writes
// Normal rather than removing the weight.
bool Font::bold() const { return format("Font.bold").fontWeight() >= QFont::Bold; }

void Font::setBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge("Font.setBold", f);
}

bool Font::italic() const { return format("Font.italic").fontItalic(); }

void Font::setItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    merge("Font.setItalic", f);
}

bool Font::underline() const { return format("Font.underline").fontUnderline(); }

void Font::setUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    merge("Font.setUnderline", f);
}

int Font::color() const
{
    const QTextCharFormat f = format("Font.color");
    // A missing foreground, or one with no brush, is the automatic colour;
    // setColor(ColorAutomatic) produces it by clearing the foreground.
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return ColorAutomatic;
    return vcl::FromQColor(f.foreground().color());
}

void Font::setColor(int bgr)
{
    // A merge can only add properties, so it cannot express "no colour of its own". Instead each
    // character's format is rewritten without its foreground.
    if (bgr == ColorAutomatic) {
        range_.enter("Font.setColor");
        range_.requireMainText();
        QTextDocument& doc = *range_.doc_->data().text;
        QTextCursor edit(&doc);
        // The outer edit block gathers the per-character changes into one undo step.
        edit.beginEditBlock();
        const int start = range_.anchor_->start;
        // The end is clamped to characterCount() - 1, so p + 1 never passes the document's last
        // position.
        const int end = qMin(range_.anchor_->end, doc.characterCount() - 1);
        for (int p = start; p < end; ++p) {
            const QChar c = WordCharAt(doc, p);
            if (c == QChar(CellEndMark) || c == QChar(ParagraphMark))
                continue;  // a mark's selection would reach into the next cell or paragraph
            QTextCursor one(&doc);
            one.setPosition(p);
            one.setPosition(p + 1, QTextCursor::KeepAnchor);
            // Reading the full format and writing it back keeps every other property of the
            // character.
            QTextCharFormat f = one.charFormat();
            f.clearForeground();
            one.setCharFormat(f);
        }
        edit.endEditBlock();
        return;
    }
    QTextCharFormat f;
    f.setForeground(vcl::ToQColor(bgr));
    merge("Font.setColor", f);
}

namespace {

bool HasSmallCaps(const QTextCharFormat& f) { return f.fontCapitalization() == QFont::SmallCaps; }
bool HasAllCaps(const QTextCharFormat& f) { return f.fontCapitalization() == QFont::AllUppercase; }
bool HasSuperscript(const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }
bool HasSubscript(const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }

// The limit for Font.setSpacing in points, in either direction.
constexpr double kMaxSpacing = 1584;

}  // namespace

bool Font::smallCaps() const { return format("Font.smallCaps").fontCapitalization() == QFont::SmallCaps; }

void Font::setSmallCaps(bool on)
{
    QTextCharFormat f;
    f.setFontCapitalization(on ? QFont::SmallCaps : QFont::MixedCase);
    switchFormat("Font.setSmallCaps", on, HasSmallCaps, f);
}

bool Font::allCaps() const { return format("Font.allCaps").fontCapitalization() == QFont::AllUppercase; }

void Font::setAllCaps(bool on)
{
    QTextCharFormat f;
    f.setFontCapitalization(on ? QFont::AllUppercase : QFont::MixedCase);
    switchFormat("Font.setAllCaps", on, HasAllCaps, f);
}

bool Font::strikeThrough() const { return format("Font.strikeThrough").fontStrikeOut(); }

void Font::setStrikeThrough(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    // Single and double strike exclude each other: turning one on turns the other off, while
    // turning one off leaves the other alone.
    if (on)
        SetDoubleStrike(f, false);
    merge("Font.setStrikeThrough", f);
}

bool Font::doubleStrikeThrough() const { return DoubleStrike(format("Font.doubleStrikeThrough")); }

void Font::setDoubleStrikeThrough(bool on)
{
    QTextCharFormat f;
    SetDoubleStrike(f, on);
    if (on)
        f.setFontStrikeOut(false);
    merge("Font.setDoubleStrikeThrough", f);
}

bool Font::superscript() const
{
    return format("Font.superscript").verticalAlignment() == QTextCharFormat::AlignSuperScript;
}

void Font::setSuperscript(bool on)
{
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    switchFormat("Font.setSuperscript", on, HasSuperscript, f);
}

bool Font::subscript() const { return format("Font.subscript").verticalAlignment() == QTextCharFormat::AlignSubScript; }

void Font::setSubscript(bool on)
{
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    switchFormat("Font.setSubscript", on, HasSubscript, f);
}

double Font::spacing() const { return CharacterSpacing(format("Font.spacing")); }

void Font::setSpacing(double points)
{
    // The test is written as a negated <= so that NaN, which fails every comparison, is refused
    // too.
    if (!(std::abs(points) <= kMaxSpacing))
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    QTextCharFormat f;
    SetCharacterSpacing(f, points);
    merge("Font.setSpacing", f);
}

// ---- Range: highlight ----------------------------------------------------------------------------

int Range::highlightColorIndex() const { return HighlightOf(font().format("Range.highlightColorIndex")); }

// Highlight goes through the range's Font, so it gets the same entry checks and merge rules as the
// other character formats.
void Range::setHighlightColorIndex(int index)
{
    QTextCharFormat f;
    SetHighlight(f, index);
    font().merge("Range.setHighlightColorIndex", f);
}

// ---- ParagraphFormat -----------------------------------------------------------------------------

int ParagraphFormat::alignment() const
{
    range_.enter("ParagraphFormat.alignment");
    range_.requireMainText();
    // Only the paragraph that holds the range's start is read.
    const Qt::Alignment a = range_.doc_->data().text->findBlock(range_.anchor_->start).blockFormat().alignment();
    // Centre is checked first and left is the fallback, so any alignment that is not centre, right
    // or justify, including no alignment bit at all, reads as AlignLeft.
    if (a & Qt::AlignHCenter)
        return AlignCenter;
    if (a & Qt::AlignRight)
        return AlignRight;
    if (a & Qt::AlignJustify)
        return AlignJustify;
    return AlignLeft;
}

void ParagraphFormat::setAlignment(int alignment)
{
    range_.enter("ParagraphFormat.setAlignment");
    range_.requireMainText();
    // The table is indexed by the alignment constant, so AlignLeft through AlignJustify must run 0
    // to 3 in this order; the bounds check keeps the index in range.
    static const Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    if (alignment < AlignLeft || alignment > AlignJustify)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not an alignment.").arg(alignment));
    QTextCursor cursor = ParagraphsCursor(*range_.doc_->data().text, range_.anchor_->start, range_.anchor_->end);
    QTextBlockFormat f;
    f.setAlignment(Alignments[alignment]);
    // Merging the block format changes only the alignment and keeps each covered paragraph's
    // indents and spacing.
    cursor.mergeBlockFormat(f);
}

}  // namespace word

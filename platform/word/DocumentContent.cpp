/*
 * Builds a blank document's content and its default styles, and works out the look of a style from
 * its basedOn chain. Paragraphs get a new style through Restyle, which keeps formatting the text
 * set itself, while ReplaceStyle brings style edits into the text. Inserts page and section
 * breaks, splits the main text into sections, and reads the QTextDocument's characters as Word's
 * marks. The constructor uses DefaultStyles and ApplyParagraphStyle, so Normal must be in the
 * default list. Looks come from ResolvedCharFormat and ResolvedBlockFormat, which merge StyleChain
 * in order. Range text goes through MapCharacter.
 */
#include "platform/word/DocumentContent.h"
#include "platform/word/ContentTexts.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <set>

namespace word {
namespace {

const QString NormalName = QStringLiteral("Normal");
// Point sizes indexed by level - 1, so HeadingStyle accepts only levels 1 to 9.
constexpr int HeadingSizes[9] = {16, 14, 13, 12, 12, 12, 12, 12, 12};

StyleDefinition NormalStyle()
{
    StyleDefinition s;
    s.name = s.id = NormalName;
    s.builtIn = StyleNormal;
    s.charFormat.setFontFamilies({QStringLiteral("Times New Roman")});
    s.charFormat.setFontPointSize(12);
    s.charFormat.setFontWeight(QFont::Normal);
    s.charFormat.setFontItalic(false);
    s.charFormat.setFontUnderline(false);
    return s;
}

StyleDefinition HeadingStyle(int level)
{
    StyleDefinition s;
    s.name = QStringLiteral("Heading %1").arg(level);
    s.id = QStringLiteral("Heading%1").arg(level);
    // Level 1 gives StyleHeading1 (-2) and level 9 gives -10, which is StyleHeading9.
    s.builtIn = StyleHeading1 - (level - 1);
    s.basedOn = NormalName;
    s.next = NormalName;
    s.outlineLevel = level;
    if (level <= 3)
        s.charFormat.setFontFamilies({QStringLiteral("Arial")});
    s.charFormat.setFontPointSize(HeadingSizes[level - 1]);
    s.charFormat.setFontWeight(QFont::Bold);
    if (level == 2)
        s.charFormat.setFontItalic(true);
    s.blockFormat.setTopMargin(12);
    s.blockFormat.setBottomMargin(3);
    s.blockFormat.setHeadingLevel(level);
    return s;
}

StyleDefinition TocStyle(int level)
{
    StyleDefinition s;
    s.name = QStringLiteral("TOC %1").arg(level);
    s.id = QStringLiteral("TOC%1").arg(level);
    s.builtIn = StyleToc1 - (level - 1);
    s.basedOn = NormalName;
    s.next = NormalName;
    // Indents 12 points per level below the first: TOC 3 gets a 24-point left margin.
    s.blockFormat.setLeftMargin(12.0 * (level - 1));
    return s;
}

StyleDefinition PlainStyle(const QString& name, const QString& id, int builtIn, StyleType type, const QString& basedOn)
{
    StyleDefinition s;
    s.name = name;
    s.id = id;
    s.builtIn = builtIn;
    s.type = type;
    s.basedOn = basedOn;
    return s;
}

// The chain from the root style down to `name` (cycles and unknown names end it).
QList<const StyleDefinition*> StyleChain(const QList<StyleDefinition>& styles, const QString& name)
{
    // Appending to the front puts the root first, so merging the chain in order lets each style
    // override what it inherits. Names are kept lowercased because FindStyle ignores case. A cycle
    // stops where a name repeats: A based on B based on A gives [B, A].
    QList<const StyleDefinition*> chain;
    std::set<QString> seen;
    for (const StyleDefinition* s = FindStyle(styles, name); s && seen.insert(s->name.toLower()).second;
         s = FindStyle(styles, s->basedOn))
        chain.prepend(s);
    return chain;
}

bool EndsTableCell(const QTextDocument& text, int position)
{
    // A frame marker counts as a cell end only when the frame at that position is a table; other
    // frames' markers read as a paragraph mark.
    return qobject_cast<QTextTable*>(text.frameAt(position)) != nullptr;
}

QChar ObjectMark(const QTextDocument& text, int position)
{
    // Any object that is not a note or comment reference reads as a picture.
    switch (CharFormatAt(text, position).objectType()) {
    case NoteObjectType:
        return NoteReferenceMark;
    case CommentObjectType:
        return CommentReferenceMark;
    default:
        return PictureMark;
    }
}

QChar MapCharacter(const QTextDocument& text, int position, QChar c)
{
    // The position matters only for object replacement characters and frame markers, whose meaning
    // depends on their format or frame.
    switch (c.unicode()) {
    case QChar::ParagraphSeparator:
        return ParagraphMark;
    case QChar::LineSeparator:
        return LineBreakMark;
    case QChar::ObjectReplacementCharacter:
        return ObjectMark(text, position);
    case 0xFDD0:  // QTextBeginningOfFrame
    case 0xFDD1:  // QTextEndOfFrame
        return EndsTableCell(text, position) ? CellEndMark : ParagraphMark;
    default:
        return c;
    }
}

}  // namespace

DocumentContent::DocumentContent() : text(NewContentText()), styles(DefaultStyles())
{
    // The initial styling is done with undo off, so it is not an undoable step of the blank
    // document.
    text->setUndoRedoEnabled(false);
    QTextCursor cursor(text.get());
    // Dereferenced without a check: DefaultStyles always holds a Normal style.
    ApplyParagraphStyle(cursor, styles, *FindBuiltInStyle(styles, StyleNormal));
    UseNormalAsDefaultFont(*this);
    text->setUndoRedoEnabled(true);
    // Nobody has written anything yet: closing a blank document asks nothing.
    text->setModified(false);
}

DocumentContent::~DocumentContent() = default;
DocumentContent::DocumentContent(DocumentContent&&) noexcept = default;
DocumentContent& DocumentContent::operator=(DocumentContent&&) noexcept = default;

float TextWidth(const PageSetup& setup)
{
    // The gutter narrows the text unless it lies at the top, where TextHeight takes it instead.
    // The default setup gives 612 - 90 - 90 = 432 points, the default column width.
    return setup.pageWidth - setup.leftMargin - setup.rightMargin -
           (setup.gutterPos == GutterPosTop ? 0 : setup.gutter);
}

float TextHeight(const PageSetup& setup)
{
    return setup.pageHeight - setup.topMargin - setup.bottomMargin -
           (setup.gutterPos == GutterPosTop ? setup.gutter : 0);
}

QList<StyleDefinition> DefaultStyles()
{
    QList<StyleDefinition> styles{NormalStyle()};
    for (int level = 1; level <= 9; ++level)
        styles.append(HeadingStyle(level));
    for (int level = 1; level <= 9; ++level)
        styles.append(TocStyle(level));
    StyleDefinition title = PlainStyle("Title", "Title", StyleTitle, StyleType::Paragraph, NormalName);
    title.next = NormalName;
    title.charFormat.setFontFamilies({QStringLiteral("Arial")});
    title.charFormat.setFontPointSize(16);
    title.charFormat.setFontWeight(QFont::Bold);
    title.blockFormat.setAlignment(Qt::AlignHCenter);
    styles.append(title);
    styles.append(PlainStyle("Header", "Header", StyleHeader, StyleType::Paragraph, NormalName));
    styles.append(PlainStyle("Footer", "Footer", StyleFooter, StyleType::Paragraph, NormalName));
    // Hyperlink below names this style as its basedOn, so the two names must match, ignoring case.
    styles.append(PlainStyle("Default Paragraph Font", "DefaultParagraphFont", StyleDefaultParagraphFont,
                             StyleType::Character, QString()));
    StyleDefinition link = PlainStyle("Hyperlink", "Hyperlink", StyleHyperlink, StyleType::Character,
                                      "Default Paragraph Font");
    link.charFormat.setForeground(QColor(0, 0, 255));
    link.charFormat.setFontUnderline(true);
    styles.append(link);
    styles.append(PlainStyle("Normal Table", "TableNormal", StyleNormalTable, StyleType::Table, QString()));
    return styles;
}

const StyleDefinition* FindStyle(const QList<StyleDefinition>& styles, const QString& name)
{
    // Returns the first match, as a pointer into the list; it stays valid only while the list is
    // not changed.
    for (const StyleDefinition& s : styles)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const StyleDefinition* FindBuiltInStyle(const QList<StyleDefinition>& styles, int builtIn)
{
    // Asking for NotBuiltIn finds nothing, instead of the first style that is not built in.
    for (const StyleDefinition& s : styles)
        if (s.builtIn == builtIn && builtIn != NotBuiltIn)
            return &s;
    return nullptr;
}

QTextCharFormat ResolvedCharFormat(const QList<StyleDefinition>& styles, const QString& name)
{
    QTextCharFormat format;
    // An unknown name gives an empty chain and so an empty format.
    for (const StyleDefinition* s : StyleChain(styles, name))
        format.merge(s->charFormat);
    return format;
}

QTextBlockFormat ResolvedBlockFormat(const QList<StyleDefinition>& styles, const QString& name)
{
    QTextBlockFormat format;
    for (const StyleDefinition* s : StyleChain(styles, name))
        format.merge(s->blockFormat);
    return format;
}

namespace {

// A look swapped for another: what the old look gave takes the new look's value (or goes when the new
// one gives none); a value the text has of its own (absent from the old look, or different from it) is
// direct formatting and stays, as bold or italic words of a paragraph do when its style changes.
template <class Format>
Format Relooked(Format format, const Format& oldLook, const Format& newLook)
{
    // The keys checked are those of both looks. Suppose the text's weight equals the old look's
    // bold: it takes the new look's value, or is cleared if the new look has none. Italic absent
    // from the old look is kept.
    QList<int> keys = oldLook.properties().keys();
    for (int key : newLook.properties().keys())
        if (!keys.contains(key))
            keys.append(key);
    for (int key : keys) {
        const bool own = format.hasProperty(key) &&
                         (!oldLook.hasProperty(key) || format.property(key) != oldLook.property(key));
        if (own)
            continue;
        if (newLook.hasProperty(key))
            format.setProperty(key, newLook.property(key));
        else
            format.clearProperty(key);
    }
    return format;
}

// Gives the blocks from first to last the style, their old looks resolved in oldStyles and the new one in
// newStyles (the same list, except when a style definition itself is replaced).
void Restyle(QTextDocument* doc, QTextBlock first, const QTextBlock& last, const QList<StyleDefinition>& oldStyles,
             const QList<StyleDefinition>& newStyles, const StyleDefinition& style)
{
    // The new look is resolved once, but each block's old look is resolved from its own style,
    // since a selection may span paragraphs of different styles.
    const QTextCharFormat newLook = ResolvedCharFormat(newStyles, style.name);
    const QTextBlockFormat newBlockLook = ResolvedBlockFormat(newStyles, style.name);
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString oldName = block.blockFormat().property(ParagraphStyleProperty).toString();
        const QTextCharFormat oldLook = ResolvedCharFormat(oldStyles, oldName);
        // Formats are gathered before any is set, so setting them does not disturb the fragment
        // walk.
        QList<std::pair<QTextFragment, QTextCharFormat>> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append({it.fragment(), Relooked(it.fragment().charFormat(), oldLook, newLook)});
        for (const auto& [fragment, format] : fragments) {
            edit.setPosition(fragment.position());
            edit.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            edit.setCharFormat(format);
        }
        // Likewise the paragraph look: a heading's spacing does not stay with a paragraph made Normal.
        QTextBlockFormat blockFormat = Relooked(block.blockFormat(), ResolvedBlockFormat(oldStyles, oldName),
                                                newBlockLook);
        // A heading level set on the paragraph itself would survive Relooked as its own value. It
        // is dropped anyway when the new style has none.
        if (!newBlockLook.hasProperty(QTextFormat::HeadingLevel))
            blockFormat.clearProperty(QTextFormat::HeadingLevel);
        blockFormat.setProperty(ParagraphStyleProperty, style.name);
        edit.setPosition(block.position());
        edit.setBlockFormat(blockFormat);
        // The block's char format, the paragraph mark's look, is relooked like the runs.
        edit.setBlockCharFormat(Relooked(block.charFormat(), oldLook, newLook));
        // last is inclusive; the loop also ends at the document's end if last is never reached.
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

}  // namespace

void ApplyParagraphStyle(QTextCursor& cursor, const QList<StyleDefinition>& styles, const StyleDefinition& style)
{
    QTextDocument* doc = cursor.document();
    // Without a selection both ends are the cursor's position, so only its paragraph is restyled.
    Restyle(doc, doc->findBlock(cursor.selectionStart()), doc->findBlock(cursor.selectionEnd()), styles, styles, style);
}

void ReplaceStyle(DocumentContent& content, const StyleDefinition& style)
{
    // The copy keeps the definitions as they were, so the paragraphs' old looks resolve against
    // the replaced style and not the new one.
    const QList<StyleDefinition> oldStyles = content.styles;
    bool replaced = false;
    // Every style whose name matches, ignoring case, is overwritten; with no match the style is
    // appended.
    for (StyleDefinition& s : content.styles)
        if (s.name.compare(style.name, Qt::CaseInsensitive) == 0) {
            s = style;
            replaced = true;
        }
    if (!replaced)
        content.styles.append(style);
    // Only paragraph styles are applied to the text here; other kinds change the list alone.
    if (style.type != StyleType::Paragraph)
        return;
    // The replaced style may be Normal or one Normal inherits from, so the default font is worked
    // out again.
    UseNormalAsDefaultFont(content);
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        if (!block.blockFormat().property(ParagraphStyleProperty).toString().compare(style.name, Qt::CaseInsensitive))
            Restyle(content.text.get(), block, block, oldStyles, content.styles, style);
}

void UseNormalAsDefaultFont(DocumentContent& content)
{
    const StyleDefinition* normal = FindBuiltInStyle(content.styles, StyleNormal);
    if (!normal)
        return;
    QTextCharFormat look;
    // Starting from the current default font keeps the properties that Normal's resolved look does
    // not set.
    look.setFont(content.text->defaultFont());
    look.merge(ResolvedCharFormat(content.styles, normal->name));
    content.text->setDefaultFont(look.font());
    // Notes and comments are the document's text too: what carries no font there shows the same.
    for (const NoteBody& note : content.notes)
        if (note.text)
            note.text->setDefaultFont(look.font());
    for (const CommentBody& comment : content.comments)
        if (comment.text)
            comment.text->setDefaultFont(look.font());
}

QTextTableFormat NewTableFormat()
{
    QTextTableFormat format;
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    // The table takes the full width between the margins.
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

void InsertPageBreak(QTextCursor& cursor)
{
    QTextCharFormat format = cursor.charFormat();
    // The cursor's format may be a section break's, taken from a neighbouring break. Clearing it
    // keeps this break a page break, and setting the plain format afterwards keeps typed text from
    // carrying it.
    format.clearProperty(SectionBreakProperty);
    cursor.insertText(QString(QChar(BreakCharacter)), format);
    cursor.setCharFormat(format);
}

void InsertSectionBreak(QTextCursor& cursor, const SectionProperties& ended)
{
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(SectionBreakProperty);
    QTextCharFormat breakFormat = plain;
    breakFormat.setProperty(SectionBreakProperty, QVariant::fromValue(ended));
    // The break and the new paragraph form one edit block, so a single undo removes both. The
    // break ends the paragraph, as a section's last paragraph holds its break.
    cursor.beginEditBlock();
    cursor.insertText(QString(QChar(BreakCharacter)), breakFormat);
    cursor.insertBlock(cursor.blockFormat(), plain);
    cursor.endEditBlock();
    cursor.setCharFormat(plain);
}

std::optional<SectionProperties> SectionBreakAt(const QTextDocument& text, int position)
{
    // Out-of-range positions, and characters other than U+000C, hold no break.
    if (position < 0 || position >= text.characterCount() || text.characterAt(position) != QChar(BreakCharacter))
        return std::nullopt;
    const QVariant value = CharFormatAt(text, position).property(SectionBreakProperty);
    // A U+000C whose format lacks SectionProperties is a page break.
    if (!value.canConvert<SectionProperties>())
        return std::nullopt;
    return value.value<SectionProperties>();
}

QList<SectionSpan> SectionSpans(const DocumentContent& content)
{
    const QTextDocument& text = *content.text;
    QList<SectionSpan> spans;
    int start = 0;
    // The raw text is one copy of the document's characters; walking its blocks would cost a tree
    // lookup and a string for every paragraph, and this runs on every section access.
    const QString raw = text.toRawText();
    for (qsizetype i = raw.indexOf(QChar(BreakCharacter)); i >= 0; i = raw.indexOf(QChar(BreakCharacter), i + 1)) {
        const int position = int(i);
        if (auto properties = SectionBreakAt(text, position)) {
            const QTextBlock block = text.findBlock(position);
            // The span runs to the end of the break's block, separator included. For a block
            // "ab\f" at 0 with its separator at 3, the span ends at 4 and the next one starts
            // there.
            const int end = block.position() + block.length();
            spans.append({start, end, position, *properties});
            start = end;
        }
    }
    // There is always a last span, ending at characterCount() with lastSection. A text with no
    // breaks gives one span of the whole text.
    spans.append({start, text.characterCount(), -1, content.lastSection});
    return spans;
}

bool BreakStartsPage(const QTextDocument& text, const QList<SectionSpan>& spans, int position)
{
    // Any position holding no section break counts as starting a page, page breaks among them.
    if (!SectionBreakAt(text, position))
        return true;
    for (int i = 0; i + 1 < spans.size(); ++i)
        if (spans[i].breakPosition == position)
            return spans[i + 1].properties.pageSetup.sectionStart != 0;
    return true;
}

QTextCharFormat CharFormatAt(const QTextDocument& text, int position)
{
    const QTextBlock block = text.findBlock(position);
    // A block separator lies in no fragment, so its position falls through to the block's char
    // format.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (position >= f.position() && position < f.position() + f.length())
            return f.charFormat();
    }
    return block.charFormat();
}

QChar WordCharAt(const QTextDocument& text, int position)
{
    return MapCharacter(text, position, text.characterAt(position));
}

QString WordText(const QTextDocument& text, int start, int end)
{
    start = qMax(0, start);
    end = qMin(end, text.characterCount());
    // The range is clamped to the text first; an empty or reversed range gives an empty string.
    if (end <= start)
        return QString();
    // Most of the document: one copy of all of it, its marks mapped in place (appending character by
    // character costs more than the mapping). Less: only the paragraphs of the range, so that reading
    // paragraph after paragraph of a long document does not copy the whole of it each time.
    if (end - start > text.characterCount() / 2) {
        const QString raw = text.toRawText();  // leaves out the final paragraph mark
        // The outer qMax covers a range that starts at or past the raw text's end, such as one
        // holding only the final mark.
        QString result = raw.mid(start, qMax(0, qMin(end, int(raw.size())) - start));
        // Adds what the raw text lacks, the final paragraph separator, which MapCharacter then
        // turns into "\r".
        for (int p = start + int(result.size()); p < end; ++p)
            result += text.characterAt(p);
        QChar* c = result.data();
        for (qsizetype i = 0; i < result.size(); ++i)
            c[i] = MapCharacter(text, start + int(i), c[i]);
        return result;
    }
    QString result;
    result.reserve(end - start);
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        const int first = block.position();
        const QString body = block.text();  // the block's separator follows it
        for (int p = qMax(start, first); p < qMin(end, first + int(body.size())); ++p)
            result += MapCharacter(text, p, body.at(p - first));
        // The block's last position is its separator, added only when it lies within the range.
        const int separator = first + block.length() - 1;
        if (separator >= start && separator < end)
            result += MapCharacter(text, separator, text.characterAt(separator));
    }
    return result;
}

}  // namespace word

#pragma once
// The content of one word-processor document: what file codecs read and write, and what a Document
// holds while it is open.
//
// The main text is a QTextDocument (shared with the window's editor). Word's text marks map onto it
// position for position, so a position is the same UTF-16 offset in both:
//
//   Word mark  | in the QTextDocument
//   -----------+---------------------------------------------------------------------------------
//   "\r"       | a block separator: every block is one paragraph; the last block's separator is
//              | the document's final paragraph mark (QTextDocument::characterCount() counts it)
//   "\v"       | QChar::LineSeparator (U+2028) inside a block: a line break
//   "\f"       | U+000C inside a block: a page break, or a section break when its char format
//              | carries SectionBreakProperty (see below)
//   "\a"       | the frame marker that ends a table cell's last block (QTextTable puts one after
//              | each cell: the next cell's start or the table's end). The table's start marker
//              | ends the block before the table and reads "\r": that paragraph's mark. So a
//              | table always follows a paragraph; at the very start of a document that paragraph
//              | is empty, and writers may leave such an empty paragraph out.
//   "\x01"     | QChar::ObjectReplacementCharacter of an inline picture (a QTextImageFormat)
//   "\x02"     | QChar::ObjectReplacementCharacter whose format's objectType() is NoteObjectType:
//              | the reference of a footnote or endnote (NoteIdProperty names its body)
//   "\x05"     | QChar::ObjectReplacementCharacter of CommentObjectType: the reference of a
//              | comment at the end of the range it remarks on (CommentIdProperty)
//
// Notes and comments. Their bodies are rich text of their own (DocumentContent::notes and
// comments, found by id); the main text holds only their references, so deleting a reference
// deletes the note (undo brings the reference back and with it the note). A comment's range is
// the characters whose CommentRangeProperty lists its id, ending at its reference.
//
// Tracked changes. Inserted and deleted text carries RevisionProperty (a Revision); deleted text
// stays in the text until the revision is accepted; a paragraph whose mark was inserted or deleted
// carries ParagraphMarkRevisionProperty (accepting a deleted mark joins the paragraph to the next,
// which gives it its look, as the mark holds a paragraph's look). Its look (underline or strike-through in the
// author's colour) is put onto the format so the editor shows it; Revision::covered keeps what the
// look replaced, so writers and acceptance give the text its own look back. A tracked change of
// formatting is a Revision of its own beside those: FormatRevisionProperty on the characters,
// ParagraphFormatRevisionProperty on the paragraph, holding the values it changed (see
// FormatRevisions.h).
//
// Lists. A numbered or bulleted paragraph belongs to a QTextList (QTextListFormat: style, indent =
// level + 1, ListStartProperty the first number); the number itself is not part of the text. The
// levels of a multilevel list are lists of one ListGroupProperty; ListLevelTextProperty holds a
// level's text with the numbers of its own and higher levels ("%1.%2."), and each run of a level's
// items under one item of a higher level is a list of its own whose prefix shows the higher levels'
// numbers (see formats/ListCounter.h).
//
// Sections. A section break is a U+000C whose char format holds SectionBreakProperty: the
// SectionProperties of the section that the break ends. The section ends with the paragraph (block)
// that holds the break, which is where writers put it (e.g. the paragraph's sectPr). The last section
// has no break; its properties are DocumentContent::lastSection. Deleting a break therefore merges its
// section into the next one, which keeps the next one's properties. A U+000C without the property is
// a page break.
//
// Fields. A field other than a link or a table of contents is the characters of its last result,
// each carrying the field's instruction and id (FieldInstructionProperty, FieldIdProperty); page
// numbers are worked out again on each page where headers and footers are drawn (FieldContent.h).
//
// Other formatting lives in the formats Qt already has:
// - characters: QTextCharFormat font families, point size, weight (bold), italic, underline,
//   strike-out, HiddenTextProperty hidden text, RightToLeftRunProperty a right-to-left run,
//   capitalization (small caps or all caps: the stored text keeps its case), vertical
//   alignment (superscript, subscript), letter spacing and foreground colour; the background is
//   the highlight or shading; DoubleStrikeProperty a second strike line (see CharacterFormats.h);
//   CharacterStyleProperty names a character style;
// - paragraphs: QTextBlockFormat alignment, margins, indent, layout direction (right to left),
//   non-breakable lines (kept together); KeepWithNextProperty; the background is the paragraph's
//   shading, ParagraphBordersProperty its border lines; ParagraphStyleProperty names the
//   paragraph's style. A style's look is also applied to the text it styles (resolvedCharFormat,
//   resolvedBlockFormat), so the QTextDocument shows it as it is; writers may leave out what equals
//   the paragraph's style;
// - hyperlinks: QTextCharFormat::isAnchor() with anchorHref() the address, toolTip() the screen tip
//   and HyperlinkSubAddressProperty the place inside the target; the linked characters are the text
//   shown;
// - bookmarks: the characters a bookmark covers list its name in anchorNames(); a bookmark on no
//   characters is PointBookmarksProperty of the character it stands before, or EndBookmarksProperty
//   of its paragraph where it stands at the paragraph's end (Bookmarks.h);
// - inline pictures: a QTextImageFormat whose name() is a resource of the QTextDocument
//   (QTextDocument::ImageResource, the original file bytes as a QByteArray) and whose width() and
//   height() are in points;
// - tables: QTextTable (no tables inside tables), each cell holding one or more paragraphs; the
//   table format's headerRowCount() the leading rows that repeat at the top of each page
//   (HeadingRowsProperty keeps a file's heading rows taller than a page, which repeat nowhere;
//   see formats/TableHeadings.h);
// - tables of contents: the paragraphs of one table of contents carry TableOfContentsProperty with
//   its TableOfContentsSettings (equal settings, with the same id, on consecutive paragraphs).
//
// Measurements are points as single-precision floats; Word's flag values use -1 for true.
#include "platform/word/UnkeptContent.h"
#include "platform/word/WordConstants.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>

#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace word {

// Word's text marks as they appear in range texts.
inline constexpr char16_t ParagraphMark = u'\r';
inline constexpr char16_t BreakMark = u'\f';
inline constexpr char16_t LineBreakMark = u'\v';
inline constexpr char16_t CellEndMark = u'\a';
inline constexpr char16_t PictureMark = u'\x01';

// What stands in the QTextDocument for a page or section break.
inline constexpr char16_t BreakCharacter = u'\x0C';

// Properties of our own in Qt's text formats.
enum FormatProperty : int {
    SectionBreakProperty = QTextFormat::UserProperty + 1,  // char: SectionProperties of the ended section
    ParagraphStyleProperty,                                // block: QString, the style's name
    CharacterStyleProperty,                                // char: QString, the style's name
    HyperlinkSubAddressProperty,                           // char: QString
    TableOfContentsProperty,                               // block: TableOfContentsSettings
    NoteIdProperty,                                        // char of a note reference: int
    CommentIdProperty,                                     // char of a comment reference: int
    CommentRangeProperty,                                  // char: QList<int>, the comments it lies in
    RevisionProperty,                                      // char: Revision
    ListStartProperty,                                     // list: int, the first item's number
    ParagraphMarkRevisionProperty,                         // block: Revision of its paragraph mark
    DoubleStrikeProperty,                                  // char: bool, struck through twice
    LayoutRightMarginProperty,                             // block: double, see PageFlow.h
    FormatRevisionProperty,                                // char: Revision of its formatting
    ParagraphFormatRevisionProperty,                       // block: Revision of its formatting
    ListLevelTextProperty,                                 // list: QString, the level's text ("%1.%2.")
    ListGroupProperty,                                     // list: QString, lists numbered together
    ListLegalProperty,                                     // list: bool, every number in decimal
    HeadingRowsProperty,                                   // table: int, heading rows too tall to repeat
    FieldInstructionProperty,                              // char: QString, see FieldContent.h
    FieldIdProperty,                                       // char: int, tells adjacent fields apart
    ListBulletProperty,                                    // list: QString, a bullet level's own glyph
    ListBulletFontProperty,                                // list: QString, the font of that glyph
    RightToLeftRunProperty,                                // char: bool, a run of right-to-left text
    HiddenTextProperty,                                    // char: bool, hidden text
    KeepWithNextProperty,                                  // block: bool, on the page of the next paragraph
    ParagraphBordersProperty,                              // block: ParagraphBorders (ParagraphBorders.h)
    PointBookmarksProperty,                                // char: QStringList, bookmarks just before it
    EndBookmarksProperty,                                  // block: QStringList, bookmarks at its end
    RaisedProperty,                                        // char: double, points above the baseline (below: negative)
    FieldLockedProperty,                                   // char: bool, the field keeps its result when updated
};

// Inline objects of our own in the main text.
enum ContentObjectType : int {
    NoteObjectType = QTextFormat::UserObject + 1,
    CommentObjectType = QTextFormat::UserObject + 2,
};

// Word's marks for a note's and a comment's reference in range texts.
inline constexpr char16_t NoteReferenceMark = u'\x02';
inline constexpr char16_t CommentReferenceMark = u'\x05';

enum class NoteKind { Footnote, Endnote };

// The body of a footnote or endnote: paragraphs of rich text in the document's styles.
struct NoteBody {
    int id = 0;
    NoteKind kind = NoteKind::Footnote;
    std::shared_ptr<QTextDocument> text;
};

struct CommentBody {
    int id = 0;
    QString author, initials;
    QDateTime date;
    std::shared_ptr<QTextDocument> text;
};

// Word's wdRevisionInsert, wdRevisionDelete, wdRevisionProperty, wdRevisionParagraphProperty.
enum class RevisionType { Insert = 1, Delete = 2, Property = 3, ParagraphProperty = 10 };

struct Revision {
    RevisionType type = RevisionType::Insert;
    QString author;
    QDateTime date;
    QMap<int, QVariant> covered;  // the text's own values of the properties the look replaced
    // A formatting change: the values the changed properties had before it (invalid: not set). A file
    // that names only who changed the formatting, and when, leaves it empty.
    QMap<int, QVariant> former;
    bool operator==(const Revision&) const = default;
};

struct LineNumbering {
    int restartMode = 2;  // 0 each page, 1 each section, 2 continuous
    int startingNumber = 1;
    float distanceFromText = 0;  // 0: automatic
    int countBy = 1;
    int active = 0;  // -1 numbered
    bool operator==(const LineNumbering&) const = default;
};

struct TextColumns {
    int count = 1;
    int evenlySpaced = -1;
    int lineBetween = 0;
    float width = 432;        // of each column
    float spacing = 9999999;  // between columns; 9999999 (undefined) while there is one column
    bool operator==(const TextColumns&) const = default;
};

// A new document's values: US Letter, 1.25 inch left and right margins, 1 inch top and bottom.
struct PageSetup {
    LineNumbering lineNumbering;
    TextColumns textColumns;
    int orientation = 0;  // 0 portrait, 1 landscape
    float leftMargin = 90, topMargin = 72, rightMargin = 90, bottomMargin = 72;
    float gutter = 0;
    float headerDistance = 35.4f, footerDistance = 35.4f;
    float pageWidth = 612, pageHeight = 792;
    int firstPageTray = 0, otherPagesTray = 0;
    int sectionStart = 2;  // how the section begins: 0 continuous, 1 new column, 2 new page, 3 even, 4 odd
    int oddAndEvenPagesHeaderFooter = 0, differentFirstPageHeaderFooter = 0;
    int verticalAlignment = 0;  // 0 top, 1 centre, 2 justify, 3 bottom
    int suppressEndnotes = 0, mirrorMargins = 0;
    bool twoPagesOnOne = false;
    int gutterPos = GutterPosLeft;  // a GutterPosition
    int layoutMode = 0;             // 0 default, 1 grid, 2 line grid, 3 genko
    bool operator==(const PageSetup&) const = default;
};

// A header's or footer's content: paragraphs of rich text like a note's body (runs, paragraph
// formats, fields). Copies of a section's properties share it, so it is never changed in place: an
// edit puts a new text in. No text, or an empty one, is no header.
struct StoryText {
    std::shared_ptr<QTextDocument> text;
    bool isEmpty() const;
    // Word's text of it, "\r" between paragraphs, without the final paragraph mark.
    QString plainText() const;
    // Same text with the same formatting.
    bool operator==(const StoryText& other) const;
};

// A story of plain paragraphs ("\r" between them, "\v" line breaks) in the default look.
StoryText PlainStory(const QString& text);

// A section's headers or footers.
struct HeaderFooterTexts {
    StoryText primary, firstPage, evenPages;
    bool operator==(const HeaderFooterTexts&) const = default;
    bool isEmpty() const { return primary.isEmpty() && firstPage.isEmpty() && evenPages.isEmpty(); }
    // Kind 0 primary, 1 first page, 2 even pages.
    StoryText& kind(int index) { return index == 1 ? firstPage : index == 2 ? evenPages : primary; }
    const StoryText& kind(int index) const { return index == 1 ? firstPage : index == 2 ? evenPages : primary; }
};

struct SectionProperties {
    PageSetup pageSetup;
    HeaderFooterTexts headers, footers;
    bool operator==(const SectionProperties&) const = default;
};

struct NoteOptions {
    int location = 0;  // footnotes: 0 bottom of page, 1 beneath text; endnotes: 0 end of section, 1 end of document
    int numberingRule = 0;  // 0 continuous, 1 restart each section, 2 restart each page
    int startingNumber = 1;
    int numberStyle = 0;  // 0 1 2 3, 1 I II, 2 i ii, 3 A B, 4 a b, 9 symbols (Word's numbers)
    bool operator==(const NoteOptions&) const = default;
};

enum class StyleType { Paragraph = 1, Character = 2, Table = 3, List = 4 };

// Word's numbers of the built-in styles used here.
enum BuiltInStyle : int {
    NotBuiltIn = 0,
    StyleNormal = -1,
    StyleHeading1 = -2,  // Heading n is -1 - n, n = 1..9
    StyleHeading9 = -10,
    StyleToc1 = -20,  // TOC n is -19 - n
    StyleToc9 = -28,
    StyleHeader = -32,
    StyleFooter = -33,
    StyleTitle = -63,
    StyleDefaultParagraphFont = -66,
    StyleHyperlink = -86,
    StyleNormalTable = -106,
};

// The area between the margins, less the gutter on the side it lies.
float TextWidth(const PageSetup& setup);
float TextHeight(const PageSetup& setup);

struct StyleDefinition {
    QString name;  // unique within a document; what Word calls NameLocal
    QString id;    // its identifier in stored files ("Heading1"); empty: made from the name
    StyleType type = StyleType::Paragraph;
    int builtIn = NotBuiltIn;      // a BuiltInStyle value
    QString basedOn;               // name of the style it inherits from; empty: none
    QString next;                  // name of the style of a paragraph that follows; empty: this style
    int outlineLevel = 0;          // 1..9 for headings, 0 for body text
    QTextCharFormat charFormat;    // only what the style itself sets
    QTextBlockFormat blockFormat;  // only what the style itself sets (paragraph styles)
    bool operator==(const StyleDefinition&) const = default;
};

struct TableOfContentsSettings {
    int id = 0;  // tells tables of contents apart
    int upperHeadingLevel = 1;
    int lowerHeadingLevel = 9;
    bool useHyperlinks = true;
    bool includePageNumbers = true;
    int format = 0;  // Word's table-of-contents format (0 from the template)
    bool operator==(const TableOfContentsSettings&) const = default;
};

// Core and extended properties kept with the file (the statistics are computed, not stored).
struct DocumentProperties {
    QString title, subject, author, keywords, comments, lastAuthor, category, manager, company, hyperlinkBase,
        templateName;
    QDateTime created, modified, lastPrinted;
    int revision = 0;
    int totalEditingMinutes = 0;
    bool operator==(const DocumentProperties&) const = default;
};

struct DocumentContent {
    // A blank document: one empty paragraph in the Normal style and the default styles.
    DocumentContent();
    ~DocumentContent();
    DocumentContent(DocumentContent&&) noexcept;
    DocumentContent& operator=(DocumentContent&&) noexcept;

    std::unique_ptr<QTextDocument> text;  // the main text
    SectionProperties lastSection;        // properties of the section that ends the document
    NoteOptions footnoteOptions;
    NoteOptions endnoteOptions{1, 0, 1, 2};
    QList<StyleDefinition> styles;
    int protectionType = -1;  // -1 none, 0 revisions, 1 comments, 2 form fields only, 3 read only
    bool trackRevisions = false;
    QStringList bibliographySources;  // each source as its <b:Source> element (namespace prefix "b")
    DocumentProperties properties;
    QList<NoteBody> notes;        // by id; those whose reference left the text are not written
    QList<CommentBody> comments;  // likewise
    QString repairNote;           // set by a reader that repaired a damaged file: what it did, for the user
    UnkeptContent unkept;         // what the file held that the content could not take in
};

// ---- Helpers shared by the object model and the codecs ------------------------------------------

// An empty text of a story (a note, a comment, a header) whose paragraph is in that style (nullptr,
// or not a paragraph style: Normal), in the document's default font.
std::shared_ptr<QTextDocument> NewStoryText(const DocumentContent& content, const StyleDefinition* style);
// An empty header's or footer's text in the document's Header or Footer style.
std::shared_ptr<QTextDocument> NewHeaderFooterText(const DocumentContent& content, bool footer);

// The styles of a blank document: Normal, Heading 1..9, TOC 1..9, Title, Header, Footer,
// Default Paragraph Font, Hyperlink, Normal Table.
QList<StyleDefinition> DefaultStyles();

// The style of that name (names compare without regard to case), or nullptr.
const StyleDefinition* FindStyle(const QList<StyleDefinition>& styles, const QString& name);
const StyleDefinition* FindBuiltInStyle(const QList<StyleDefinition>& styles, int builtIn);

// The look of a style with everything it inherits through basedOn.
QTextCharFormat ResolvedCharFormat(const QList<StyleDefinition>& styles, const QString& name);
QTextBlockFormat ResolvedBlockFormat(const QList<StyleDefinition>& styles, const QString& name);

// Gives the paragraphs the cursor touches the paragraph style: the style's name and look.
void ApplyParagraphStyle(QTextCursor& cursor, const QList<StyleDefinition>& styles, const StyleDefinition& style);

// Puts the style into content in place of the style of that name (or adds it) and gives the
// paragraphs in that style its look.
void ReplaceStyle(DocumentContent& content, const StyleDefinition& style);

// Text that carries no font of its own, in the main text, its notes and its comments, shows in the
// Normal style's font, as typed text does in Word; called whenever the styles of a content come or
// change.
void UseNormalAsDefaultFont(DocumentContent& content);

// The look of a new table: thin solid borders, a little padding, the width of the text.
QTextTableFormat NewTableFormat();

// Inserts a page break at the cursor.
void InsertPageBreak(QTextCursor& cursor);
// Inserts a section break at the cursor, ending the paragraph there: the text before it becomes a
// section with `ended` as its properties.
void InsertSectionBreak(QTextCursor& cursor, const SectionProperties& ended);

// The properties stored in the break at that position, or nothing when it holds no section break.
std::optional<SectionProperties> SectionBreakAt(const QTextDocument& text, int position);

// One section of the main text: [start, end) in positions, its break's position (-1 for the last
// section) and its properties.
struct SectionSpan {
    int start = 0;
    int end = 0;
    int breakPosition = -1;
    SectionProperties properties;
};
QList<SectionSpan> SectionSpans(const DocumentContent& content);

// Whether the break at that position starts a new page: a page break, or a section break whose
// following section does not start continuously.
bool BreakStartsPage(const QTextDocument& text, const QList<SectionSpan>& spans, int position);

// The text of [start, end) of the main text with Word's marks; end may be characterCount().
QString WordText(const QTextDocument& text, int start, int end);
// The mark or character that position stands for.
QChar WordCharAt(const QTextDocument& text, int position);
// The format of the character at that position (a block separator: the block's char format).
QTextCharFormat CharFormatAt(const QTextDocument& text, int position);

}  // namespace word

Q_DECLARE_METATYPE(word::SectionProperties)
Q_DECLARE_METATYPE(word::TableOfContentsSettings)
Q_DECLARE_METATYPE(word::Revision)

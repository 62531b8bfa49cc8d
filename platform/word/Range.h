#pragma once
// A contiguous area of one story of a document (the main text, or a header or footer), in positions
// (UTF-16 code units; Word's marks take one each, see DocumentContent.h).
//
// A Range is a reference, as an automation object is: copies share their bounds, and the bounds
// follow edits made elsewhere in the story: a bound behind an edit shifts with it, and a bound at an
// insertion point moves behind the new text. duplicate() gives an independent range.
// Operations that insert text leave the range covering what they inserted, unless said otherwise.
#include "platform/word/DocumentContent.h"
#include "platform/word/WordConstants.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace word {

class Document;
class Find;
class Font;
class Hyperlinks;
class ListFormat;
class ParagraphFormat;
class Paragraphs;
class Style;
using DocumentPtr = std::shared_ptr<Document>;

// Where a range lies; shared by the copies of a range and adjusted by its document.
struct RangeAnchor {
    int story = MainTextStory;  // a StoryType
    int section = 0;            // for headers and footers: the section's index from 0
    int start = 0;
    int end = 0;
};

class Range {
public:
    Range(DocumentPtr doc, std::shared_ptr<RangeAnchor> anchor);

    DocumentPtr document() const { return doc_; }
    int storyType() const;
    int start() const;
    int end() const;
    void setStart(int start);
    void setEnd(int end);
    void setRange(int start, int end);
    Range duplicate() const;

    // The text with Word's marks.
    QString text() const;
    // Replaces the range's text: "\r" starts a paragraph, "\v" is a line break, "\f" a page break.
    // A final paragraph mark inside the range stays. The range then covers the new text.
    void setText(const QString& text);

    // Makes the range the selection of the document's window.
    void select();
    // Word's Delete: removes the text of the range (a collapsed range: the next character); while
    // changes are tracked it marks it deleted instead (setText likewise). Cell
    // marks stay, a table wholly inside goes with its rows; a table partly inside keeps its
    // structure and loses the text inside the range. The final paragraph mark cannot be deleted: an
    // empty last paragraph is removed by joining it to the one before, which a table cannot take
    // (OleError). The range collapses. Returns the number of positions removed.
    int remove();
    void collapse(int direction = CollapseStart);

    // Inserts a break (a BreakType). A page or line break replaces the range, a section break is
    // put at the range's start and ends the paragraph there; the range is collapsed after the break.
    void insertBreak(int type = PageBreak);
    // Inserts the main text of a file (recognised by its content) in place of the range; the file's
    // styles that the document lacks are added, and the section the file's end goes into takes the
    // headers and footers of the file's last section when it has none of its own (its page setup
    // stays). The range then covers the inserted text.
    void insertFile(const QString& fileName);
    void insertParagraphAfter();
    void insertParagraphBefore();
    void insertAfter(const QString& text);
    void insertBefore(const QString& text);

    // Information(12): whether the range starts inside a table (a bool). Other types: OleError.
    QVariant information(int type) const;

    // The paragraph style of the range's first paragraph.
    Style style() const;
    void setStyle(const QString& name);
    // A built-in style number (BuiltInStyle: -1 Normal, -2..-10 Heading 1..9).
    void setStyle(int builtIn);

    Font font() const;
    // The highlight's WdColorIndex at the range's start (0 none); setting it marks the whole range.
    int highlightColorIndex() const;
    void setHighlightColorIndex(int index);
    ParagraphFormat paragraphFormat() const;
    ListFormat listFormat() const;
    Hyperlinks hyperlinks() const;
    Paragraphs paragraphs() const;
    Find find() const;

    // Footnote and endnote options of the document the range lies in.
    NoteOptions footnoteOptions() const;
    void setFootnoteOptions(const NoteOptions& options);
    NoteOptions endnoteOptions() const;
    void setEndnoteOptions(const NoteOptions& options);

    // ---- for the object model ----
    const std::shared_ptr<RangeAnchor>& anchor() const { return anchor_; }
    // The length of the range's story.
    int storyLength() const;

private:
    friend class Font;
    friend class ListFormat;
    friend class ParagraphFormat;

    void enter(const char* operation) const;
    void applyStyle(const StyleDefinition& style);
    bool inMainText() const;
    void requireMainText() const;
    void replaceMain(const QString& text);
    int markDeleted(int start, int end);
    void replaceHeaderText(const QString& text);

    DocumentPtr doc_;
    std::shared_ptr<RangeAnchor> anchor_;
};

// The character formatting of a range; reading gives the value at the range's start.
class Font {
public:
    explicit Font(Range range) : range_(std::move(range)) {}
    QString name() const;
    void setName(const QString& name);
    double size() const;
    void setSize(double points);
    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);
    bool underline() const;
    void setUnderline(bool on);
    // A BGR integer; ColorAutomatic when the text has no colour of its own.
    int color() const;
    void setColor(int bgr);
    // Small caps and all caps show the text in capitals without changing it; switching one on
    // switches the other off, as superscript and subscript do each other.
    bool smallCaps() const;
    void setSmallCaps(bool on);
    bool allCaps() const;
    void setAllCaps(bool on);
    bool strikeThrough() const;
    void setStrikeThrough(bool on);
    bool doubleStrikeThrough() const;
    void setDoubleStrikeThrough(bool on);
    bool superscript() const;
    void setSuperscript(bool on);
    bool subscript() const;
    void setSubscript(bool on);
    // Points added after each character (negative: condensed), within -1584..1584.
    double spacing() const;
    void setSpacing(double points);

private:
    friend class Range;
    QTextCharFormat format(const char* operation) const;
    void merge(const char* operation, const QTextCharFormat& format);
    // Switching on merges format over the range; switching off only over the parts that have it
    // on, so that switching small caps off leaves all caps on (and superscript off, subscript).
    void switchFormat(const char* operation, bool on, bool (*has)(const QTextCharFormat&),
                      const QTextCharFormat& format);
    Range range_;
};

// The paragraph formatting of the paragraphs a range touches; reading gives the first one's.
class ParagraphFormat {
public:
    explicit ParagraphFormat(Range range) : range_(std::move(range)) {}
    int alignment() const;  // a ParagraphAlignment
    void setAlignment(int alignment);

private:
    Range range_;
};

}  // namespace word

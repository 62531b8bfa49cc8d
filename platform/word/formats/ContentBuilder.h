#pragma once
// Builds the main text of a DocumentContent front to back, as a reader meets it in a file:
// styles first, then paragraphs with their runs, breaks and pictures, tables, and section ends.
// Every reader goes through it, so a file's structure maps onto the QTextDocument one way only.
#include "platform/word/DocumentContent.h"
#include "platform/word/TableLooks.h"
#include "platform/word/formats/ListCounter.h"
#include "platform/word/formats/StyleLooks.h"

#include <QHash>
#include <QStringList>
#include <QTextCursor>
#include <QTextListFormat>

#include <memory>
#include <optional>
#include <set>

class QTextTable;

namespace word::formats {

// Marks the empty block that a table was put into when no paragraph preceded the table (at the
// start of the text, of a section or after another table): Qt needs a block there, the file had
// none, so writers leave it out.
inline constexpr int TableStartOnlyProperty = QTextFormat::UserProperty + 0x400;

class ContentBuilder {
public:
    // content is a blank document. target: the text to build, the main text when omitted (a note's
    // or comment's body is built in the content's styles).
    explicit ContentBuilder(DocumentContent& content, QTextDocument* target = nullptr);
    ~ContentBuilder();
    ContentBuilder(const ContentBuilder&) = delete;
    ContentBuilder& operator=(const ContentBuilder&) = delete;
    DocumentContent& content() { return content_; }

    // A style of the file replaces the blank document's style of the same built-in number or name.
    void addStyle(StyleDefinition style);
    // Formatting under every style: the file's character defaults.
    void setCharDefaults(const QTextCharFormat& defaults) { defaults_ = defaults; }
    const QList<StyleDefinition>& styles() const { return content_.styles; }
    // The style of that name (case ignored), as FindStyle finds it, without a walk through them all.
    const StyleDefinition* findStyle(const QString& name) const;

    // Starts a paragraph; an unknown style name gives the Normal style.
    void beginParagraph(const QString& styleName, const QTextBlockFormat& direct = {});
    // The direct look of the current paragraph's mark, which text written into it later takes.
    void setParagraphMarkFormat(const QTextCharFormat& direct);
    // Sets a property of the current paragraph (a table of contents' settings).
    void setParagraphProperty(int property, const QVariant& value);
    // The current paragraph ends in a horizontal rule (a scene break).
    void setHorizontalRule();
    // Text of one run; it may hold tabs and line breaks (U+2028).
    void addText(const QString& text, const QTextCharFormat& direct = {}, const QString& charStyle = {});
    void addPageBreak(const QTextCharFormat& direct = {});
    // A picture from the file's bytes, its size in points.
    void addPicture(const QByteArray& bytes, double width, double height, const QTextCharFormat& direct = {});
    // A note's reference here, with the body read for it.
    void addNote(NoteKind kind, std::shared_ptr<QTextDocument> body, const QTextCharFormat& direct = {});
    // Comments: the characters between begin and end of a key lie in the comment; its reference
    // comes with addComment (after its range, or alone for a comment on no text).
    void beginComment(const QString& key);
    void endComment(const QString& key);
    void addComment(const QString& key, CommentBody comment, const QTextCharFormat& direct = {});
    // Bookmarks: the characters added between begin and end of a name lie in it; one that ends where
    // it began stands before the next character (or at its paragraph's end).
    void beginBookmark(const QString& name);
    void endBookmark(const QString& name);
    // The tracked change the following runs belong to, or none.
    void setRevision(std::optional<Revision> revision) { revision_ = std::move(revision); }
    // The tracked formatting change of the following runs (its author and date), or none; before
    // it they had formerDirect as their own formatting (none: the file does not say).
    void setFormatChange(std::optional<Revision> change, const std::optional<QTextCharFormat>& formerDirect = {});
    // The current paragraph's formatting was changed; before, it had formerDirect as its own.
    void setParagraphFormatChange(const Revision& change, const std::optional<QTextBlockFormat>& formerDirect);
    // Puts the current paragraph into the list of that key (one list per key; its format from the
    // first paragraph).
    void setParagraphList(const QString& key, const QTextListFormat& format);
    // Puts the current paragraph into the multilevel numbering `group` at the level, numbered as
    // ListCounter.h says; levels: the group's level definitions.
    void setParagraphNumbering(const QString& group, const ListLevel& level, const QHash<int, ListLevel>& levels);
    // The group's next item at that level starts a new run at its level's start.
    void restartNumbering(const QString& group, int level) { listCounter_.restart(group, level); }

    // Ends the section at the end of the current paragraph.
    void endSection(const SectionProperties& ended);

    // The largest table a file may bring: wider than any page lays out, more cells than a document's
    // tables hold. Past them the file is damaged or made to exhaust memory.
    static constexpr int kMaxTableColumns = 1024;
    static constexpr qint64 kMaxTableCells = 500000;
    // Tables nest in cells this deep at most; readers flatten deeper ones into their cell.
    static constexpr int kMaxTableDepth = 16;
    // Throws the read error for a table beyond those limits.
    static void CheckTableSize(qint64 rows, qint64 columns);

    // A table of rows x columns cells (checked as above); cells are then filled after enterCell(). A
    // table begun inside a cell is a table in that cell; its end goes back to the outer table.
    void beginTable(int rows, int columns);
    void mergeCells(int row, int column, int rowSpan, int columnSpan);
    // The leading rows that repeat at the top of each page the table reaches.
    void setHeaderRows(int count);
    // The current table's widths, and that it draws its cells' own lines; a cell's lines and shading.
    void setTableLook(const TableLook& look);
    void setCellLook(int row, int column, const CellLook& look);
    void enterCell(int row, int column);
    void endTable();
    bool inTable() const { return table_ != nullptr; }

    // The properties of the section that ends the document; nothing is added after it.
    void finish(const SectionProperties& last);

private:
    QTextCharFormat runFormat(const QTextCharFormat& direct, const QString& charStyle) const;
    // A run's look from its styles and its own formatting, without tracked changes.
    QTextCharFormat lookOf(const QTextCharFormat& direct, const QString& charStyle) const;
    void ensureParagraph();
    const StyleDefinition* findBuiltInStyle(int builtIn) const;
    void indexStyle(int index);
    // Each style's look, worked out once: a paragraph or run asks for it (styles added drop it).
    StyleLooks& looks() const;

    int commentId(const QString& key);
    // Gives the first character of the next addition the bookmarks that stand before it.
    QTextCharFormat withPointBookmarks(QTextCharFormat format);
    // Bookmarks still waiting for a character stand at the end of the current paragraph.
    void endPointBookmarksHere();

    DocumentContent& content_;
    QTextDocument* text_;
    // Holds the whole build in one edit block: outside one, every insert lays out its paragraph
    // again to place the cursor, which makes a paragraph of many runs quadratic to read.
    QTextCursor editBlock_;
    QTextCursor cursor_;
    std::optional<Revision> revision_;
    std::optional<Revision> formatChange_;
    std::optional<QTextCharFormat> formerDirect_;
    QHash<QString, int> commentIds_;  // by the file's key
    QList<int> openComments_;
    QStringList openBookmarks_;
    QHash<QString, int> bookmarkStarts_;  // where each open bookmark began
    QStringList pointBookmarks_;          // bookmarks on no characters, waiting for the next one
    QHash<QString, QTextList*> lists_;
    ListCounter listCounter_;
    QTextTable* table_ = nullptr;
    QList<QTextTable*> outerTables_;   // the tables whose cells hold table_
    bool finished_ = false;            // finish() ended the edit block
    QList<QTextTable*> headedTables_;  // tables with heading rows, measured against their page at the end
    bool freshBlock_ = true;           // the cursor's block is empty and not yet claimed by a paragraph
    bool cellStart_ = false;           // the cursor's block is the first of a table cell
    QString paragraphStyle_;
    QTextCharFormat defaults_;
    mutable std::unique_ptr<StyleLooks> looks_;
    // Where each style is in content_.styles: a file of thousands of styles reads in linear time.
    QHash<QString, int> styleByName_;           // lower-case name -> the first style of that name
    QHash<int, std::set<int>> styleByBuiltIn_;  // built-in number -> the styles of that number
    int pictureCount_ = 0;
};

}  // namespace word::formats

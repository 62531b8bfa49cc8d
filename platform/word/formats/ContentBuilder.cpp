/*
 * Builds a QTextDocument from a reader's calls through one cursor, in file order. Styles are
 * indexed by lower-case name and by built-in number, and their looks come from a StyleLooks cache
 * that is rebuilt after any style is added. A run's format layers the character defaults,
 * paragraph style, character style, direct formatting, open bookmarks and comments, then any
 * tracked change. freshBlock_ records that the cursor's block is still unclaimed, so the first
 * paragraph, a cell's first paragraph, and the paragraph after a table or a section break reuse
 * that block. The whole build runs in one edit block, ended by finish or else by the destructor.
 */
#include "platform/word/formats/ContentBuilder.h"

#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/TableHeadings.h"
#include "platform/word/TableLooks.h"

#include "platform/word/CommentContent.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/NoteContent.h"
#include "platform/word/RevisionMarks.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace word::formats {

// A null target builds into the content's main text.
ContentBuilder::ContentBuilder(DocumentContent& content, QTextDocument* target)
    : content_(content),
      text_(target ? target : content.text.get()),
      editBlock_(text_),
      cursor_(text_)
{
    editBlock_.beginEditBlock();
    for (int i = 0; i < content_.styles.size(); ++i)
        indexStyle(i);
    // The blank document's styles must include a built-in Normal: every paragraph whose style is
    // not found falls back to it.
    paragraphStyle_ = findBuiltInStyle(StyleNormal)->name;
}

ContentBuilder::~ContentBuilder()
{
    if (!finished_)
        editBlock_.endEditBlock();
}

StyleLooks& ContentBuilder::looks() const
{
    // Created lazily: addStyle resets the cache, and the next paragraph or run rebuilds it from
    // the current styles.
    if (!looks_)
        looks_ = std::make_unique<StyleLooks>(content_.styles);
    return *looks_;
}

void ContentBuilder::indexStyle(int index)
{
    const StyleDefinition& style = content_.styles[index];
    // value() returns an index already held for the name, so the first style of a name stays
    // indexed; "Heading" at 2 and "heading" at 5 leave 2.
    styleByName_.insert(style.name.toLower(), styleByName_.value(style.name.toLower(), index));
    if (style.builtIn != NotBuiltIn)
        styleByBuiltIn_[style.builtIn].insert(index);
}

const StyleDefinition* ContentBuilder::findStyle(const QString& name) const
{
    const int index = styleByName_.value(name.toLower(), -1);
    return index < 0 ? nullptr : &content_.styles[index];
}

const StyleDefinition* ContentBuilder::findBuiltInStyle(int builtIn) const
{
    const auto found = styleByBuiltIn_.constFind(builtIn);
    return found == styleByBuiltIn_.cend() || found->empty() ? nullptr : &content_.styles[*found->begin()];
}

void ContentBuilder::addStyle(StyleDefinition style)
{
    looks_.reset();
    // The first style of the same built-in number or name is replaced.
    const StyleDefinition* sameBuiltIn = style.builtIn == NotBuiltIn ? nullptr : findBuiltInStyle(style.builtIn);
    const StyleDefinition* sameName = findStyle(style.name);
    // Whichever match comes first in the list is replaced. When only the name matches, sameName is
    // used; when neither matches, the result is null.
    const StyleDefinition* existing = !sameName || (sameBuiltIn && sameBuiltIn < sameName) ? sameBuiltIn : sameName;
    if (existing == nullptr) {
        content_.styles.append(std::move(style));
        indexStyle(int(content_.styles.size()) - 1);
        return;
    }
    // The pointer difference is the index; the list is not changed between the lookup and here.
    const int index = int(existing - content_.styles.constData());
    if (existing == sameBuiltIn)
        style.name = existing->name;  // built-in styles keep this program's names
    if (existing->builtIn != NotBuiltIn)
        styleByBuiltIn_[existing->builtIn].erase(index);
    content_.styles[index] = std::move(style);
    indexStyle(index);  // the name is the same but for case, which the index ignores
}

void ContentBuilder::beginParagraph(const QString& styleName, const QTextBlockFormat& direct)
{
    // Pending point bookmarks go to the end of the previous paragraph only when a new block
    // follows it.
    const bool fresh = freshBlock_;
    if (!fresh)
        endPointBookmarksHere();
    freshBlock_ = false;
    const StyleDefinition* style = findStyle(styleName);
    // A character or other non-paragraph style name also falls back to Normal.
    if (style == nullptr || style->type != StyleType::Paragraph)
        style = findBuiltInStyle(StyleNormal);
    paragraphStyle_ = style->name;
    QTextBlockFormat block = looks().blockFormat(paragraphStyle_);
    block.merge(direct);
    block.setProperty(ParagraphStyleProperty, paragraphStyle_);
    // The mark format is worked out after paragraphStyle_ changes, so it takes the new paragraph's
    // style.
    const QTextCharFormat mark = runFormat({}, {});
    if (!fresh)
        cursor_.insertBlock(block, mark);  // one change to the text, not three: a paragraph costs less
    else {
        cursor_.setBlockFormat(block);
        if (cellStart_)  // the first block's char format holds the cell's own format (its spans)
            cursor_.mergeBlockCharFormat(mark);
        else
            cursor_.setBlockCharFormat(mark);
    }
    cellStart_ = false;
}

void ContentBuilder::setParagraphMarkFormat(const QTextCharFormat& direct)
{
    ensureParagraph();
    // An empty direct format leaves the mark as beginParagraph set it.
    if (!direct.properties().isEmpty())
        cursor_.mergeBlockCharFormat(direct);
}

void ContentBuilder::setParagraphProperty(int property, const QVariant& value)
{
    ensureParagraph();
    QTextBlockFormat format = cursor_.blockFormat();
    format.setProperty(property, value);
    cursor_.setBlockFormat(format);
}

void ContentBuilder::setHorizontalRule()
{
    ensureParagraph();
    QTextBlockFormat format = cursor_.blockFormat();
    SetHorizontalRule(format, true);
    cursor_.setBlockFormat(format);
}

void ContentBuilder::ensureParagraph()
{
    if (freshBlock_)
        beginParagraph(QString());
}

QTextCharFormat ContentBuilder::runFormat(const QTextCharFormat& direct, const QString& charStyle) const
{
    QTextCharFormat format = lookOf(direct, charStyle);
    if (formatChange_) {
        // With no former formatting given, before equals after, so the change records no
        // difference.
        const QTextCharFormat before = formerDirect_ ? lookOf(*formerDirect_, charStyle) : format;
        const Revision change = FormatChange(before, format, RevisionType::Property, formatChange_->author,
                                             formatChange_->date);
        format.setProperty(FormatRevisionProperty, QVariant::fromValue(change));
    }
    // The tracked insertion or deletion is applied last, on top of any formatting change.
    return revision_ ? MarkedFormat(format, *revision_) : format;
}

void ContentBuilder::setFormatChange(std::optional<Revision> change, const std::optional<QTextCharFormat>& formerDirect)
{
    formatChange_ = std::move(change);
    formerDirect_ = formerDirect;
}

void ContentBuilder::setParagraphFormatChange(const Revision& change,
                                              const std::optional<QTextBlockFormat>& formerDirect)
{
    ensureParagraph();
    QTextBlockFormat before = cursor_.blockFormat();
    // Without formerDirect, before is the block as already formatted; with it, before is the
    // style's look with the former direct formatting merged over it.
    if (formerDirect) {
        before = looks().blockFormat(paragraphStyle_);
        before.merge(*formerDirect);
    }
    setParagraphProperty(
        ParagraphFormatRevisionProperty,
        QVariant::fromValue(
            FormatChange(before, cursor_.blockFormat(), RevisionType::ParagraphProperty, change.author, change.date)));
}

QTextCharFormat ContentBuilder::lookOf(const QTextCharFormat& direct, const QString& charStyle) const
{
    QTextCharFormat format = defaults_;
    format.merge(looks().charFormat(paragraphStyle_));
    const StyleDefinition* style = charStyle.isEmpty() ? nullptr : findStyle(charStyle);
    if (style != nullptr && style->type == StyleType::Character) {
        format.merge(looks().charFormat(style->name));
        format.setProperty(CharacterStyleProperty, style->name);
    }
    format.merge(direct);
    // Open bookmarks replace any anchor names the direct format carried.
    if (!openBookmarks_.isEmpty())
        format.setAnchorNames(openBookmarks_);
    if (!openComments_.isEmpty())
        format.setProperty(CommentRangeProperty, QVariant::fromValue(openComments_));
    return format;
}

void ContentBuilder::addText(const QString& text, const QTextCharFormat& direct, const QString& charStyle)
{
    ensureParagraph();
    QString kept = text;
    // Paragraph ends come only from beginParagraph; stray ones in a run's text are line breaks.
    kept.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    kept.replace(QLatin1Char('\r'), QChar::LineSeparator).replace(QLatin1Char('\n'), QChar::LineSeparator);
    kept.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    const QTextCharFormat format = runFormat(direct, charStyle);
    // Only the first character carries the pending point bookmarks, and withPointBookmarks then
    // clears them; empty text leaves them waiting.
    if (!pointBookmarks_.isEmpty() && !kept.isEmpty()) {
        cursor_.insertText(kept.left(1), withPointBookmarks(format));
        kept.remove(0, 1);
    }
    cursor_.insertText(kept, format);
}

void ContentBuilder::beginBookmark(const QString& name)
{
    // Empty names and names already open are ignored, so a second begin does not move the start.
    if (name.isEmpty() || openBookmarks_.contains(name))
        return;
    openBookmarks_.append(name);
    bookmarkStarts_.insert(name, cursor_.position());
}

void ContentBuilder::endBookmark(const QString& name)
{
    if (!openBookmarks_.removeOne(name))
        return;
    // Ending a name that is not open does nothing. A bookmark that ends where it began becomes a
    // point bookmark, carried by the next character and not by anchor names.
    if (bookmarkStarts_.take(name) == cursor_.position() && !pointBookmarks_.contains(name))
        pointBookmarks_.append(name);
}

QTextCharFormat ContentBuilder::withPointBookmarks(QTextCharFormat format)
{
    if (!pointBookmarks_.isEmpty())
        format.setProperty(PointBookmarksProperty, pointBookmarks_);
    pointBookmarks_.clear();
    return format;
}

void ContentBuilder::endPointBookmarksHere()
{
    if (pointBookmarks_.isEmpty())
        return;
    // Appended to the bookmarks already at this paragraph's end.
    setParagraphProperty(EndBookmarksProperty,
                         cursor_.blockFormat().property(EndBookmarksProperty).toStringList() + pointBookmarks_);
    pointBookmarks_.clear();
}

void ContentBuilder::addPageBreak(const QTextCharFormat& direct)
{
    ensureParagraph();
    // The break takes the run's look through the cursor's current character format.
    cursor_.setCharFormat(runFormat(direct, {}));
    InsertPageBreak(cursor_);
}

void ContentBuilder::addPicture(const QByteArray& bytes, double width, double height, const QTextCharFormat& direct)
{
    ensureParagraph();
    QString suffix = PictureSuffix(bytes);
    // Names are numbered from 1 within this builder, and bytes of an unrecognised type get the
    // suffix "bin": the third picture could be "picture3.bin".
    const QString name = QStringLiteral("picture%1.%2").arg(++pictureCount_).arg(suffix.isEmpty() ? "bin" : suffix);
    text_->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat image;
    image.merge(withPointBookmarks(runFormat(direct, {})));
    image.setName(name);
    image.setWidth(width);
    image.setHeight(height);
    cursor_.insertImage(image);
}

void ContentBuilder::addNote(NoteKind kind, std::shared_ptr<QTextDocument> body, const QTextCharFormat& direct)
{
    ensureParagraph();
    const int id = NextContentObjectId(content_);
    content_.notes.append({id, kind, std::move(body)});
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter),
                       NoteReferenceFormat(withPointBookmarks(runFormat(direct, {})), id));
}

int ContentBuilder::commentId(const QString& key)
{
    if (!commentIds_.contains(key)) {
        // Ids are taken before the comment's body comes, so they are counted here.
        int id = NextContentObjectId(content_);
        // Also passes ids already given to keys here whose comments are not yet in the content:
        // with a next id of 4 and keys holding 4 and 5, a new key gets 6.
        for (const int taken : std::as_const(commentIds_))
            id = std::max(id, taken + 1);
        commentIds_.insert(key, id);
    }
    return commentIds_.value(key);
}

void ContentBuilder::beginComment(const QString& key)
{
    const int id = commentId(key);
    // A key begun twice is listed once, so one endComment closes it.
    if (!openComments_.contains(id))
        openComments_.append(id);
}

void ContentBuilder::endComment(const QString& key) { openComments_.removeAll(commentId(key)); }

void ContentBuilder::addComment(const QString& key, CommentBody comment, const QTextCharFormat& direct)
{
    ensureParagraph();
    comment.id = commentId(key);
    // The comment's range is closed before its reference is inserted, so the reference character
    // lies outside its own range.
    openComments_.removeAll(comment.id);
    content_.comments.append(std::move(comment));
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter),
                       CommentReferenceFormat(runFormat(direct, {}), content_.comments.last().id));
}

void ContentBuilder::setParagraphList(const QString& key, const QTextListFormat& format)
{
    ensureParagraph();
    // The first paragraph of a key creates the list in its format; later paragraphs join it, and
    // their format is ignored.
    if (QTextList* list = lists_.value(key))
        list->add(cursor_.block());
    else
        lists_.insert(key, cursor_.createList(format));
}

void ContentBuilder::setParagraphNumbering(const QString& group, const ListLevel& level,
                                           const QHash<int, ListLevel>& levels)
{
    // ListCounter chooses which list key and format this item uses at its level.
    const ListCounter::Item item = listCounter_.next(group, level, levels);
    setParagraphList(item.key, item.format);
}

void ContentBuilder::endSection(const SectionProperties& ended)
{
    ensureParagraph();
    endPointBookmarksHere();
    const int blockBefore = cursor_.blockNumber();
    InsertSectionBreak(cursor_, ended);
    // A break that started a new block leaves it unclaimed for the next paragraph; otherwise the
    // next paragraph inserts its own.
    freshBlock_ = cursor_.blockNumber() != blockBefore;
}

void ContentBuilder::CheckTableSize(qint64 rows, qint64 columns)
{
    // Columns are checked alone, then the product is taken in qint64 so it cannot overflow int:
    // 1000 rows by 600 columns is 600000 cells and is rejected.
    if (columns > kMaxTableColumns)
        ThrowReadError(QStringLiteral("The document holds a table wider than %1 columns.").arg(kMaxTableColumns));
    if (rows * columns > kMaxTableCells)
        ThrowReadError(QStringLiteral("The document holds a table of more than %1 cells.").arg(kMaxTableCells));
}

void ContentBuilder::beginTable(int rows, int columns)
{
    CheckTableSize(rows, columns);
    // A table with no paragraph before it goes into the unclaimed block, marked so writers leave
    // that block out.
    if (freshBlock_) {
        QTextBlockFormat marked = cursor_.blockFormat();
        marked.setProperty(TableStartOnlyProperty, true);
        cursor_.setBlockFormat(marked);
    } else {
        endPointBookmarksHere();
        // Otherwise the table is inserted after the current paragraph.
        cursor_.movePosition(QTextCursor::EndOfBlock);  // the paragraph's end becomes the table's start
    }
    // A table begun inside a cell saves the outer one, and endTable restores it.
    if (table_)
        outerTables_.append(table_);
    // A size of zero or less gives one row or column, since a table needs at least one cell.
    table_ = cursor_.insertTable(std::max(rows, 1), std::max(columns, 1), NewTableFormat());
}

void ContentBuilder::mergeCells(int row, int column, int rowSpan, int columnSpan)
{
    table_->mergeCells(row, column, rowSpan, columnSpan);
}

void ContentBuilder::setHeaderRows(int count)
{
    QTextTableFormat format = table_->format();
    // The count is clamped to the rows the table has, and only a table with heading rows is
    // measured at the end.
    format.setHeaderRowCount(std::clamp(count, 0, table_->rows()));
    table_->setFormat(format);
    if (format.headerRowCount() > 0)
        headedTables_.append(table_);
}

void ContentBuilder::setTableLook(const TableLook& look) { SetTableLook(*table_, look); }

void ContentBuilder::setCellLook(int row, int column, const CellLook& look)
{
    QTextTableCell cell = table_->cellAt(row, column);
    SetCellLook(cell, look);
}

void ContentBuilder::enterCell(int row, int column)
{
    if (!freshBlock_)
        endPointBookmarksHere();
    // The cell's first block is unclaimed, and cellStart_ makes beginParagraph merge the mark
    // format into it so the cell's own format survives.
    cursor_ = table_->cellAt(row, column).firstCursorPosition();
    freshBlock_ = true;
    cellStart_ = true;
}

void ContentBuilder::endTable()
{
    if (!freshBlock_)
        endPointBookmarksHere();
    cursor_ = table_->lastCursorPosition();
    // Leaves the cursor in the block after the table as an unclaimed block, then returns to the
    // outer table or to none.
    cursor_.movePosition(QTextCursor::NextCharacter);  // into the block that follows the table
    freshBlock_ = true;
    table_ = outerTables_.isEmpty() ? nullptr : outerTables_.takeLast();
}

void ContentBuilder::finish(const SectionProperties& last)
{
    // Point bookmarks still waiting for a character stand at the end of the last paragraph.
    if (!pointBookmarks_.isEmpty())
        endPointBookmarksHere();
    content_.lastSection = last;
    // Measuring copies rows out of the tables, which Qt allows only once the edit block is over.
    editBlock_.endEditBlock();
    finished_ = true;
    KeepTallHeadingsFromRepeating(content_, headedTables_);  // needs every section's page
}

}  // namespace word::formats

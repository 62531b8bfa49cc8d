/*
 * Carries out Range operations on a document's main text or on a header or footer story. Most
 * public methods first call enter with their operation name, then edit the story's QTextDocument
 * through a QTextCursor, and finally rewrite the shared RangeAnchor so that every copy of the
 * range sees the new bounds. Main-text edits go into doc_->data().text, and while trackRevisions
 * is set they mark deletions and insertions instead of only removing text. Header and footer edits
 * work on a cloned story, which Section::store writes back into the section's properties.
 * Inserting a file first brings its pictures, styles and headers and footers into the document,
 * then pastes its text as a fragment.
 */
#include "platform/word/Range.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/ListFormat.h"
#include "platform/word/FileCodec.h"
#include "platform/word/FileNotices.h"
#include "platform/word/FileReadAhead.h"
#include "platform/word/Find.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/NoteContent.h"
#include "platform/word/OleError.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/TextEditing.h"
#include "platform/word/Window.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUuid>

#include <map>

namespace word {
namespace {

// Returns a reference into properties, so a change made through it takes effect once properties
// are stored.
StoryText& HeaderField(SectionProperties& properties, int story) { return HeaderFooter::storyOf(properties, story); }

// Text put into a header or footer: only paragraph marks and line breaks stay.
QString PlainStoryText(const QString& text)
{
    QString plain = text;
    // "\r\n" is replaced first so that a pair becomes one paragraph mark: "a\r\nb" gives "a\rb",
    // not "a\r\rb".
    plain.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
    plain.removeIf([](QChar c) { return c == u'\x01' || c == u'\x07' || c == u'\x0C'; });
    return plain;
}

// A copy of the story to change, or a new one in the Header or Footer style: the story itself is
// shared by copies of the section's properties.
std::shared_ptr<QTextDocument> StoryToChange(const DocumentContent& content, const StoryText& story, int storyType)
{
    // Cloning leaves the shared story untouched in other copies of the properties until the
    // changed copy is stored.
    if (!story.isEmpty())
        return std::shared_ptr<QTextDocument>(story.text->clone());
    return NewHeaderFooterText(content, HeaderFooter::isFooterStory(storyType));
}

// The section's start type that a section break gives the section after it.
int SectionStartOf(int breakType)
{
    // Example: SectionBreakContinuous gives 0; SectionBreakNextPage and any value not listed fall
    // to the default, 2.
    switch (breakType) {
    case SectionBreakContinuous:
        return 0;
    case SectionBreakEvenPage:
        return 3;
    case SectionBreakOddPage:
        return 4;
    default:
        return 2;
    }
}

// Whether no section break follows the position, so that it lies in the last section: found by
// looking only at what follows it, which makes appending part after part cost nothing per part
// already in the document.
bool InLastSection(const QTextDocument& text, int position)
{
    // Each search resumes at the end of the previous match, so the same character is not found
    // twice; BreakCharacter matches that SectionBreakAt rejects are passed over.
    for (QTextCursor found = text.find(QString(QChar(BreakCharacter)), position); !found.isNull();
         found = text.find(QString(QChar(BreakCharacter)), found.position())) {
        if (SectionBreakAt(text, found.selectionStart()))
            return false;
    }
    return true;
}

// Returns the first span whose end lies past position; a position beyond every span counts as the
// last one, and with no spans the result is -1.
int SectionIndexAt(Document& doc, int position)
{
    const QList<SectionSpan>& spans = doc.sectionSpans();
    for (int i = 0; i < spans.size(); ++i)
        if (position < spans[i].end)
            return i;
    return int(spans.size()) - 1;
}

// Gives the pictures of content names of their own, so that they cannot clash with the pictures
// of the document they are inserted into, and copies them into that document.
void MovePictures(DocumentContent& content, QTextDocument& into)
{
    // Maps each original picture name to its new name, so a picture used by several fragments gets
    // one name and its resource is copied into the target only once.
    std::map<QString, QString> renamed;
    QTextCursor edit(content.text.get());
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            auto [entry, added] = renamed.try_emplace(image.name());
            if (added) {
                // The new name is a UUID with the old name after a slash.
                entry->second = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('/') + image.name();
                into.addResource(QTextDocument::ImageResource, QUrl(entry->second),
                                 content.text->resource(QTextDocument::ImageResource, QUrl(image.name())));
            }
            image.setName(entry->second);
            // Selecting exactly the fragment's span makes setCharFormat point only that image at
            // its new name.
            edit.setPosition(fragment.position());
            edit.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            edit.setCharFormat(image);
        }
}

// The section holding the position takes the headers and footers of `from` when it has none of its
// own: a document loaded into an emptied one by inserting its file keeps them.
void TakeHeadersFooters(Document& doc, int position, const SectionProperties& from)
{
    const int section = SectionIndexAt(doc, position);
    SectionProperties properties = Section::propertiesOf(doc, section);
    // A section with even one header or footer of its own keeps everything it has.
    if (!properties.headers.isEmpty() || !properties.footers.isEmpty())
        return;
    properties.headers = from.headers;
    properties.footers = from.footers;
    Section::store(doc, section, properties);
}

}  // namespace

Range::Range(DocumentPtr doc, std::shared_ptr<RangeAnchor> anchor) : doc_(std::move(doc)), anchor_(std::move(anchor)) {}

void Range::enter(const char* operation) const { doc_->enter(operation); }

bool Range::inMainText() const { return anchor_->story == MainTextStory; }

void Range::requireMainText() const
{
    if (!inMainText())
        throw OleError(OleError::NotAvailable, QStringLiteral("This command is not available in headers and footers."));
}

int Range::storyLength() const
{
    // The main text's length is QTextDocument::characterCount, which includes the document's final
    // paragraph separator.
    if (inMainText())
        return doc_->data().text->characterCount();
    SectionProperties properties = Section::propertiesOf(*doc_, anchor_->section);
    return int(HeaderField(properties, anchor_->story).plainText().size());
}

int Range::storyType() const
{
    enter("Range.storyType");
    return anchor_->story;
}

int Range::start() const
{
    enter("Range.start");
    return anchor_->start;
}

int Range::end() const
{
    enter("Range.end");
    return anchor_->end;
}

void Range::setStart(int start)
{
    enter("Range.setStart");
    // Start is clamped to the story, and end is pushed up to keep start <= end: start 10 with end
    // 5 gives [10, 10).
    anchor_->start = qBound(0, start, storyLength());
    anchor_->end = qMax(anchor_->start, anchor_->end);
}

void Range::setEnd(int end)
{
    enter("Range.setEnd");
    // Start is pulled down when needed: end 3 with start 8 gives [3, 3).
    anchor_->end = qBound(0, end, storyLength());
    anchor_->start = qMin(anchor_->start, anchor_->end);
}

void Range::setRange(int start, int end)
{
    enter("Range.setRange");
    const int length = storyLength();
    anchor_->start = qBound(0, start, length);
    // End is clamped between the new start and the story's length, so setRange(8, 3) gives [8, 8).
    anchor_->end = qBound(anchor_->start, end, length);
}

Range Range::duplicate() const
{
    enter("Range.duplicate");
    // A fresh anchor from the document gets adjusted on its own, so later changes to either range
    // leave the other alone.
    return Range(doc_, doc_->newAnchor(anchor_->story, anchor_->section, anchor_->start, anchor_->end));
}

QString Range::text() const
{
    enter("Range.text");
    if (inMainText())
        return WordText(*doc_->data().text, anchor_->start, anchor_->end);
    SectionProperties properties = Section::propertiesOf(*doc_, anchor_->section);
    return HeaderField(properties, anchor_->story).plainText().mid(anchor_->start, anchor_->end - anchor_->start);
}

void Range::setText(const QString& text)
{
    enter("Range.setText");
    if (inMainText())
        replaceMain(text);
    else
        replaceHeaderText(text);
}

// While changes are tracked, text is not removed but marked deleted; returns where the span now
// ends (the author's own tracked insertions in it do go).
int Range::markDeleted(int start, int end)
{
    QTextDocument& doc = *doc_->data().text;
    QTextCursor span(&doc);
    // characterCount() - 1 is the last position a cursor can take, so both bounds are clamped to
    // it.
    span.setPosition(qMin(start, doc.characterCount() - 1));
    span.setPosition(qMin(end, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    MarkRevision(span, RevisionType::Delete, doc_->application().userName(), QDateTime::currentDateTimeUtc());
    return span.selectionEnd();
}

void Range::replaceMain(const QString& text)
{
    QTextDocument& doc = *doc_->data().text;
    int start = anchor_->start;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // A non-empty range under tracking is marked deleted, and start moves to the end of that
    // deletion so the new text follows it; otherwise the span is removed outright.
    if (doc_->data().trackRevisions && anchor_->end > start)
        start = markDeleted(start, anchor_->end);  // the new text follows what it replaces
    else
        RemoveSpan(doc, start, anchor_->end);
    cursor.setPosition(qMin(start, doc.characterCount() - 1));
    // at is recorded before inserting, because the cursor moves past the new text.
    const int at = cursor.position();
    const int inserted = InsertWordText(cursor, text, doc_->data().styles);
    if (doc_->data().trackRevisions && inserted > 0) {  // not in the look of a deletion it follows
        QTextCursor added(&doc);
        added.setPosition(at);
        added.setPosition(at + inserted, QTextCursor::KeepAnchor);
        MarkRevision(added, RevisionType::Insert, doc_->application().userName(), QDateTime::currentDateTimeUtc());
    }
    cursor.endEditBlock();
    *anchor_ = RangeAnchor{MainTextStory, 0, at, at + inserted};
}

void Range::replaceHeaderText(const QString& text)
{
    SectionProperties properties = Section::propertiesOf(*doc_, anchor_->section);
    StoryText& story = HeaderField(properties, anchor_->story);
    // The story is cloned, or created, before editing so that copies of the section's properties
    // sharing the old story stay unchanged.
    story.text = StoryToChange(doc_->data(), story, anchor_->story);
    QTextCursor cursor(story.text.get());
    cursor.setPosition(anchor_->start);
    cursor.setPosition(anchor_->end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int inserted = InsertWordText(cursor, PlainStoryText(text), doc_->data().styles);
    Section::store(*doc_, anchor_->section, properties);
    // Start stays where it was; end covers the inserted text.
    anchor_->end = anchor_->start + inserted;
}

void Range::select()
{
    enter("Range.select");
    doc_->window_->moveSelection(anchor_->story, anchor_->section, anchor_->start, anchor_->end, false);
}

int Range::remove()
{
    enter("Range.remove");
    const int length = storyLength();
    const int start = anchor_->start;
    // A collapsed range takes the next character, clamped to the story: start 7 in a 20-long story
    // gives [7, 8), while a start at the story's end gives an empty span.
    const int end = anchor_->end > start ? anchor_->end : qMin(start + 1, length);
    if (!inMainText()) {
        SectionProperties properties = Section::propertiesOf(*doc_, anchor_->section);
        StoryText& story = HeaderField(properties, anchor_->story);
        story.text = StoryToChange(doc_->data(), story, anchor_->story);
        QTextCursor cursor(story.text.get());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        Section::store(*doc_, anchor_->section, properties);
        anchor_->end = start;
        return end - start;
    }
    QTextDocument& doc = *doc_->data().text;
    // Under tracking nothing leaves the text; the return value is the span's width, not what
    // markDeleted took out.
    if (doc_->data().trackRevisions) {
        markDeleted(start, end);
        anchor_->end = start;
        return end - start;
    }
    int removed = RemoveSpan(doc, start, end);
    const QTextBlock last = doc.lastBlock();
    // The join applies only when nothing was removed, the range reached the story's end, it starts
    // in the last block, that block holds just its separator, and it is not the document's only
    // block.
    if (removed == 0 && end == length && start >= last.position() && last.length() == 1 && last.position() > 0) {
        // An empty last paragraph goes by joining it to the paragraph before, unless that is a table.
        if (InTable(doc, last.position() - 1))
            throw OleError(OleError::NotAvailable, QStringLiteral("The paragraph after a table cannot be deleted."));
        QTextCursor cursor(&doc);
        // Deleting the separator just before the last block joins that block to the previous
        // paragraph.
        cursor.setPosition(last.position() - 1);
        cursor.deleteChar();
        removed = 1;
    }
    // The range collapses at its start, clamped in case the removal shortened the text below it.
    anchor_->start = anchor_->end = qMin(start, doc.characterCount());
    return removed;
}

void Range::collapse(int direction)
{
    enter("Range.collapse");
    // Any direction other than CollapseEnd collapses to the start.
    if (direction == CollapseEnd)
        anchor_->start = anchor_->end;
    else
        anchor_->end = anchor_->start;
}

void Range::insertBreak(int type)
{
    enter("Range.insertBreak");
    requireMainText();
    QTextDocument& doc = *doc_->data().text;
    QTextCursor cursor(&doc);
    if (type == LineBreak || type == PageBreak) {
        cursor.beginEditBlock();
        RemoveSpan(doc, anchor_->start, anchor_->end);
        cursor.setPosition(qMin(anchor_->start, doc.characterCount() - 1));
        // The edit block is closed before throwing so that no edit block stays open.
        if (type == PageBreak && InTable(doc, cursor.position())) {
            cursor.endEditBlock();
            throw OleError(OleError::NotAvailable, QStringLiteral("A page break cannot go into a table."));
        }
        if (type == PageBreak)
            InsertPageBreak(cursor);
        else
            cursor.insertText(QString(QChar(QChar::LineSeparator)));
        cursor.endEditBlock();
        anchor_->start = anchor_->end = cursor.position();
        return;
    }
    // Only types from SectionBreakNextPage to SectionBreakOddPage remain valid here.
    if (type < SectionBreakNextPage || type > SectionBreakOddPage)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a break type.").arg(type));
    const int at = qMin(anchor_->start, doc.characterCount() - 1);
    if (InTable(doc, at))
        throw OleError(OleError::NotAvailable, QStringLiteral("A section break cannot go into a table."));
    // In the last section, the document's lastSection holds the properties; elsewhere they come
    // from the section's index.
    const bool last = InLastSection(doc, at);
    const int section = last ? -1 : SectionIndexAt(*doc_, at);
    const SectionProperties ended = last ? doc_->data().lastSection : Section::propertiesOf(*doc_, section);
    // The section being ended keeps its properties with the break, and the section after it gets a
    // copy whose start type comes from the break: an odd-page break gives 4.
    SectionProperties following = ended;
    following.pageSetup.sectionStart = SectionStartOf(type);
    cursor.beginEditBlock();
    if (last)
        Section::storeLast(*doc_, following);
    else
        Section::store(*doc_, section, following);
    cursor.setPosition(at);
    InsertSectionBreak(cursor, ended);
    cursor.endEditBlock();
    anchor_->start = anchor_->end = at + 2;
}

void Range::insertFile(const QString& fileName)
{
    enter("Range.insertFile");
    requireMainText();
    // Content read ahead for this file is used when present; otherwise the file is read now.
    std::optional<DocumentContent> readAhead = TakeFileReadAhead(fileName);
    DocumentContent inserted = readAhead ? std::move(*readAhead) : ReadDocumentFile(fileName);
    QTextDocument& doc = *doc_->data().text;
    // The table check comes before any change, so a refused file leaves the document's styles,
    // pictures and notices as they were.
    if (InTable(doc, qMin(anchor_->start, doc.characterCount() - 1)))
        throw OleError(OleError::NotAvailable, QStringLiteral("A file cannot be inserted into a table."));
    FileNoticeHold::Tell(NoticeOf(inserted), DocumentPath(fileName));
    doc_->data().unkept.merge(inserted.unkept);
    MovePictures(inserted, doc);
    MoveNotesAndComments(inserted, doc_->data());
    // Styles are matched by name; for a duplicate the document's own definition wins, and
    // markChanged runs only when a style is actually added.
    for (const StyleDefinition& style : inserted.styles)
        if (!FindStyle(doc_->data().styles, style.name)) {
            doc_->data().styles.append(style);
            doc_->markChanged();
        }
    // The fragment is taken after MovePictures so that it carries the renamed image names.
    QTextCursor source(inserted.text.get());
    source.select(QTextCursor::Document);
    const QTextDocumentFragment fragment(source);
    // insertFragment puts the fragment's first paragraph into the block at the cursor; when the
    // insertion begins a block, that block is given the file's first paragraph format.
    const QTextBlockFormat firstFormat = inserted.text->begin().blockFormat();

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    RemoveSpan(doc, anchor_->start, anchor_->end);
    cursor.setPosition(qMin(anchor_->start, doc.characterCount() - 1));
    const int at = cursor.position();
    const bool atBlockStart = cursor.atBlockStart();
    // The inserted length is measured as the growth of characterCount after RemoveSpan: 100 before
    // and 130 after give [at, at + 30).
    const int before = doc.characterCount();
    cursor.insertFragment(fragment);
    if (atBlockStart) {
        QTextCursor first(&doc);
        first.setPosition(at);
        first.setBlockFormat(firstFormat);
    }
    cursor.endEditBlock();
    *anchor_ = RangeAnchor{MainTextStory, 0, at, at + doc.characterCount() - before};
    // The section containing the end of the inserted text is the one that may take the file's
    // headers and footers.
    TakeHeadersFooters(*doc_, anchor_->end, inserted.lastSection);
}

void Range::insertParagraphAfter()
{
    enter("Range.insertParagraphAfter");
    requireMainText();
    QTextDocument& doc = *doc_->data().text;
    const int start = anchor_->start;
    QTextCursor cursor(&doc);
    // The split happens at the range's end, and the range grows to cover the new paragraph mark:
    // [3, 10) becomes [3, 11).
    cursor.setPosition(qMin(anchor_->end, doc.characterCount() - 1));
    const int at = cursor.position();
    SplitParagraph(cursor, doc_->data().styles);
    anchor_->start = qMin(start, at);
    anchor_->end = at + 1;
}

void Range::insertParagraphBefore()
{
    enter("Range.insertParagraphBefore");
    requireMainText();
    QTextDocument& doc = *doc_->data().text;
    const int end = anchor_->end;
    QTextCursor cursor(&doc);
    cursor.setPosition(qMin(anchor_->start, doc.characterCount() - 1));
    // The split happens at the range's start, so everything behind it shifts by one: [3, 10)
    // becomes [3, 11).
    const int at = cursor.position();
    SplitParagraph(cursor, doc_->data().styles);
    anchor_->start = at;
    anchor_->end = qMax(end, at) + 1;
}

void Range::insertAfter(const QString& text)
{
    enter("Range.insertAfter");
    if (!inMainText()) {
        // The range is collapsed to its end so replaceHeaderText inserts there and sets end to end
        // plus the inserted length; restoring start then makes the range cover the old text plus
        // the new.
        anchor_->start = qMin(anchor_->start, anchor_->end);
        const int start = anchor_->start;
        anchor_->start = anchor_->end;
        replaceHeaderText(text);
        anchor_->start = start;
        return;
    }
    QTextDocument& doc = *doc_->data().text;
    const int start = anchor_->start;
    QTextCursor cursor(&doc);
    cursor.setPosition(qMin(anchor_->end, doc.characterCount() - 1));
    const int at = cursor.position();
    const int inserted = InsertWordText(cursor, text, doc_->data().styles);
    // Example: inserting "ab" after [3, 10) gives [3, 12).
    anchor_->start = qMin(start, at);
    anchor_->end = at + inserted;
}

void Range::insertBefore(const QString& text)
{
    enter("Range.insertBefore");
    if (!inMainText()) {
        const int end = anchor_->end;
        // The range is collapsed to its start for the insertion; end is then shifted by how much
        // the story grew.
        anchor_->end = anchor_->start;
        const int before = storyLength();
        replaceHeaderText(text);
        anchor_->end = end + storyLength() - before;
        return;
    }
    QTextDocument& doc = *doc_->data().text;
    const int end = anchor_->end;
    QTextCursor cursor(&doc);
    cursor.setPosition(qMin(anchor_->start, doc.characterCount() - 1));
    const int at = cursor.position();
    const int inserted = InsertWordText(cursor, text, doc_->data().styles);
    anchor_->start = at;
    // Example: inserting "ab" before [3, 10) gives [3, 12).
    anchor_->end = qMax(end, at) + inserted;
}

QVariant Range::information(int type) const
{
    enter("Range.information");
    if (type != WithInTable)
        throw OleError(OleError::BadParameter, QStringLiteral("Information %1 is not available.").arg(type));
    // Headers and footers always report false.
    return inMainText() && InTable(*doc_->data().text, anchor_->start);
}

Style Range::style() const
{
    enter("Range.style");
    requireMainText();
    const QTextBlock block = doc_->data().text->findBlock(anchor_->start);
    QString name = block.blockFormat().property(ParagraphStyleProperty).toString();
    // A block with no paragraph style property counts as being in the built-in Normal style.
    if (name.isEmpty())
        name = FindBuiltInStyle(doc_->data().styles, StyleNormal)->name;
    return Style(doc_, name);
}

void Range::setStyle(const QString& name)
{
    enter("Range.setStyle");
    requireMainText();
    const StyleDefinition* style = FindStyle(doc_->data().styles, name);
    if (!style)
        throw OleError(OleError::BadIndex, QStringLiteral("The style %1 does not exist.").arg(name));
    applyStyle(*style);
}

void Range::setStyle(int builtIn)
{
    enter("Range.setStyle");
    requireMainText();
    const StyleDefinition* style = FindBuiltInStyle(doc_->data().styles, builtIn);
    if (!style)
        throw OleError(OleError::BadIndex, QStringLiteral("The built-in style %1 does not exist.").arg(builtIn));
    applyStyle(*style);
}

void Range::applyStyle(const StyleDefinition& style)
{
    QTextDocument& doc = *doc_->data().text;
    // A paragraph style goes on every paragraph the range touches; any other style is merged as
    // character formatting over just the range, tagged with CharacterStyleProperty so the style
    // name is kept.
    if (style.type == StyleType::Paragraph) {
        QTextCursor paragraphs = ParagraphsCursor(doc, anchor_->start, anchor_->end);
        ApplyParagraphStyle(paragraphs, doc_->data().styles, style);
        return;
    }
    QTextCursor cursor = TextCursor(doc, anchor_->start, anchor_->end);
    QTextCharFormat format = ResolvedCharFormat(doc_->data().styles, style.name);
    format.setProperty(CharacterStyleProperty, style.name);
    cursor.mergeCharFormat(format);
}

Font Range::font() const
{
    enter("Range.font");
    return Font(*this);
}

ParagraphFormat Range::paragraphFormat() const
{
    enter("Range.paragraphFormat");
    return ParagraphFormat(*this);
}

ListFormat Range::listFormat() const
{
    enter("Range.listFormat");
    return ListFormat(*this);
}

Hyperlinks Range::hyperlinks() const
{
    enter("Range.hyperlinks");
    requireMainText();
    return Hyperlinks(doc_, anchor_->start, anchor_->end);
}

Paragraphs Range::paragraphs() const
{
    enter("Range.paragraphs");
    requireMainText();
    return Paragraphs(doc_, anchor_->start, anchor_->end);
}

Find Range::find() const
{
    enter("Range.find");
    return Find(*this);
}

NoteOptions Range::footnoteOptions() const
{
    enter("Range.footnoteOptions");
    return doc_->data().footnoteOptions;
}

void Range::setFootnoteOptions(const NoteOptions& options)
{
    enter("Range.setFootnoteOptions");
    // Setting options equal to the current ones returns early, so the document is marked changed
    // only on a real change.
    if (doc_->data().footnoteOptions == options)
        return;
    doc_->data().footnoteOptions = options;
    doc_->markChanged();
}

NoteOptions Range::endnoteOptions() const
{
    enter("Range.endnoteOptions");
    return doc_->data().endnoteOptions;
}

void Range::setEndnoteOptions(const NoteOptions& options)
{
    enter("Range.setEndnoteOptions");
    // Same as for footnotes: equal options do not mark the document changed.
    if (doc_->data().endnoteOptions == options)
        return;
    doc_->data().endnoteOptions = options;
    doc_->markChanged();
}

}  // namespace word

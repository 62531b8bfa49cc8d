/*
 * Document owns a DocumentContent, made of the main text plus side data (notes, comments, styles,
 * properties), and is the gate for the object model. Public calls pass enter, which throws once
 * the document is closed, and helper objects get shared_from_this. The constructor hooks the main
 * text's contentsChange. Every edit drops the cached section spans and shifts live range anchors,
 * and typing triggers follow-up rules joined to the same undo step. recording_ keeps those rules
 * from reacting to their own edits. sideRevision_, together with the texts' revisions, keys the
 * caches for reference labels and statistics.
 */
#include "platform/word/Document.h"

#include "platform/word/Application.h"
#include "platform/word/Bibliography.h"
#include "platform/word/BuiltInDocumentProperties.h"
#include "platform/word/CommentContent.h"
#include "platform/word/Comments.h"
#include "platform/word/FileCodec.h"
#include "platform/word/HorizontalRules.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/NoteContent.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/ReferenceMarks.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/Revisions.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/TablesOfContents.h"
#include "platform/word/Window.h"
#include "platform/word/WindowFactory.h"

#include <QDateTime>
#include <QFileInfo>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

namespace word {
namespace {

// A bound after an edit of `removed` characters at `position` that became `added` characters.
int Adjusted(int bound, int position, int removed, int added)
{
    // A bound before the edit stays. One at or after the removed span shifts by added - removed.
    // One inside the span clamps to position + added. With position 10, removed 5 and added 2: 8
    // stays 8, 20 becomes 17, and 14 becomes 12.
    if (bound < position)
        return bound;
    // With removed 0, a bound equal to position also shifts, so text inserted at a bound lands
    // before it.
    if (bound >= position + removed)
        return bound + added - removed;
    return qMin(bound, position + added);
}

}  // namespace

Document::Document(Application& app, DocumentContent content, const QString& fullName, int fileFormat, bool untitled)
    : app_(&app),
      content_(std::move(content)),
      fullName_(fullName),
      fileFormat_(fileFormat),
      untitled_(untitled)
{
    // QTextDocument reports its edits only once it has a layout.
    content_.text->documentLayout();
    // Anchors are adjusted before the follow-up rules run, so later edits see ranges that already
    // follow this one.
    connect(content_.text.get(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        sectionSpans_.reset();
        adjustAnchors(position, removed, added);
        // A single character added and none removed is typing, for example Enter; both rules then
        // look for a fresh paragraph starting at position + 1.
        if (added == 1 && removed == 0) {
            followWithNextStyle(position);
            followRuleWithText(position);
        }
        // A format change reports removed equal to added, so only edits that grew the text reach
        // the link and revision rules.
        if (added > removed)
            keepLinksToThemselves(position, added - removed);
        // removed == 0 tells a pure insertion from typing over a selection.
        if (added > removed)
            recordInsertion(position, added, removed == 0);
    });
    // The marks' labels come from referenceLabel, which is cached below.
    referenceMarks_ = new ReferenceMarks([this](int position, const QTextFormat&) { return referenceLabel(position); },
                                         this);
    installReferenceMarks(content_.text->documentLayout());
}

void Document::installReferenceMarks(QAbstractTextDocumentLayout* layout)
{
    ReferenceMarks::installOn(layout, referenceMarks_);
}

QString Document::referenceLabel(int position)
{
    const int textRevision = content_.text->revision();
    // The labels are rebuilt only when the main text or the side data has changed since the last
    // build.
    if (labels_.textRevision != textRevision || labels_.sideRevision != sideRevision_) {
        labels_.labels = NoteLabels(content_, false);
        for (const CommentReference& ref : CommentReferences(*content_.text))
            if (const CommentBody* comment = FindComment(content_, ref.id))
                labels_.labels.insert(ref.position, QStringLiteral("[%1]").arg(CommentInitials(*comment)));
        labels_.textRevision = textRevision;
        labels_.sideRevision = sideRevision_;
    }
    // A position without a mark gets an empty label.
    return labels_.labels.value(position);
}

namespace {

bool SameLink(const QTextCharFormat& a, const QTextCharFormat& b)
{
    // Only the address and sub-address count, not the link's text or look.
    return a.isAnchor() && b.isAnchor() && a.anchorHref() == b.anchorHref() &&
           a.property(HyperlinkSubAddressProperty) == b.property(HyperlinkSubAddressProperty);
}

// The format without the link: its address, and the look of the Hyperlink style it had for it.
QTextCharFormat Unlinked(QTextCharFormat format, const QList<StyleDefinition>& styles)
{
    for (const int property : {int(QTextFormat::IsAnchor), int(QTextFormat::AnchorHref), int(QTextFormat::AnchorName),
                               int(QTextFormat::TextToolTip), int(HyperlinkSubAddressProperty)})
        format.clearProperty(property);
    const QString charStyle = format.property(CharacterStyleProperty).toString();
    // The look is stripped only for the built-in Hyperlink character style. A property is dropped
    // only where it equals the style's resolved value, so values set apart from the style stay.
    if (const StyleDefinition* style = FindStyle(styles, charStyle); style && style->builtIn == StyleHyperlink) {
        const QMap<int, QVariant> look = ResolvedCharFormat(styles, charStyle).properties();
        for (auto it = look.cbegin(); it != look.cend(); ++it)
            if (format.property(it.key()) == it.value())
                format.clearProperty(it.key());
        format.clearProperty(CharacterStyleProperty);
    }
    return format;
}

}  // namespace

// Text typed at either end of a link takes the link's format from its neighbour, but is not part
// of the link; text put between two characters of one link is.
void Document::keepLinksToThemselves(int position, int added)
{
    // recording_ stops the rule from acting on its own edit, and available redo means the edit is
    // an undo.
    if (recording_ || closed_ || content_.text->isRedoAvailable())
        return;
    const QTextDocument& text = *content_.text;
    const QTextCharFormat inserted = CharFormatAt(text, position);
    if (!inserted.isAnchor())
        return;
    const QTextBlock block = text.findBlock(position);
    // The character before must lie in the same paragraph. The character after must lie before the
    // paragraph's own mark, at block.position() + length - 1.
    const bool linkBefore = position > block.position() && SameLink(CharFormatAt(text, position - 1), inserted);
    const int after = position + added;
    const bool linkAfter = after < block.position() + block.length() - 1 &&
                           SameLink(CharFormatAt(text, after), inserted);
    // Example: a link covers 5 to 9 and one character is typed at 9. linkBefore is true and
    // linkAfter false, so the typed character is unlinked; typed at 7 both are true and it stays
    // in the link.
    if (linkBefore == linkAfter)
        return;  // inside the link, or a link of its own (pasted)
    recording_ = true;
    QTextCursor cursor(content_.text.get());
    // Joining the previous edit block makes the unlinking undo together with the typing.
    cursor.joinPreviousEditBlock();
    // The walk goes over runs of equal format, and only runs carrying the same link are unlinked,
    // each keeping its other properties.
    for (int p = position; p < after;) {
        const QTextCharFormat format = CharFormatAt(text, p);
        int end = p + 1;
        while (end < after && CharFormatAt(text, end) == format)
            ++end;
        if (SameLink(format, inserted)) {
            cursor.setPosition(p);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(Unlinked(format, content_.styles));
        }
        p = end;
    }
    cursor.endEditBlock();
    recording_ = false;
}

// A paragraph begun at the end of another (Enter there) takes the style that the other's style names
// to follow it, with that style's whole look: after a heading comes body text.
void Document::followWithNextStyle(int position)
{
    if (recording_ || closed_ || content_.text->isRedoAvailable())
        return;
    const QTextBlock fresh = content_.text->findBlock(position + 1);
    // Enter at the end of a paragraph leaves, right after the separator at position, a fresh block
    // of length 1 holding only its mark. Enter in the middle leaves a longer block, and the rule
    // skips it.
    if (!fresh.isValid() || fresh.position() != position + 1 || fresh.length() != 1 || !fresh.previous().isValid())
        return;
    const QString name = fresh.blockFormat().property(ParagraphStyleProperty).toString();
    const StyleDefinition* style = FindStyle(content_.styles, name);
    const StyleDefinition* next = style && !style->next.isEmpty() ? FindStyle(content_.styles, style->next) : nullptr;
    // The fresh block must still share its predecessor's style, as a split leaves it. The rule
    // also skips a style that names itself or a non-paragraph style.
    if (!next || next == style || next->type != StyleType::Paragraph ||
        fresh.previous().blockFormat().property(ParagraphStyleProperty).toString() != name)
        return;
    recording_ = true;
    QTextCursor cursor(fresh);
    cursor.joinPreviousEditBlock();
    ApplyParagraphStyle(cursor, content_.styles, *next);
    cursor.setBlockCharFormat(cursor.blockCharFormat());
    cursor.endEditBlock();
    recording_ = false;
}

// A paragraph begun at a horizontal rule (Enter there) is one to write in, not a second rule.
void Document::followRuleWithText(int position)
{
    if (recording_ || closed_ || content_.text->isRedoAvailable())
        return;
    const QTextBlock fresh = content_.text->findBlock(position + 1);
    // Splitting a rule paragraph copies the rule format to both halves; only then is the new one
    // turned back into a plain paragraph.
    if (!fresh.isValid() || fresh.position() != position + 1 || !fresh.previous().isValid() ||
        !IsHorizontalRule(fresh.blockFormat()) || !IsHorizontalRule(fresh.previous().blockFormat()))
        return;
    recording_ = true;
    QTextCursor cursor(fresh);
    cursor.joinPreviousEditBlock();
    QTextBlockFormat format = fresh.blockFormat();
    SetHorizontalRule(format, false);
    cursor.setBlockFormat(format);
    cursor.endEditBlock();
    recording_ = false;
}

// Typing while changes are tracked: what was added becomes a tracked insertion, joined to the
// typing's undo step. Text that already is an insertion (typed next to one) stays as it is, and so
// does what an undo brings back (a new edit has just emptied the redo stack; an undo never has).
// Typed text may have taken a deletion's look from its neighbour; in a change that also removed or
// restyled text, text marked deleted is the edit's own deletion and stays.
void Document::recordInsertion(int position, int added, bool pureInsertion)
{
    if (!content_.trackRevisions || recording_ || closed_ || content_.text->isRedoAvailable())
        return;
    // The end is clamped to before the main text's final mark.
    const int end = std::min(position + added, content_.text->characterCount() - 1);
    QList<std::pair<int, int>> spans;
    for (QTextBlock block = content_.text->findBlock(position); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(position, f.position()), to = std::min(end, f.position() + f.length());
            const std::optional<Revision> revision = RevisionOf(f.charFormat());
            // Text with no revision is marked. In a pure insertion, so is text that took a
            // deletion's look from its neighbour. Text already marked as an insertion stays as it
            // is.
            if (from < to && (!revision || (pureInsertion && revision->type == RevisionType::Delete)))
                spans.append({from, to});
        }
        // A paragraph mark inside the typed span is one that Enter added; it becomes an insertion
        // unless it already is one.
        const int mark = block.position() + block.length() - 1;  // a paragraph begun by typing
        const std::optional<Revision> markRevision = MarkRevisionOf(block);
        if (pureInsertion && mark >= position && mark < end &&
            (!markRevision || markRevision->type != RevisionType::Insert))
            spans.append({mark, mark + 1});
    }
    if (spans.isEmpty())
        return;
    recording_ = true;
    QTextCursor cursor(content_.text.get());
    cursor.joinPreviousEditBlock();
    // Spans are gathered first and marked afterwards, since marking reformats the fragments being
    // walked.
    for (const auto& [from, to] : spans) {
        QTextCursor span(content_.text.get());
        span.setPosition(from);
        span.setPosition(to, QTextCursor::KeepAnchor);
        MarkRevision(span, RevisionType::Insert, app_->userName(), QDateTime::currentDateTimeUtc());
    }
    cursor.endEditBlock();
    recording_ = false;
}

bool Document::deleteTracked(QTextCursor& cursor, bool backward)
{
    // false leaves the deletion to the caller; true means it has been handled, even when there was
    // nothing to delete.
    if (!content_.trackRevisions)
        return false;
    if (!cursor.hasSelection()) {
        const int at = cursor.position();
        // Backspace at the start, or Delete at the final mark, deletes nothing.
        if (backward ? at == 0 : at >= content_.text->characterCount() - 1)
            return true;
        cursor.setPosition(backward ? at - 1 : at + 1, QTextCursor::KeepAnchor);
    }
    const int start = cursor.selectionStart();
    QTextCursor edit(cursor);
    // recording_ keeps recordInsertion and the other rules away from the deletion's format change.
    recording_ = true;
    MarkRevision(edit, RevisionType::Delete, app_->userName(), QDateTime::currentDateTimeUtc());
    recording_ = false;
    // The text stays in place, marked deleted, and the cursor steps past it: to its start going
    // back, or to its end going forward.
    cursor.setPosition(backward ? start : edit.selectionEnd());
    return true;
}

std::shared_ptr<Document> Document::create(Application& app, DocumentContent content, const QString& fullName,
                                           int fileFormat, bool untitled)
{
    // Documents live in a shared_ptr, since enter's callers and the helper objects take
    // shared_from_this.
    return std::shared_ptr<Document>(new Document(app, std::move(content), fullName, fileFormat, untitled));
}

Document::~Document() = default;

void Document::enter(const char* operation) const
{
    // Every public call fails this way after finishClose.
    if (closed_)
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The object has been deleted."));
    app_->enter(operation);
}

void Document::beginEditBatch()
{
    enter("Document.beginEditBatch");
    // Batches nest by count. Only the outermost one saves and nulls the page size, and only the
    // matching last endEditBatch restores it. An endEditBatch with no batch open does nothing.
    if (editBatches_++ > 0)
        return;
    // Qt's layout does nothing while the page size is null; the edits are still reported, so
    // ranges follow them. Restoring the size lays the whole text out once.
    batchedPageSize_ = content_.text->pageSize();
    content_.text->setPageSize(QSizeF(0, 0));
}

void Document::endEditBatch()
{
    if (editBatches_ == 0 || --editBatches_ > 0)
        return;
    content_.text->setPageSize(batchedPageSize_);
}

QString Document::fullName()
{
    enter("Document.fullName");
    return fullName_;
}

QString Document::name()
{
    enter("Document.name");
    // An untitled document's fullName_ is a bare name with no file behind it, so the name is
    // fullName_ as it stands and the path is empty.
    return untitled_ ? fullName_ : QFileInfo(fullName_).fileName();
}

QString Document::path()
{
    enter("Document.path");
    return untitled_ ? QString() : QFileInfo(fullName_).absolutePath();
}

bool Document::saved()
{
    enter("Document.saved");
    return isSaved();
}

// The texts of notes and comments, which the window may edit apart from the main text.
QList<QTextDocument*> Document::storyTexts() const
{
    QList<QTextDocument*> texts;
    for (const NoteBody& note : content_.notes)
        texts.append(note.text.get());
    for (const CommentBody& comment : content_.comments)
        texts.append(comment.text.get());
    return texts;
}

bool Document::isSaved() const
{
    for (const QTextDocument* story : storyTexts())
        if (story->isModified())
            return false;
    // A document is saved only if no story text, nor the main text, is modified and no side change
    // is pending.
    return !content_.text->isModified() && !sideChanged_;
}

void Document::setSaved(bool saved)
{
    enter("Document.setSaved");
    content_.text->setModified(!saved);
    sideChanged_ = !saved;
    // Marking unsaved flags only the main text and the side data; the stories' flags are cleared
    // only when saving.
    if (saved)
        for (QTextDocument* story : storyTexts())
            story->setModified(false);
}

void Document::saveAs(const QString& fileName, std::optional<int> fileFormat)
{
    enter("Document.saveAs");
    bool saveAsUI = false;
    if (!raiseBeforeSave(saveAsUI))
        return;
    // An explicit format wins. Otherwise the document keeps its own format, or uses the default
    // when fileFormat_ is negative.
    writeFile(DocumentPath(fileName), fileFormat.value_or(fileFormat_ < 0 ? defaultSaveFormat() : fileFormat_));
}

void Document::save()
{
    enter("Document.save");
    // An untitled document starts out needing a name; the beforeSave handlers may change that
    // answer or cancel.
    bool saveAsUI = untitled_;
    if (!raiseBeforeSave(saveAsUI))
        return;
    if (saveAsUI || untitled_)
        saveUnderChosenName();
    else
        saveInPlace();
}

void Document::saveAsFromUser()
{
    enter("Document.saveAsFromUser");
    bool saveAsUI = true;
    if (!raiseBeforeSave(saveAsUI))
        return;
    if (saveAsUI)
        saveUnderChosenName();
    else if (!untitled_)
        saveInPlace();
}

void Document::saveInPlace() { writeFile(fullName_, fileFormat_ < 0 ? defaultSaveFormat() : fileFormat_); }

// The format follows the chosen name's extension, as the file dialog's type list promises.
void Document::saveUnderChosenName()
{
    WindowView* view = window_->view();
    const QString fileName = view ? view->askSaveAsFileName(*this) : QString();
    // An empty name, from cancelling or from having no view, writes nothing.
    if (fileName.isEmpty())
        return;
    const int byExtension = SaveFormatOfExtension(QFileInfo(fileName).suffix());
    // An unknown extension gives a negative format, and the default format is used.
    writeFile(DocumentPath(fileName), byExtension >= 0 ? byExtension : defaultSaveFormat());
}

bool Document::raiseBeforeSave(bool& saveAsUI)
{
    bool cancel = false;
    emit app_->documentBeforeSave(shared_from_this(), saveAsUI, cancel);
    return !cancel;
}

void Document::writeFile(const QString& fileName, int fileFormat)
{
    const bool sameFile = !untitled_ && fileName == fullName_;
    // Only an overwrite of the document's own read-only file is refused; a new name may be
    // written.
    if (sameFile && readOnly_)
        throw OleError(OleError::CannotSave, QStringLiteral("%1 is read-only.").arg(fileName));
    for (const DocumentPtr& other : app_->documents_)
        if (other.get() != this && !other->untitled_ && other->fullName_ == fileName)
            throw OleError(OleError::CannotSave,
                           QStringLiteral("A document cannot take the name of an open document (%1).").arg(fileName));
    const FileCodec* codec = CodecForSaveFormat(fileFormat);
    // A format that cannot be read back (web page, PDF) is an export: the document stays as it is.
    const bool export_ = codec && !codec->canRead();
    // stampSave returns the properties as they were, so a write that throws leaves them unstamped.
    const DocumentProperties before = export_ ? content_.properties : stampSave();
    try {
        charactersLeftOut_ = WriteDocumentFile(content_, fileName, fileFormat);
    } catch (const OleError&) {
        content_.properties = before;
        throw;
    }
    if (export_)
        return;
    // After a real save the document takes the file's name and format and counts as saved. Each
    // story's modified flag is cleared too.
    content_.unkept.clear();  // the document's file now holds what the document holds
    const bool renamed = fileName != fullName_;
    fullName_ = fileName;
    untitled_ = false;
    readOnly_ = false;
    fileFormat_ = fileFormat;
    content_.text->setModified(false);
    sideChanged_ = false;
    for (QTextDocument* story : storyTexts())
        story->setModified(false);
    // fullNameChanged is emitted only when the name really differs.
    if (renamed)
        emit fullNameChanged();
}

DocumentProperties Document::stampSave()
{
    DocumentProperties before = content_.properties;
    const QDateTime now = QDateTime::currentDateTime();
    // created is set only once, on the first save that finds it unset; modified takes the local
    // time of each save.
    if (!content_.properties.created.isValid())
        content_.properties.created = now;
    content_.properties.modified = now;
    if (content_.properties.revision < std::numeric_limits<int>::max())  // a file may store any count
        ++content_.properties.revision;
    return before;
}

QByteArray Document::savedBytes()
{
    enter("Document.savedBytes");
    // The stamp stays on success. The document's name, format and modified flags are left as they
    // are.
    const DocumentProperties before = stampSave();
    try {
        return DocumentFileBytes(content_, fileFormat_);
    } catch (const OleError&) {
        content_.properties = before;
        throw;
    }
}

int Document::defaultSaveFormat() const
{
    // Version 12 and later save as FormatXmlDocument, earlier versions as FormatDocument.
    return VersionNumber(app_->version_) >= 12 ? FormatXmlDocument : FormatDocument;
}

void Document::close(int saveChanges)
{
    enter("Document.close");
    bool cancel = false;
    emit app_->documentBeforeClose(shared_from_this(), cancel);
    // closed_ is checked after the event, since a handler may already have closed the document.
    if (cancel || closed_)
        return;
    if (!isSaved()) {
        // SaveChangesAlways saves and any other value discards, except that PromptToSaveChanges
        // asks the view. Without a view, the changes are discarded.
        SaveAnswer answer = saveChanges == SaveChangesAlways ? SaveAnswer::Save : SaveAnswer::DontSave;
        if (saveChanges == PromptToSaveChanges) {
            WindowView* view = window_->view();
            answer = view ? view->askToSave(*this) : SaveAnswer::DontSave;
        }
        if (answer == SaveAnswer::Cancel)
            return;
        if (answer != SaveAnswer::DontSave) {
            answer == SaveAnswer::SaveAs ? saveAsFromUser() : save();
            if (!isSaved())
                return;  // the save was cancelled: the document stays open
        }
    }
    finishClose();
}

void Document::finishClose()
{
    // self keeps this Document alive while removeDocument drops the application's reference to it.
    const std::shared_ptr<Document> self = shared_from_this();
    emit closing();
    // closed_ is set after closing is emitted, so its handlers may still use the document.
    closed_ = true;
    app_->removeDocument(this);
    window_->close();
    // Clearing the anchors stops ranges still held elsewhere from following edits.
    anchors_.clear();
}

void Document::activate()
{
    enter("Document.activate");
    window_->makeActive();
}

Window* Document::activeWindow()
{
    enter("Document.activeWindow");
    return window_.get();
}

void Document::protect(int type)
{
    enter("Document.protect");
    // A document holds only one protection at a time. The type must lie between AllowOnlyRevisions
    // and AllowOnlyReading.
    if (content_.protectionType != NoProtection)
        throw OleError(OleError::NotAvailable, QStringLiteral("The document is already protected."));
    if (type < AllowOnlyRevisions || type > AllowOnlyReading)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a protection type.").arg(type));
    content_.protectionType = type;
    markChanged();
    emit protectionChanged();
}

void Document::unprotect()
{
    enter("Document.unprotect");
    if (content_.protectionType == NoProtection)
        throw OleError(OleError::NotAvailable, QStringLiteral("The document is not protected."));
    content_.protectionType = NoProtection;
    markChanged();
    emit protectionChanged();
}

int Document::protectionType()
{
    enter("Document.protectionType");
    return content_.protectionType;
}

void Document::undoClear()
{
    enter("Document.undoClear");
    // The modified flag is restored around the clearing, so clearing undo leaves the saved state
    // as it was.
    const bool modified = content_.text->isModified();
    content_.text->clearUndoRedoStacks();
    content_.text->setModified(modified);
}

bool Document::trackRevisions()
{
    enter("Document.trackRevisions");
    return content_.trackRevisions;
}

void Document::setTrackRevisions(bool on)
{
    enter("Document.setTrackRevisions");
    // Setting the value the document already has does not mark it changed.
    if (content_.trackRevisions == on)
        return;
    content_.trackRevisions = on;
    markChanged();
}

Range Document::range(std::optional<int> start, std::optional<int> end)
{
    enter("Document.range");
    const int length = content_.text->characterCount();
    const int s = start.value_or(0);
    // Missing ends default to the whole text including the final mark. Negative ends throw.
    // Otherwise start is clamped to the length, and end between start and the length: with 11
    // characters, range(20, 5) gives an empty range at 11.
    const int e = end.value_or(length);
    if (s < 0 || e < 0)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    const int first = qMin(s, length);
    return Range(shared_from_this(), newAnchor(MainTextStory, 0, first, qBound(first, e, length)));
}

Range Document::content()
{
    enter("Document.content");
    return Range(shared_from_this(), newAnchor(MainTextStory, 0, 0, content_.text->characterCount()));
}

Sections Document::sections()
{
    enter("Document.sections");
    return Sections(shared_from_this());
}

Paragraphs Document::paragraphs()
{
    enter("Document.paragraphs");
    return Paragraphs(shared_from_this());
}

Styles Document::styles()
{
    enter("Document.styles");
    return Styles(shared_from_this());
}

Tables Document::tables()
{
    enter("Document.tables");
    return Tables(shared_from_this());
}

TablesOfContents Document::tablesOfContents()
{
    enter("Document.tablesOfContents");
    return TablesOfContents(shared_from_this());
}

InlineShapes Document::inlineShapes()
{
    enter("Document.inlineShapes");
    return InlineShapes(shared_from_this());
}

Hyperlinks Document::hyperlinks()
{
    enter("Document.hyperlinks");
    return Hyperlinks(shared_from_this());
}

BuiltInDocumentProperties Document::builtInDocumentProperties()
{
    enter("Document.builtInDocumentProperties");
    return BuiltInDocumentProperties(shared_from_this());
}

Notes Document::footnotes()
{
    enter("Document.footnotes");
    return Notes(shared_from_this(), NoteKind::Footnote);
}

Notes Document::endnotes()
{
    enter("Document.endnotes");
    return Notes(shared_from_this(), NoteKind::Endnote);
}

Comments Document::comments()
{
    enter("Document.comments");
    return Comments(shared_from_this());
}

Revisions Document::revisions()
{
    enter("Document.revisions");
    return Revisions(shared_from_this());
}

Bibliography Document::bibliography()
{
    enter("Document.bibliography");
    return Bibliography(shared_from_this());
}

void Document::markChanged()
{
    // The increment invalidates the label and statistics caches, and the section spans are rebuilt
    // on next use.
    sideChanged_ = true;
    ++sideRevision_;
    sectionSpans_.reset();
}

const QList<SectionSpan>& Document::sectionSpans()
{
    // Built lazily, and reset by every edit of the main text and by markChanged.
    if (!sectionSpans_)
        sectionSpans_ = SectionSpans(content_);
    return *sectionSpans_;
}

int Document::countedRevision() const
{
    int textRevision = content_.text->revision();
    // The sum rises with an edit in any story, so it keys the statistics cache together with
    // sideRevision_.
    for (const QTextDocument* story : storyTexts())  // an edit of a note changes the counts too
        textRevision += story->revision();
    return textRevision;
}

const TextStatistics& Document::statistics()
{
    // Unchanged text and side data return the last count without recounting.
    if (statistics_.textRevision == countedRevision() && statistics_.sideRevision == sideRevision_)
        return statistics_.statistics;
    // Without a window's view nothing else lays the text out: laid out as the statistics count, the
    // layout every edit keeps up to date serves them, and they need no copy of the text.
    if (!window_ || !window_->view())
        LayOutForStatistics(*content_.text,
                            QList<SectionSpan>(sectionSpans()));  // a copy: the margin's edit resets them
    statistics_ = {countedRevision(), sideRevision_, ComputeStatistics(content_)};
    return statistics_.statistics;
}

void Document::replaceStyle(const StyleDefinition& style)
{
    ReplaceStyle(content_, style);
    markChanged();
}

std::shared_ptr<RangeAnchor> Document::newAnchor(int story, int section, int start, int end)
{
    // Expired anchors are pruned whenever one is made, so the list holds only ranges still in use.
    std::erase_if(anchors_, [](const std::weak_ptr<RangeAnchor>& a) { return a.expired(); });
    auto anchor = std::make_shared<RangeAnchor>(RangeAnchor{story, section, start, end});
    anchors_.push_back(anchor);
    return anchor;
}

void Document::adjustAnchors(int position, int removed, int added)
{
    for (const auto& weak : anchors_) {
        const auto anchor = weak.lock();
        // Only anchors in the main text follow its edits.
        if (!anchor || anchor->story != MainTextStory)
            continue;
        anchor->start = Adjusted(anchor->start, position, removed, added);
        // End is computed from the old end but never falls before the new start, so a range never
        // turns inside out.
        anchor->end = qMax(anchor->start, Adjusted(anchor->end, position, removed, added));
    }
}

}  // namespace word

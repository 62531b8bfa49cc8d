/*
 * Implements sections over the document's section spans: callers count sections from 1, but their
 * properties are addressed from 0, and the last section's properties live beside the text instead
 * of on a break character. Reads copy a section's properties out with propertiesOf; writes change
 * that copy and hand it to store, which either replaces the last-section properties or merges them
 * onto the section-break character, then marks the document changed and emits sectionsChanged.
 * Headers and footers are stories inside those properties, picked by StoryType.
 */
#include "platform/word/Sections.h"

#include "platform/word/Document.h"
#include "platform/word/FieldContent.h"
#include "platform/word/OleError.h"

#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

// Marks a spacing that was never set; a single column gets it, and a later count above one
// replaces it with DefaultSpacing.
constexpr float UndefinedSpacing = 9999999;
constexpr float DefaultSpacing = 36;

// What Word's TextColumns.SetCount does to width and spacing.
void FitColumns(PageSetup& setup)
{
    TextColumns& columns = setup.textColumns;
    const float textWidth = TextWidth(setup);
    if (columns.count <= 1) {
        columns.count = 1;
        columns.spacing = UndefinedSpacing;
        columns.width = textWidth;
        return;
    }
    if (columns.spacing == UndefinedSpacing)
        columns.spacing = DefaultSpacing;
    // The width left after count - 1 gaps is shared evenly: text 468 points wide, 3 columns and
    // spacing 36 give (468 - 72) / 3 = 132.
    columns.width = (textWidth - columns.spacing * float(columns.count - 1)) / float(columns.count);
}

int HeaderStory(int index, bool footer)
{
    // index must be 1 to 3 (primary, first page, even pages); HeadersFooters::item checks it
    // before calling.
    static const int Headers[] = {PrimaryHeaderStory, FirstPageHeaderStory, EvenPagesHeaderStory};
    static const int Footers[] = {PrimaryFooterStory, FirstPageFooterStory, EvenPagesFooterStory};
    return footer ? Footers[index - 1] : Headers[index - 1];
}

}  // namespace

Range HeaderFooter::range()
{
    doc_->enter("HeaderFooter.range");
    // An anchor at the start of this section's story, then widened to the story's whole length.
    Range whole(doc_, doc_->newAnchor(story_, section_, 0, 0));
    whole.setEnd(whole.storyLength());
    return whole;
}

namespace {

StoryText& StoryOf(SectionProperties& properties, int story)
{
    switch (story) {
    case PrimaryHeaderStory:
        return properties.headers.primary;
    case FirstPageHeaderStory:
        return properties.headers.firstPage;
    case EvenPagesHeaderStory:
        return properties.headers.evenPages;
    case PrimaryFooterStory:
        return properties.footers.primary;
    case FirstPageFooterStory:
        return properties.footers.firstPage;
    // Any other story number falls through to the even-pages footer.
    default:
        return properties.footers.evenPages;
    }
}

}  // namespace

bool HeaderFooter::isFooterStory(int story)
{
    return story == PrimaryFooterStory || story == FirstPageFooterStory || story == EvenPagesFooterStory;
}

StoryText& HeaderFooter::storyOf(SectionProperties& properties, int story) { return StoryOf(properties, story); }

QString HeaderFooter::textWithFieldCodes()
{
    doc_->enter("HeaderFooter.textWithFieldCodes");
    SectionProperties properties = Section::propertiesOf(*doc_, section_);
    const StoryText& story = StoryOf(properties, story_);
    // An absent or empty story reads as empty text.
    return story.isEmpty() ? QString() : TextWithFieldCodes(*story.text);
}

void HeaderFooter::setTextWithFieldCodes(const QString& text)
{
    doc_->enter("HeaderFooter.setTextWithFieldCodes");
    SectionProperties properties = Section::propertiesOf(*doc_, section_);
    StoryText& story = StoryOf(properties, story_);
    // The old story is replaced by a fresh text with the header or footer style, not edited in
    // place; the field-code text then goes in at its start.
    story.text = NewHeaderFooterText(doc_->data(), isFooterStory(story_));
    QTextCursor cursor(story.text.get());
    InsertTextWithFieldCodes(cursor, text, doc_->data().styles);
    // properties is a local copy, so the new story reaches the document only through store.
    Section::store(*doc_, section_, properties);
}

HeaderFooter HeadersFooters::item(int index)
{
    doc_->enter("HeadersFooters.item");
    CheckIndex(index, HeaderFooterEvenPages);
    return HeaderFooter(doc_, section_, HeaderStory(index, footers_));
}

void Section::enter(const char* operation)
{
    doc_->enter(operation);
    // index_ counts from 1, so an index equal to the number of sections is still valid; a section
    // removed since this object was made throws ObjectDeleted.
    if (index_ > doc_->sectionSpans().size())
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The section no longer exists."));
}

Range Section::range()
{
    enter("Section.range");
    const SectionSpan span = doc_->sectionSpans()[index_ - 1];
    return Range(doc_, doc_->newAnchor(MainTextStory, 0, span.start, span.end));
}

PageSetup Section::pageSetup()
{
    enter("Section.pageSetup");
    // Section methods hold the index from 1, while propertiesOf and store take it from 0.
    return propertiesOf(*doc_, index_ - 1).pageSetup;
}

void Section::setPageSetup(const PageSetup& setup)
{
    enter("Section.setPageSetup");
    SectionProperties properties = propertiesOf(*doc_, index_ - 1);
    // Compared with the stored count before the new setup overwrites it.
    const bool countChanged = setup.textColumns.count != properties.pageSetup.textColumns.count;
    properties.pageSetup = setup;
    // One column is as wide as the text, whatever the page and margins become.
    if (countChanged || setup.textColumns.count <= 1)
        FitColumns(properties.pageSetup);
    store(*doc_, index_ - 1, properties);
}

HeadersFooters Section::headers()
{
    enter("Section.headers");
    return HeadersFooters(doc_, index_ - 1, false);
}

HeadersFooters Section::footers()
{
    enter("Section.footers");
    return HeadersFooters(doc_, index_ - 1, true);
}

SectionProperties Section::propertiesOf(Document& doc, int section)
{
    const QList<SectionSpan>& spans = doc.sectionSpans();
    // An index past the spans falls back to the last section's properties.
    return spans.value(section, spans.last()).properties;
}

void Section::storeLast(Document& doc, const SectionProperties& properties)
{
    // Equal properties change nothing and emit nothing.
    if (doc.data().lastSection == properties)
        return;
    doc.data().lastSection = properties;
    doc.markChanged();
    emit doc.sectionsChanged();
}

void Section::store(Document& doc, int section, const SectionProperties& properties)
{
    const QList<SectionSpan> spans = doc.sectionSpans();
    // The last section, and any index beyond it, keep their properties in the document data rather
    // than on a break: with 3 sections, index 2 goes to storeLast.
    if (section >= spans.size() - 1) {
        storeLast(doc, properties);
        return;
    }
    QTextCursor cursor(doc.textDocument());
    cursor.setPosition(spans[section].breakPosition);
    // Selects exactly the one break character, so the merge touches no other text.
    cursor.setPosition(spans[section].breakPosition + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(SectionBreakProperty, QVariant::fromValue(properties));
    // Merged rather than set, so the break character keeps its other format properties.
    cursor.mergeCharFormat(format);
    doc.markChanged();  // inside an edit block the text reports the change only at its end
    emit doc.sectionsChanged();
}

int Sections::count()
{
    doc_->enter("Sections.count");
    return int(doc_->sectionSpans().size());
}

Section Sections::item(int index)
{
    doc_->enter("Sections.item");
    CheckIndex(index, doc_->sectionSpans().size());
    return Section(doc_, index);
}

Section Sections::first()
{
    doc_->enter("Sections.first");
    // Unchecked here; Section::enter checks the index when the section is used.
    return Section(doc_, 1);
}

Section Sections::last()
{
    doc_->enter("Sections.last");
    return Section(doc_, int(doc_->sectionSpans().size()));
}

}  // namespace word

// TWordHelper: statistics, text, protection, emptying and trimming, styles and bibliography sources.
#include "host/word/WordHelperU.h"

#include "model/ZuDocU.h"
#include "platform/word/Application.h"
#include "platform/word/Bibliography.h"
#include "platform/word/BuiltInDocumentProperties.h"
#include "platform/word/CharacterReset.h"
#include "platform/word/Find.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"

namespace {

// The text without white space and control characters at its ends.
QString TrimmedText(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c.unicode() <= u' ' || c.isSpace(); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

}  // namespace

void TWordHelper::GetBuiltInDocProp(const word::DocumentPtr& WordDoc, int Index, QVariant& Value)
{
    Value = WordDoc->builtInDocumentProperties().item(Index).value();
}

void TWordHelper::UpdateDocStatistics(TZuDoc& Doc, word::Application& App, const word::DocumentPtr& WordDoc)
{
    const bool saved = WordDoc->saved();
    auto statistic = [&](int index) {
        QVariant value;
        GetBuiltInDocProp(WordDoc, index, value);
        return value.toInt();
    };
    try {
        Doc.InternalDocVer = float(VersionToFloat(App.version()));
        Doc.CharCount = statistic(word::PropertyCharacters);
        Doc.WordCount = statistic(word::PropertyWords);
        Doc.PageCount = statistic(word::PropertyPages);
        Doc.Bytes = statistic(word::PropertyBytes);
        Doc.ParagraphCount = statistic(word::PropertyParagraphs);
        Doc.LineCount = statistic(word::PropertyLines);
    } catch (...) {
        WordDoc->setSaved(saved);
        throw;
    }
    WordDoc->setSaved(saved);
}

// The main text, then the text of each footnote and endnote, one paragraph mark after each, so
// that what the notes say is searched and stored too. What a tracked change deleted is blanked out:
// it is found by no search, so no replacement of the hits listed can rewrite it.
void TWordHelper::GetDocText(const word::DocumentPtr& WordDoc, QString& Text)
{
    Text = word::WithoutTrackedDeletions(WordDoc->range().text(), *WordDoc->textDocument());
    for (word::Notes notes : {WordDoc->footnotes(), WordDoc->endnotes()}) {
        const int count = notes.count();
        for (int i = 1; i <= count; ++i) {
            word::Note note = notes.item(i);
            Text += word::WithoutTrackedDeletions(note.text(), *note.body()) + QLatin1Char('\r');
        }
    }
}

bool TWordHelper::SetDocProtected(const word::DocumentPtr& WordDoc, bool On)
{
    const bool isProtected = WordDoc->protectionType() != word::NoProtection;
    if (On && !isProtected)
        WordDoc->protect(word::AllowOnlyFormFields);
    else if (!On && isProtected)
        WordDoc->unprotect();
    return true;
}

namespace {

// An emptied document starts as a new one does: a Normal paragraph without a look of the text that was
// there before (a heading's font would otherwise stay with its paragraph mark).
void StartPlain(const word::DocumentPtr& WordDoc)
{
    try {
        word::Range content = WordDoc->content();
        if (!TrimmedText(content.text()).isEmpty())
            return;
        content.setStyle(word::StyleNormal);
        word::ResetCharacterFormatting(content);
    } catch (const word::OleError&) {
        // A document that will not take the style types in the look it has.
    }
}

}  // namespace

bool TWordHelper::ClearDocument(const word::DocumentPtr& WordDoc)
{
    SetDocProtected(WordDoc, false);
    word::Sections sections = WordDoc->sections();
    for (int i = sections.count(); i >= 1; --i) {
        try {
            word::Range range = sections.item(i).range();
            if (!TrimmedText(range.text()).isEmpty())
                range.remove();
        } catch (const word::OleError&) {
            // One section that cannot be emptied does not stop the others.
        }
    }
    StartPlain(WordDoc);
    ClearHeadersFooters(WordDoc);
    return true;
}

bool TWordHelper::ClearHeadersFooters(const word::DocumentPtr& WordDoc)
{
    SetDocProtected(WordDoc, false);
    try {
        word::Sections sections = WordDoc->sections();
        const int count = sections.count();
        for (int i = 1; i <= count; ++i) {
            word::Section section = sections.item(i);
            for (word::HeadersFooters stories : {section.headers(), section.footers()})
                for (int index = word::HeaderFooterPrimary; index <= word::HeaderFooterEvenPages; ++index)
                    stories.item(index).range().setText(QString());
        }
    } catch (const word::OleError&) {
        // The walk stops at the first failure, as emptying a document allows: the text is gone by
        // now, and headers left over are overwritten by the next load's own.
    }
    return true;
}

void TWordHelper::TrimTrailingEmptyParagraphs(const word::DocumentPtr& WordDoc)
{
    if (!WordDoc)
        return;
    word::Paragraphs paragraphs = WordDoc->paragraphs();
    bool walkedTable = false;
    for (int i = paragraphs.count(); i >= 1; --i) {
        word::Range range = paragraphs.item(i).range();
        if (range.text().size() > 1)
            break;
        if (range.information(word::WithInTable).toBool()) {
            walkedTable = true;
            continue;
        }
        // Once the walk has come out of a table, what lies before it is not trailing any more.
        if (walkedTable)
            break;
        try {
            range.remove();
        } catch (const word::OleError&) {
            // The paragraph that must follow a table cannot go; the walk goes on to the table.
        }
    }
}

int TWordHelper::HeadingLevelToStyle(std::int16_t Level)
{
    return Level >= 1 && Level <= 9 ? word::StyleHeading1 - (Level - 1) : word::StyleNormal;
}

bool TWordHelper::CopyStyles(word::Application& App, const word::DocumentPtr& Source, const word::DocumentPtr& Target)
{
    word::Styles styles = Source->styles();
    const int count = styles.count();
    for (int i = 1; i <= count; ++i) {
        try {
            App.organizerCopy(Source->fullName(), Target->fullName(), styles.item(i).nameLocal(), 0);
        } catch (const word::OleError&) {
            // A style that cannot be copied leaves the target's own; the others are still copied.
        }
    }
    return true;
}

bool TWordHelper::CopyStylesFromFile(word::Application& App, const QString& Path, const word::DocumentPtr& Target)
{
    try {
        const TWordFileReader source(App, Path);
        return CopyStyles(App, source.Doc(), Target);
    } catch (const std::exception&) {
        return false;
    }
}

void TWordHelper::DeleteBibliographySources(word::Application& App, const word::DocumentPtr& WordDoc)
{
    if (!IsWord2007OrLater(App))
        return;
    word::Sources sources = WordDoc->bibliography().sources();
    for (int i = sources.count(); i >= 1; --i) {
        try {
            sources.item(i).remove();
        } catch (const word::OleError&) {
            // One source that cannot go does not keep the others.
        }
    }
}

/*
 * Keeps footnotes and endnotes: each reference is an object replacement character whose format
 * carries NoteObjectType and a note id, and the note's text lives in a NoteBody of DocumentContent
 * under that id. References are found by scanning the raw text, and labels come from their order
 * and the note options. Notes and comments share one id space, which NextContentObjectId and
 * MoveNotesAndComments keep unique.
 */
#include "platform/word/NoteContent.h"

#include "platform/word/TextStatistics.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

const char16_t* const Symbols[] = {u"*", u"\u2020", u"\u2021", u"\u00A7"};

QString Roman(int n)
{
    // Greedy from the largest value: 14 takes X, then IV, giving XIV.
    static const std::pair<int, const char*> parts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                        {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                        {5, "V"},    {4, "IV"},   {1, "I"}};
    QString out;
    for (const auto& [value, letters] : parts)
        for (; n >= value; n -= value)
            out += QLatin1String(letters);
    return out;
}

// a, b, ... z, aa, bb, ...: the letter repeats once more each round.
QString Letters(int n) { return QString((n - 1) / 26 + 1, QChar(u'A' + (n - 1) % 26)); }

}  // namespace

QList<NoteReference> AllNoteReferences(const QTextDocument& text)
{
    QList<NoteReference> refs;
    const QString raw = text.toRawText();
    for (qsizetype i = raw.indexOf(QChar::ObjectReplacementCharacter); i >= 0;
         i = raw.indexOf(QChar::ObjectReplacementCharacter, i + 1)) {
        const QTextCharFormat format = CharFormatAt(text, int(i));
        if (format.objectType() != NoteObjectType)
            continue;
        // Every reference is marked Footnote here; NoteReferences sets the real kind from its
        // body.
        refs.append({int(i), format.intProperty(NoteIdProperty), NoteKind::Footnote});
    }
    return refs;
}

QList<NoteReference> NoteReferences(const DocumentContent& content, NoteKind kind)
{
    QList<NoteReference> refs;
    for (NoteReference ref : AllNoteReferences(*content.text))
        if (const NoteBody* body = FindNote(content, ref.id); body && body->kind == kind) {
            ref.kind = kind;
            refs.append(ref);
        }
    return refs;
}

NoteBody* FindNote(DocumentContent& content, int id)
{
    for (NoteBody& note : content.notes)
        if (note.id == id)
            return &note;
    return nullptr;
}

const NoteBody* FindNote(const DocumentContent& content, int id)
{
    // Shares the search with the non-const overload and changes nothing.
    return FindNote(const_cast<DocumentContent&>(content), id);
}

std::shared_ptr<QTextDocument> NewNoteText(const DocumentContent& content, NoteKind kind)
{
    return NewStoryText(content,
                        FindStyle(content.styles, kind == NoteKind::Footnote ? QStringLiteral("Footnote Text")
                                                                             : QStringLiteral("Endnote Text")));
}

QTextCharFormat NoteReferenceFormat(const QTextCharFormat& base, int id)
{
    QTextCharFormat format = base;
    // The reference takes its look from the surrounding text, but not any section break that
    // format carries.
    format.clearProperty(SectionBreakProperty);
    format.setObjectType(NoteObjectType);
    format.setProperty(NoteIdProperty, id);
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return format;
}

int InsertNote(DocumentContent& content, QTextCursor& cursor, NoteKind kind, std::shared_ptr<QTextDocument> body)
{
    // The id is taken before the body is appended, so it is one past every existing note and
    // comment id.
    const int id = NextContentObjectId(content);
    content.notes.append({id, kind, std::move(body)});
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), NoteReferenceFormat(cursor.charFormat(), id));
    return id;
}

QString NoteNumberText(const NoteOptions& options, int index)
{
    // Clamped to 1, so a starting number of 0 still labels the first note 1.
    const int n = std::max(1, options.startingNumber + index);
    switch (options.numberStyle) {
    // 1 and 2 give upper and lower Roman numerals, 3 and 4 upper and lower letters, 9 symbols, and
    // anything else decimal.
    case 1:
        return Roman(n);
    case 2:
        return Roman(n).toLower();
    case 3:
        return Letters(n);
    case 4:
        return Letters(n).toLower();
    case 9:
        // The four symbols in turn, one more copy each round: 6 gives two of the second symbol.
        return QString((n - 1) / 4 + 1, QChar(Symbols[(n - 1) % 4][0]));
    default:
        return QString::number(n);
    }
}

QHash<int, QString> NoteLabels(const DocumentContent& content, bool byPages)
{
    QHash<int, QString> labels;
    const QList<SectionSpan> sections = SectionSpans(content);
    for (const NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote}) {
        const NoteOptions& options = kind == NoteKind::Footnote ? content.footnoteOptions : content.endnoteOptions;
        const QList<NoteReference> refs = NoteReferences(content, kind);
        // Numbering again on each page needs the pages; only footnotes can.
        std::unique_ptr<PageLayout> pages;
        // Pages are laid out only when asked for, when numbering restarts by page, for footnotes,
        // and when there are some; otherwise onPage stays equal to page and never restarts the
        // count.
        if (byPages && options.numberingRule == 2 && kind == NoteKind::Footnote && !refs.isEmpty())
            pages = std::make_unique<PageLayout>(content);
        int index = 0, section = 0, page = 1;
        for (const NoteReference& ref : refs) {
            int at = section;
            // References come in text order, so the section search resumes from the previous
            // reference's section.
            while (at + 1 < sections.size() && ref.position >= sections[at].end)
                ++at;
            const int onPage = pages ? pages->pageOf(ref.position) : page;
            // Rule 1 restarts the count at each new section; a changed page restarts it whenever
            // pages were laid out.
            if ((at != section && options.numberingRule == 1) || onPage != page)
                index = 0;
            section = at;
            page = onPage;
            // Keyed by position, so footnote and endnote labels share one hash.
            labels.insert(ref.position, NoteNumberText(options, index++));
        }
    }
    return labels;
}

QHash<int, QString> NoteLabelsById(const DocumentContent& content)
{
    // Without pages, so page restarts never apply here; a reference with no body gets an empty
    // label.
    const QHash<int, QString> byPosition = NoteLabels(content, false);
    QHash<int, QString> labels;
    for (const NoteReference& ref : AllNoteReferences(*content.text))
        labels.insert(ref.id, byPosition.value(ref.position));
    return labels;
}

QString NotesText(const DocumentContent& content)
{
    QStringList bodies;
    for (const NoteKind kind : {NoteKind::Footnote, NoteKind::Endnote})
        for (const NoteReference& ref : NoteReferences(content, kind))
            bodies.append(
                WordText(*FindNote(content, ref.id)->text, 0, FindNote(content, ref.id)->text->characterCount()));
    // Footnote bodies first, then endnotes, each in text order, joined with nothing between.
    return bodies.join(QString());
}

int NextContentObjectId(const DocumentContent& content)
{
    // Starts at 0, so with no notes or comments the first id is 1.
    int id = 0;
    for (const NoteBody& note : content.notes)
        id = std::max(id, note.id);
    for (const CommentBody& comment : content.comments)
        id = std::max(id, comment.id);
    return id + 1;
}

void MoveNotesAndComments(DocumentContent& from, DocumentContent& into)
{
    if (from.notes.isEmpty() && from.comments.isEmpty())
        return;
    // Adding offset to ids of 1 or more puts them past every id in into: into's largest id 5 gives
    // offset 5, and from's id 1 becomes 6.
    const int offset = NextContentObjectId(into) - 1;
    QList<std::tuple<int, int, QTextCharFormat>> changed;
    for (QTextBlock block = from.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat format = it.fragment().charFormat();
            bool renumbered = false;
            for (const int property : {int(NoteIdProperty), int(CommentIdProperty)})
                if (format.hasProperty(property)) {
                    format.setProperty(property, format.intProperty(property) + offset);
                    renumbered = true;
                }
            if (format.hasProperty(CommentRangeProperty)) {
                QList<int> ids = format.property(CommentRangeProperty).value<QList<int>>();
                for (int& id : ids)
                    id += offset;
                format.setProperty(CommentRangeProperty, QVariant::fromValue(ids));
                renumbered = true;
            }
            if (renumbered)
                changed.append({it.fragment().position(), it.fragment().length(), format});
        }
    QTextCursor cursor(from.text.get());
    for (const auto& [position, length, format] : changed) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    // The bodies take the same offset as their references.
    for (NoteBody& note : from.notes) {
        note.id += offset;
        into.notes.append(std::move(note));
    }
    for (CommentBody& comment : from.comments) {
        comment.id += offset;
        into.comments.append(std::move(comment));
    }
    from.notes.clear();
    from.comments.clear();
}

}  // namespace word

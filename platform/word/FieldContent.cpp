/*
 * Fields live as character-format properties on their result text: an instruction, an id tying one
 * field's fragments together, and a locked flag. FieldSpans regroups those fragments into one span
 * per field, and the rest builds on it. TextWithFieldCodes flattens a story into text with each
 * result replaced by {instruction}, and InsertTextWithFieldCodes parses that form back.
 * StoryForPage copies a story with the page-number fields filled in for one page.
 */
#include "platform/word/FieldContent.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/TextEditing.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {

namespace {

// Word's numbers of the number styles that NoteNumberText knows.
int NumberStyleOf(const QString& instruction)
{
    // Reads the word after a \* switch: "PAGE \* roman" yields "roman", hence style 2. Any other
    // or missing name gives 0.
    static const QRegularExpression format(QStringLiteral("\\\\\\*\\s*(\\w+)"));
    const QString name = format.match(instruction).captured(1);
    if (name == QLatin1String("ROMAN") || name == QLatin1String("Roman"))
        return 1;
    if (name == QLatin1String("roman"))
        return 2;
    if (name == QLatin1String("ALPHABETIC") || name == QLatin1String("Alphabetic"))
        return 3;
    if (name == QLatin1String("alphabetic"))
        return 4;
    return 0;
}

struct FieldSpan {
    int start = 0, end = 0;
    QString instruction;
    QTextCharFormat format;
};

// The runs of each field, one span per field (a field ends with its paragraph).
QList<FieldSpan> FieldSpans(const QTextDocument& text)
{
    QList<FieldSpan> spans;
    int openId = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        // Reset per paragraph, so the same id in the next paragraph starts a new span.
        openId = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const std::optional<FieldCode> field = FieldOf(fragment.charFormat());
            if (!field) {
                openId = 0;
                continue;
            }
            // Adjacent fragments with the same id extend the open span; a plain fragment in
            // between ends it.
            if (field->id == openId && !spans.isEmpty()) {
                spans.last().end = fragment.position() + fragment.length();
                continue;
            }
            openId = field->id;
            spans.append({fragment.position(), fragment.position() + fragment.length(), field->instruction,
                          fragment.charFormat()});
        }
    }
    return spans;
}

}  // namespace

std::optional<FieldCode> FieldOf(const QTextCharFormat& format)
{
    if (!format.hasProperty(FieldInstructionProperty))
        return std::nullopt;
    return FieldCode{format.stringProperty(FieldInstructionProperty), format.intProperty(FieldIdProperty),
                     format.boolProperty(FieldLockedProperty)};
}

void ApplyField(QTextCharFormat& format, const FieldCode& field)
{
    format.setProperty(FieldInstructionProperty, field.instruction);
    format.setProperty(FieldIdProperty, field.id);
    if (field.locked)
        format.setProperty(FieldLockedProperty, true);
    else
        format.clearProperty(FieldLockedProperty);
}

std::optional<QString> PageFieldResult(const QString& instruction, const PageNumbers& numbers)
{
    // The field type is the first word, compared case-insensitively: " page \* Roman" gives
    // "PAGE". Types other than the three page counts give no result.
    const QString type = instruction.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    int number = 0;
    if (type == QLatin1String("PAGE"))
        number = numbers.page;
    else if (type == QLatin1String("NUMPAGES"))
        number = numbers.pages;
    else if (type == QLatin1String("SECTIONPAGES"))
        number = numbers.sectionPages;
    else
        return std::nullopt;
    const NoteOptions style{0, 0, 1, NumberStyleOf(instruction)};
    return NoteNumberText(style, number - 1);
}

QString TextWithFieldCodes(const QTextDocument& story)
{
    // characterCount includes the final paragraph separator, which is left out of the text.
    const int end = story.characterCount() - 1;
    QString text;
    int at = 0;
    for (const FieldSpan& span : FieldSpans(story)) {
        // Text between fields goes through WordText, and each field's result is replaced by its
        // trimmed instruction, so "Page 3" from a PAGE field becomes "Page {PAGE}".
        text += WordText(story, at, span.start) + QLatin1Char('{') + span.instruction.trimmed() + QLatin1Char('}');
        at = span.end;
    }
    return text + WordText(story, at, end);
}

void InsertTextWithFieldCodes(QTextCursor& cursor, const QString& text, const QList<StyleDefinition>& styles)
{
    static const QRegularExpression code(QStringLiteral("\\{([^{}]+)\\}"));
    int id = 0;
    qsizetype at = 0;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        InsertWordText(cursor, text.mid(at, match.capturedStart() - at), styles);
        const QString instruction = match.captured(1).trimmed();
        QTextCharFormat format = cursor.charFormat();
        ApplyField(format, FieldCode{instruction, ++id});
        // Page fields get their result for default PageNumbers; other fields get a single
        // EmptyFieldResult character.
        cursor.insertText(PageFieldResult(instruction, PageNumbers{}).value_or(QString(QChar(EmptyFieldResult))),
                          format);
        // The field properties are dropped from the cursor's format so that text inserted next is
        // not taken as part of the field.
        format.clearProperty(FieldInstructionProperty);
        format.clearProperty(FieldIdProperty);
        cursor.setCharFormat(format);
        at = match.capturedEnd();
    }
    InsertWordText(cursor, text.mid(at), styles);
}

std::unique_ptr<QTextDocument> StoryForPage(const QTextDocument& story, const PageNumbers& numbers)
{
    std::unique_ptr<QTextDocument> page(story.clone());
    const QList<FieldSpan> spans = FieldSpans(*page);
    QTextCursor cursor(page.get());
    // Spans are replaced from last to first, so a result of a different length leaves the
    // positions of the earlier spans valid.
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        const std::optional<QString> result = PageFieldResult(it->instruction, numbers);
        if (!result)
            continue;
        cursor.setPosition(it->start);
        cursor.setPosition(it->end, QTextCursor::KeepAnchor);
        // The span's own format is reused, so the result keeps the field properties and stays a
        // field.
        cursor.insertText(*result, it->format);
    }
    return page;
}

}  // namespace word

#pragma once
// Fields in a text (see DocumentContent.h): the characters of a field's last result carry its
// instruction. Page fields (PAGE, NUMPAGES, SECTIONPAGES) show the numbers of the page they are
// drawn on; every other field keeps its last result until it is updated.
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace word {

struct StyleDefinition;

struct FieldCode {
    QString instruction;
    int id = 0;
    bool locked = false;  // keeps its result when fields are updated
    bool operator==(const FieldCode&) const = default;
};

// The field a run belongs to, if any.
std::optional<FieldCode> FieldOf(const QTextCharFormat& format);
void ApplyField(QTextCharFormat& format, const FieldCode& field);

// What a field with nothing in its result holds, so that its instruction has characters to sit on.
inline constexpr char16_t EmptyFieldResult = u'\u200B';

// The numbers a page shows in its page fields.
struct PageNumbers {
    int page = 1;          // from 1, over the whole document
    int pages = 1;         // in the document
    int sectionPages = 1;  // in the page's section
};

// The result of a page field on that page ("\\* roman" and the like honoured), or nothing for any
// other field.
std::optional<QString> PageFieldResult(const QString& instruction, const PageNumbers& numbers);

// The text of a story with each field written as its instruction in braces ("Page {PAGE}"), as the
// headers and footers dialog shows it; and such a text put in at the cursor, each braced
// instruction a field again (a page field showing page 1, any other with an empty result).
QString TextWithFieldCodes(const QTextDocument& story);
void InsertTextWithFieldCodes(QTextCursor& cursor, const QString& text, const QList<StyleDefinition>& styles);

// A copy of story whose page fields show that page's numbers.
std::unique_ptr<QTextDocument> StoryForPage(const QTextDocument& story, const PageNumbers& numbers);

}  // namespace word

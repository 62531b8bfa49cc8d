/*
 * Serves the thirty built-in document properties, by index from 1 or by name in any case. A
 * DocumentProperty holds the shared document and an index. value and setValue sort that index into
 * one of three groups: a stored text or date field, a statistic read from the document, or a
 * single fixed or stored value. Every member first calls enter on the document with its operation
 * name. Each accepted write then marks the document changed.
 */
#include "platform/word/BuiltInDocumentProperties.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/TextStatistics.h"

#include <QDateTime>
#include <QFileInfo>

namespace word {
namespace {

// Also the upper bound item(int) checks indexes against.
constexpr int PropertyCount = 30;

// Ordered by property index from 1, so a property's name sits at index - 1; item(name) returns i +
// 1 for a match at position i.
const char* const Names[PropertyCount] = {"Title",
                                          "Subject",
                                          "Author",
                                          "Keywords",
                                          "Comments",
                                          "Template",
                                          "Last Author",
                                          "Revision Number",
                                          "Application Name",
                                          "Last Print Date",
                                          "Creation Date",
                                          "Last Save Time",
                                          "Total Editing Time",
                                          "Number of Pages",
                                          "Number of Words",
                                          "Number of Characters",
                                          "Security",
                                          "Category",
                                          "Format",
                                          "Manager",
                                          "Company",
                                          "Number of Bytes",
                                          "Number of Lines",
                                          "Number of Paragraphs",
                                          "Number of Slides",
                                          "Number of Notes",
                                          "Number of Hidden Slides",
                                          "Number of Multimedia Clips",
                                          "Hyperlink Base",
                                          "Number of Characters (with spaces)"};

// The stored text property of that index, or nullptr for the others.
QString* TextProperty(DocumentProperties& p, int index)
{
    switch (index) {
    case PropertyTitle:
        return &p.title;
    case PropertySubject:
        return &p.subject;
    case PropertyAuthor:
        return &p.author;
    case PropertyKeywords:
        return &p.keywords;
    case PropertyComments:
        return &p.comments;
    case PropertyTemplate:
        return &p.templateName;
    case PropertyLastAuthor:
        return &p.lastAuthor;
    case PropertyCategory:
        return &p.category;
    case PropertyManager:
        return &p.manager;
    case PropertyCompany:
        return &p.company;
    case PropertyHyperlinkBase:
        return &p.hyperlinkBase;
    default:
        return nullptr;
    }
}

// The stored date properties; the last-saved time is held in the modified field.
QDateTime* DateProperty(DocumentProperties& p, int index)
{
    switch (index) {
    case PropertyTimeLastPrinted:
        return &p.lastPrinted;
    case PropertyTimeCreated:
        return &p.created;
    case PropertyTimeLastSaved:
        return &p.modified;
    default:
        return nullptr;
    }
}

// Gives 0 for indexes that are not statistics, though value only calls it after IsStatistic.
int StatisticOf(const TextStatistics& stats, int index)
{
    switch (index) {
    case PropertyPages:
        return stats.pages;
    case PropertyWords:
        return stats.words;
    case PropertyCharacters:
        return stats.characters;
    case PropertyLines:
        return stats.lines;
    case PropertyParagraphs:
        return stats.paragraphs;
    case PropertyCharsWSpaces:
        return stats.charactersWithSpaces;
    default:
        return 0;
    }
}

// Decides whether value reads the document's statistics instead of its stored properties.
bool IsStatistic(int index)
{
    return index == PropertyPages || index == PropertyWords || index == PropertyCharacters || index == PropertyLines ||
           index == PropertyParagraphs || index == PropertyCharsWSpaces;
}

}  // namespace

QString DocumentProperty::name()
{
    doc_->enter("DocumentProperty.name");
    // Indexes run from 1, so the name is at index_ - 1.
    return QString::fromLatin1(Names[index_ - 1]);
}

QVariant DocumentProperty::value()
{
    doc_->enter("DocumentProperty.value");
    // Checked in order: text fields, date fields, statistics, then the single cases in the switch.
    DocumentProperties& p = doc_->data().properties;
    if (QString* text = TextProperty(p, index_))
        return *text;
    if (QDateTime* date = DateProperty(p, index_))
        return *date;
    if (IsStatistic(index_))
        return StatisticOf(doc_->statistics(), index_);
    switch (index_) {
    case PropertyRevision:
        return p.revision;
    case PropertyAppName:
        // The application name is fixed, not stored.
        return QStringLiteral("Tamblor");
    case PropertyVbaTotalEdit:
        return p.totalEditingMinutes;
    case PropertySecurity:
        return 0;
    case PropertyFormat:
        return QString();
    case PropertyBytes: {
        // The size of the document's file as last saved; 0 before it has one.
        const QFileInfo file(doc_->fullName());
        // Gives 0 without a path or a file on disk, and caps larger sizes, so a 3 GB file reports
        // INT_MAX.
        return doc_->path().isEmpty() || !file.isFile() ? 0 : int(qMin<qint64>(file.size(), INT_MAX));
    }
    default:
        return 0;  // slides, notes, hidden slides, multimedia clips: none in a text document
    }
}

void DocumentProperty::setValue(const QVariant& value)
{
    // Text and date fields take the converted variant, revision and editing time take ints; any
    // other index throws before markChanged, so a refused write leaves the document unmarked.
    doc_->enter("DocumentProperty.setValue");
    DocumentProperties& p = doc_->data().properties;
    if (QString* text = TextProperty(p, index_))
        *text = value.toString();
    else if (QDateTime* date = DateProperty(p, index_))
        *date = value.toDateTime();
    else if (index_ == PropertyRevision)
        p.revision = value.toInt();
    else if (index_ == PropertyVbaTotalEdit)
        p.totalEditingMinutes = value.toInt();
    else
        throw OleError(OleError::NotAvailable, QStringLiteral("The property %1 is read-only.").arg(Names[index_ - 1]));
    doc_->markChanged();
}

int BuiltInDocumentProperties::count()
{
    doc_->enter("BuiltInDocumentProperties.count");
    // Fixed: every property exists whatever the document holds.
    return PropertyCount;
}

DocumentProperty BuiltInDocumentProperties::item(int index)
{
    doc_->enter("BuiltInDocumentProperties.item");
    // CheckIndex bounds the index against PropertyCount before a property object is made.
    CheckIndex(index, PropertyCount);
    return DocumentProperty(doc_, index);
}

DocumentProperty BuiltInDocumentProperties::item(const QString& name)
{
    doc_->enter("BuiltInDocumentProperties.item");
    // Case-insensitive, so 'last author' finds index 7; a name matching none falls through to
    // ThrowNoSuchItem.
    for (int i = 0; i < PropertyCount; ++i)
        if (name.compare(QLatin1String(Names[i]), Qt::CaseInsensitive) == 0)
            return DocumentProperty(doc_, i + 1);
    ThrowNoSuchItem();
}

}  // namespace word

/*
 * Gives a document's bibliography sources, each kept as its XML text in the document's list. A
 * Source is identified by that text itself, so it stops existing once the text is removed or
 * replaced, and every call on it checks this first. Adding a source whose tag matches an existing
 * one replaces that source's XML in place.
 */
#include "platform/word/Bibliography.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"

#include <QXmlStreamReader>

namespace word {
namespace {

// The tag of a source's XML, or nothing when the XML is not a well-formed Source element with a Tag.
std::optional<QString> TagOf(const QString& xml)
{
    QXmlStreamReader reader(xml);
    // The root element must be Source; the tag is taken from its direct Tag child.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Source"))
        return std::nullopt;
    QString tag;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2 && reader.name() == QLatin1String("Tag")) {
                // readElementText leaves the reader on Tag's end element, so the depth raised for
                // its start is taken back here.
                tag = reader.readElementText();
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The remaining input is read as well, so malformed text after the Source element also makes
    // the XML fail.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() || tag.isEmpty())
        return std::nullopt;
    return tag;
}

}  // namespace

void Source::enter(const char* operation)
{
    doc_->enter(operation);
    // Compared by whole text, so once add has replaced this XML, the old Source counts as deleted.
    if (!doc_->data().bibliographySources.contains(xml_))
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The source no longer exists."));
}

QString Source::xml()
{
    enter("Source.xml");
    return xml_;
}

QString Source::tag()
{
    enter("Source.tag");
    return TagOf(xml_).value_or(QString());
}

void Source::remove()
{
    enter("Source.remove");
    doc_->data().bibliographySources.removeOne(xml_);
    doc_->markChanged();
}

int Sources::count()
{
    doc_->enter("Sources.count");
    return int(doc_->data().bibliographySources.size());
}

Source Sources::item(int index)
{
    doc_->enter("Sources.item");
    const QStringList& sources = doc_->data().bibliographySources;
    CheckIndex(index, sources.size());
    // Indexes count from 1.
    return Source(doc_, sources[index - 1]);
}

void Sources::add(const QString& xml)
{
    doc_->enter("Sources.add");
    const std::optional<QString> tag = TagOf(xml);
    if (!tag)
        throw OleError(OleError::BadParameter, QStringLiteral("The XML is not a bibliography source with a tag."));
    QStringList& sources = doc_->data().bibliographySources;
    for (QString& source : sources)
        if (TagOf(source) == tag) {
            source = xml;
            doc_->markChanged();
            return;
        }
    sources.append(xml);
    doc_->markChanged();
}

}  // namespace word

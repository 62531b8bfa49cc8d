#include "platform/word/formats/OoxmlPackage.h"

#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/XmlPart.h"

namespace word::formats {

namespace {

const QString kConventionalMainPart = QStringLiteral("word/document.xml");

}  // namespace

OoxmlPackage::OoxmlPackage(QByteArray bytes) : zip_(std::move(bytes))
{
    mainPart_ = relatedPart(QString(), reltype::kOfficeDocument);
    if (mainPart_.isEmpty() || !zip_.contains(mainPart_))
        mainPart_ = kConventionalMainPart;
    if (!zip_.contains(mainPart_))
        ThrowReadError(QStringLiteral("The file is a zip archive but not a word-processing document."));
}

pugi::xml_document OoxmlPackage::xmlPart(const QString& partName) const
{
    return xml::Parse(zip_.read(partName), partName);
}

Relationships OoxmlPackage::relationshipsOf(const QString& partName) const
{
    const QString relsName = RelsPartName(partName);
    if (!zip_.contains(relsName))
        return {};
    return Relationships::parse(zip_.read(relsName), relsName);
}

QString OoxmlPackage::relatedPart(const QString& sourcePart, const char* type) const
{
    for (const Relationship& rel : relationshipsOf(sourcePart).ofType(type))
        if (!rel.external) {
            const QString part = ResolvePartName(sourcePart, rel.target);
            return zip_.repaired() && !zip_.contains(part) ? QString() : part;
        }
    return {};
}

QString OoxmlPackage::repairNote() const
{
    if (!zip_.repaired())
        return {};
    if (zip_.lostEntries().isEmpty())
        return QStringLiteral("The document was damaged and has been repaired; nothing of it was lost.");
    return QStringLiteral("The document was damaged and has been repaired. These parts could not be read and are "
                          "left out: %1.").arg(zip_.lostEntries().join(QStringLiteral(", ")));
}

}  // namespace word::formats

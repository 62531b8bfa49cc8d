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
        if (!rel.external)
            return ResolvePartName(sourcePart, rel.target);
    return {};
}

}  // namespace word::formats

/*
 * Collects the parts of a .docx in a zip writer while recording their content types and
 * relationships, then writes the relationship and content-type parts in finish. Parts can be added
 * in any order, but finish builds its parts from the state at the time it is called, so anything
 * added afterwards is left out of them. Pictures and links are deduplicated, so repeated content
 * gets back the id it got the first time.
 */
#include "platform/word/formats/DocxPackageWriter.h"

#include "platform/word/formats/PictureData.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

namespace word::formats::docx {

namespace {

const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kMainType = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");

// Bytes a .docx can hold as a picture: known kinds as they are, others converted to PNG when Qt
// can read them, and kept as they are otherwise.
std::pair<QByteArray, QString> StorablePicture(const QByteArray& bytes)
{
    const QString suffix = PictureSuffix(bytes);
    if (!suffix.isEmpty())
        return {bytes, suffix};
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {bytes, QStringLiteral("bin")};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png, QStringLiteral("png")};
}

}  // namespace

// Every package gets these defaults, the main part's override and the office-document
// relationship, even when nothing else is added.
DocxPackageWriter::DocxPackageWriter()
{
    types_.addDefault(QStringLiteral("rels"),
                      QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    types_.addDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    types_.addOverride(kDocumentPart, kMainType);
    packageRels_.add(reltype::kOfficeDocument, kDocumentPart);
}

QString DocxPackageWriter::addPicture(const QByteArray& bytes)
{
    // Keyed by the SHA-1 of the bytes as given, before any conversion, so identical pictures share
    // one media part and one relationship.
    const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    if (const auto it = pictureIds_.constFind(key); it != pictureIds_.constEnd())
        return *it;
    const auto [stored, suffix] = StorablePicture(bytes);
    // The number is the count of distinct pictures so far plus one, so the third distinct picture
    // becomes media/image3 with its suffix. The path is relative to word/, where the document's
    // relationships live.
    const QString name = QStringLiteral("media/image%1.%2").arg(pictureIds_.size() + 1).arg(suffix);
    zip_.add(QStringLiteral("word/") + name, stored);
    // Content types are registered per extension rather than per part; unconverted "bin" data gets
    // a generic binary type.
    types_.addDefault(suffix, suffix == QLatin1String("bin") ? QStringLiteral("application/octet-stream")
                                                             : PictureMediaType(suffix));
    const QString id = documentRels_.add(reltype::kImage, name);
    pictureIds_.insert(key, id);
    return id;
}

QString DocxPackageWriter::addLink(const QString& address)
{
    if (const auto it = linkIds_.constFind(address); it != linkIds_.constEnd())
        return *it;
    const QString id = documentRels_.add(reltype::kHyperlink, address, true);
    linkIds_.insert(address, id);
    return id;
}

QString DocxPackageWriter::addHeaderFooter(bool header, const QByteArray& xml)
{
    const QString kind = header ? QStringLiteral("header") : QStringLiteral("footer");
    // Headers and footers are counted separately: the second header is header2.xml, and the first
    // footer is still footer1.xml.
    const QString name = kind + QString::number(header ? ++headers_ : ++footers_) + QStringLiteral(".xml");
    addStoryPart(header ? reltype::kHeader : reltype::kFooter, name,
                 QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml").arg(kind),
                 xml);
    // The id is read back as the last relationship of that type, which is the one addStoryPart has
    // just added.
    return documentRels_.ofType(header ? reltype::kHeader : reltype::kFooter).last().id;
}

void DocxPackageWriter::addDocumentPart(const char* relType, const QString& fileName, const QString& contentType,
                                        const QByteArray& xml)
{
    zip_.add(QStringLiteral("word/") + fileName, xml);
    types_.addOverride(QStringLiteral("word/") + fileName, contentType);
    documentRels_.add(relType, fileName);
}

void DocxPackageWriter::addStoryPart(const char* relType, const QString& fileName, const QString& contentType,
                                     const QByteArray& xml)
{
    addDocumentPart(relType, fileName, contentType, xml);
    // Remembered so that finish can give each story part its own relationships.
    storyParts_.append(QStringLiteral("word/") + fileName);
}

void DocxPackageWriter::addBibliography(const QByteArray& item, const QByteArray& itemProperties)
{
    // The names are fixed, so a package holds a single bibliography item.
    zip_.add(QStringLiteral("customXml/item1.xml"), item);
    zip_.add(QStringLiteral("customXml/itemProps1.xml"), itemProperties);
    types_.addOverride(QStringLiteral("customXml/itemProps1.xml"),
                       QStringLiteral("application/vnd.openxmlformats-officedocument.customXmlProperties+xml"));
    Relationships itemRels;
    itemRels.add(reltype::kCustomXmlProps, QStringLiteral("itemProps1.xml"));
    zip_.add(RelsPartName(QStringLiteral("customXml/item1.xml")), itemRels.toXml());
    // The target is relative to word/, hence the step up to the package root.
    documentRels_.add(reltype::kCustomXml, QStringLiteral("../customXml/item1.xml"));
}

void DocxPackageWriter::addPackagePart(const char* relType, const QString& partName, const QString& contentType,
                                       const QByteArray& xml)
{
    zip_.add(partName, xml);
    types_.addOverride(partName, contentType);
    packageRels_.add(relType, partName);
}

QByteArray DocxPackageWriter::finish(const QByteArray& documentXml)
{
    zip_.add(kDocumentPart, documentXml);
    zip_.add(RelsPartName(kDocumentPart), documentRels_.toXml());
    // Story parts refer to pictures and links by the main part's ids, so each gets a copy of those
    // relationships. No relationships part is written for a story part when there are none to
    // copy.
    const Relationships shared = documentRels_.only({reltype::kImage, reltype::kHyperlink});
    for (const QString& part : std::as_const(storyParts_))
        if (!shared.isEmpty())
            zip_.add(RelsPartName(part), shared.toXml());
    zip_.add(QStringLiteral("_rels/.rels"), packageRels_.toXml());
    // Written last, so it includes every default and override recorded by the earlier calls.
    zip_.add(QStringLiteral("[Content_Types].xml"), types_.toXml());
    return zip_.finish();
}

}  // namespace word::formats::docx

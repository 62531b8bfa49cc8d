/*
 * Tells the kind of a picture from the signature at the start of its bytes and maps that kind to a
 * media type. It also reads a picture's bytes and its texts back out of a text document's
 * resources and image formats.
 */
#include "platform/word/formats/PictureData.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextFormat>
#include <QTextDocument>
#include <QUrl>

namespace word::formats {

QString PictureSuffix(const QByteArray& bytes)
{
    // Each signature carries its length because some contain NUL bytes, which would end a C string
    // early. The table is checked in order and the first match wins; bytes shorter than a
    // signature never match it.
    static const struct {
        const char* signature;
        int size;
        const char* suffix;
    } kinds[] = {
        {"\x89PNG\r\n\x1a\n", 8, "png"},
        {"\xFF\xD8\xFF", 3, "jpeg"},
        {"GIF8", 4, "gif"},
        {"BM", 2, "bmp"},
        {"II*\0", 4, "tiff"},
        {"MM\0*", 4, "tiff"},
        {"\x01\0\0\0", 4, "emf"},
        {"\xD7\xCD\xC6\x9A", 4, "wmf"},
    };
    for (const auto& kind : kinds)
        if (bytes.startsWith(QByteArray(kind.signature, kind.size)))
            return QString::fromLatin1(kind.suffix);
    return {};
}

QString PictureMediaType(const QString& suffix)
{
    if (suffix == QLatin1String("emf"))
        return QStringLiteral("image/x-emf");
    if (suffix == QLatin1String("wmf"))
        return QStringLiteral("image/x-wmf");
    return QStringLiteral("image/") + suffix;
}

QByteArray PictureBytes(const QTextDocument& text, const QString& resourceName)
{
    const QVariant resource = text.resource(QTextDocument::ImageResource, QUrl(resourceName));
    // Bytes stored as such are returned untouched. An image or pixmap is encoded as PNG, and any
    // other resource, including a missing one, gives an empty array.
    if (resource.userType() == QMetaType::QByteArray)
        return resource.toByteArray();
    QImage image;
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull())
        image.save(&buffer, "PNG");
    return png;
}

PictureTexts PictureTextsOf(const QTextFormat& picture)
{
    // A format without these properties gives empty strings.
    return {picture.stringProperty(QTextFormat::ImageAltText), picture.stringProperty(QTextFormat::ImageTitle)};
}

void SetPictureTexts(QTextFormat& picture, const PictureTexts& texts)
{
    if (!texts.description.isEmpty())
        picture.setProperty(QTextFormat::ImageAltText, texts.description);
    if (!texts.title.isEmpty())
        picture.setProperty(QTextFormat::ImageTitle, texts.title);
}

}  // namespace word::formats

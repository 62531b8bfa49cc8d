/*
 * InlineShape is a Range over one object replacement character whose format is an image. Its
 * format() enters the operation, throws ObjectDeleted when that character is no longer a picture,
 * and fills in any unset width or height from the image resource; the size setters change one side
 * and write the format back. InlineShapes finds pictures by scanning the raw text afresh on each
 * call, and addPicture stores a file's bytes as a document resource and inserts an image sized
 * from its pixels.
 */
#include "platform/word/InlineShapes.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/TextEditing.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

namespace word {
namespace {

// Pixels at 96 an inch to points at 72 an inch: 0.75, so an 800-pixel-wide picture is 600 points
// wide.
constexpr double PointsPerPixel = 72.0 / 96.0;

// The picture's own size in points, from its resource.
QSizeF NaturalSize(QTextDocument& text, const QTextImageFormat& image)
{
    const QVariant resource = text.resource(QTextDocument::ImageResource, QUrl(image.name()));
    // The resource may be a decoded QImage or the raw file bytes that addPicture stores; a missing
    // resource decodes to a null image and so a 0 by 0 size.
    const QImage picture = resource.typeId() == QMetaType::QImage ? resource.value<QImage>()
                                                                  : QImage::fromData(resource.toByteArray());
    return QSizeF(picture.width() * PointsPerPixel, picture.height() * PointsPerPixel);
}

}  // namespace

QTextImageFormat InlineShape::format(const char* operation)
{
    const DocumentPtr doc = range_.document();
    doc->enter(operation);
    QTextDocument& text = *doc->textDocument();
    const int at = range_.anchor()->start;
    const QTextCharFormat format = CharFormatAt(text, at);
    if (text.characterAt(at) != QChar(QChar::ObjectReplacementCharacter) || !format.isImageFormat())
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The picture no longer exists."));
    QTextImageFormat image = format.toImageFormat();
    if (image.width() > 0 && image.height() > 0)
        return image;  // decoding a photograph only to learn a size it already has would be slow
    const QSizeF natural = NaturalSize(text, image);
    // A width or height of 0 or less counts as unset, and only that side takes the natural value.
    if (image.width() <= 0)
        image.setWidth(natural.width());
    if (image.height() <= 0)
        image.setHeight(natural.height());
    return image;
}

void InlineShape::setFormat(const QTextImageFormat& format)
{
    const DocumentPtr doc = range_.document();
    // Callers reach this after format() has entered the operation and checked that the picture is
    // still there.
    if (CharFormatAt(*doc->textDocument(), range_.anchor()->start) == format)
        return;  // the same size again changes nothing, and lays nothing out again
    QTextCursor cursor(doc->textDocument());
    cursor.setPosition(range_.anchor()->start);
    cursor.setPosition(range_.anchor()->start + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

double InlineShape::height() { return format("InlineShape.height").height(); }

void InlineShape::setHeight(double points)
{
    QTextImageFormat image = format("InlineShape.setHeight");
    // format() runs first, so a deleted picture reports ObjectDeleted before a bad value does.
    // Only the height changes and the width stays, so the picture may stretch.
    if (points <= 0)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    image.setHeight(points);
    setFormat(image);
}

double InlineShape::width() { return format("InlineShape.width").width(); }

void InlineShape::setWidth(double points)
{
    QTextImageFormat image = format("InlineShape.setWidth");
    if (points <= 0)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    image.setWidth(points);
    setFormat(image);
}

QList<int> InlineShapes::positions()
{
    // The raw text finds the object characters at memory speed; only they need their format looked up.
    const QTextDocument& text = *doc_->textDocument();
    const QString raw = text.toRawText();
    const QChar object(QChar::ObjectReplacementCharacter);
    QList<int> found;
    // Only image formats count, so other object characters, such as note references, are skipped.
    for (qsizetype i = raw.indexOf(object); i >= 0; i = raw.indexOf(object, i + 1))
        if (CharFormatAt(text, int(i)).isImageFormat())
            found.append(int(i));
    return found;
}

int InlineShapes::count()
{
    doc_->enter("InlineShapes.count");
    return int(positions().size());
}

InlineShape InlineShapes::item(int index)
{
    doc_->enter("InlineShapes.item");
    const QList<int> found = positions();
    CheckIndex(index, found.size());
    return InlineShape(Range(doc_, doc_->newAnchor(MainTextStory, 0, found[index - 1], found[index - 1] + 1)));
}

InlineShape InlineShapes::addPicture(const QString& fileName, const Range& range)
{
    doc_->enter("InlineShapes.addPicture");
    if (range.document() != doc_ || range.storyType() != MainTextStory)
        throw OleError(OleError::BadParameter, QStringLiteral("A picture can only go into the main text."));
    QFile file(fileName);
    // An unreadable file gives empty bytes, which decode to a null image and so the same
    // CannotOpen error as a file that is no picture.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        throw OleError(OleError::CannotOpen, QStringLiteral("The picture %1 could not be read.").arg(fileName));
    QTextDocument& text = *doc_->textDocument();
    // A fresh UUID before the file name keeps two pictures with the same file name from sharing
    // one resource.
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('/') + QFileInfo(fileName).fileName();
    text.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(picture.width() * PointsPerPixel);
    image.setHeight(picture.height() * PointsPerPixel);
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    RemoveSpan(text, range.start(), range.end());
    // Once the range is removed its start may lie past the text; characterCount() - 1 is the last
    // position a cursor can take.
    const int at = qMin(range.start(), text.characterCount() - 1);
    cursor.setPosition(at);
    cursor.insertImage(image);
    cursor.endEditBlock();
    return InlineShape(Range(doc_, doc_->newAnchor(MainTextStory, 0, at, at + 1)));
}

}  // namespace word

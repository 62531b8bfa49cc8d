#include "platform/word/InlineShapes.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/TextEditing.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

namespace word {
namespace {

constexpr double PointsPerPixel = 72.0 / 96.0;

// The picture's own size in points, from its resource.
QSizeF NaturalSize(QTextDocument& text, const QTextImageFormat& image)
{
    const QVariant resource = text.resource(QTextDocument::ImageResource, QUrl(image.name()));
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
    const QSizeF natural = NaturalSize(text, image);
    if (image.width() <= 0)
        image.setWidth(natural.width());
    if (image.height() <= 0)
        image.setHeight(natural.height());
    return image;
}

void InlineShape::setFormat(const QTextImageFormat& format)
{
    const DocumentPtr doc = range_.document();
    QTextCursor cursor(doc->textDocument());
    cursor.setPosition(range_.anchor()->start);
    cursor.setPosition(range_.anchor()->start + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

double InlineShape::height()
{
    return format("InlineShape.height").height();
}

void InlineShape::setHeight(double points)
{
    QTextImageFormat image = format("InlineShape.setHeight");
    if (points <= 0)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    image.setHeight(points);
    setFormat(image);
}

double InlineShape::width()
{
    return format("InlineShape.width").width();
}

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
    QList<int> found;
    for (QTextBlock block = doc_->textDocument()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    found.append(it.fragment().position() + i);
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
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        throw OleError(OleError::CannotOpen, QStringLiteral("The picture %1 could not be read.").arg(fileName));
    QTextDocument& text = *doc_->textDocument();
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('/') + QFileInfo(fileName).fileName();
    text.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(picture.width() * PointsPerPixel);
    image.setHeight(picture.height() * PointsPerPixel);
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    RemoveSpan(text, range.start(), range.end());
    const int at = qMin(range.start(), text.characterCount() - 1);
    cursor.setPosition(at);
    cursor.insertImage(image);
    cursor.endEditBlock();
    return InlineShape(Range(doc_, doc_->newAnchor(MainTextStory, 0, at, at + 1)));
}

}  // namespace word

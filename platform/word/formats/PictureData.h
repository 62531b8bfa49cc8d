#pragma once
// The bytes of inline pictures: a picture keeps the bytes of the file it came from; the kind is
// told by their signature.
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextFormat;

namespace word::formats {

// "png", "jpeg", "gif", "bmp", "tiff", "emf", "wmf", or empty when the bytes are none of these.
QString PictureSuffix(const QByteArray& bytes);
QString PictureMediaType(const QString& suffix);
// The picture resource's bytes; a picture held as an image is given as PNG.
QByteArray PictureBytes(const QTextDocument& text, const QString& resourceName);

// A picture's description (its alternative text) and title, as files keep them.
struct PictureTexts {
    QString description, title;
};
PictureTexts PictureTextsOf(const QTextFormat& picture);
// Sets those that are given (an empty one leaves the format's as it is).
void SetPictureTexts(QTextFormat& picture, const PictureTexts& texts);

}  // namespace word::formats

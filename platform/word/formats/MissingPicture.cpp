/*
 * Draws a 48×48 light grey PNG with a darker frame and both diagonals on the first call, then
 * returns the same cached bytes on every later call.
 */
#include "platform/word/formats/MissingPicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace word::formats {

QByteArray MissingPicturePlaceholder()
{
    // A function-local static: the lambda runs on the first call only.
    static const QByteArray png = [] {
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(QColor(0xEE, 0xEE, 0xEE));
        {
            // The painter lives in its own scope, so painting ends before the image is saved.
            QPainter painter(&image);
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
            painter.drawRect(1, 1, 46, 46);
            painter.drawLine(1, 1, 47, 47);
            painter.drawLine(47, 1, 1, 47);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

}  // namespace word::formats

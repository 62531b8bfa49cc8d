#pragma once
// Pictures in the text, counted from 1 in document order; sizes in points.
#include "platform/word/Range.h"

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class InlineShape {
public:
    explicit InlineShape(Range range) : range_(std::move(range)) {}
    Range range() const { return range_; }
    double height();
    void setHeight(double points);
    double width();
    void setWidth(double points);

private:
    QTextImageFormat format(const char* operation);
    void setFormat(const QTextImageFormat& format);
    Range range_;
};

class InlineShapes {
public:
    explicit InlineShapes(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    InlineShape item(int index);
    // Inserts the picture file in place of the range, at its natural size (96 pixels an inch).
    InlineShape addPicture(const QString& fileName, const Range& range);

private:
    QList<int> positions();
    DocumentPtr doc_;
};

}  // namespace word

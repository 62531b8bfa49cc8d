#pragma once
// Hyperlinks in a range (or the whole main text), counted from 1.
#include "platform/word/Range.h"

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class Hyperlink {
public:
    explicit Hyperlink(Range range) : range_(std::move(range)) {}
    QString address();
    QString subAddress();
    QString screenTip();
    QString textToDisplay();
    Range range() const { return range_; }

private:
    QTextCharFormat format(const char* operation);
    Range range_;
};

class Hyperlinks {
public:
    Hyperlinks(DocumentPtr doc, int start = 0, int end = -1);
    int count();
    Hyperlink item(int index);
    // Links the anchor range to the address; a text to display replaces the anchor's text, and an
    // empty anchor shows the address.
    Hyperlink add(const Range& anchor, const QString& address, const QString& subAddress = QString(),
                  const QString& screenTip = QString(), const QString& textToDisplay = QString());

private:
    QList<std::pair<int, int>> spans();
    DocumentPtr doc_;
    int start_;
    int end_;
};

}  // namespace word

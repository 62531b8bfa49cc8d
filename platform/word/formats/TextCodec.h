#pragma once
// Plain text and the content model: a line is a paragraph, a form feed a page break.
#include "platform/word/DocumentContent.h"

#include <QString>

namespace word::formats {

// content is a blank document. "\r\n", "\r" and "\n" end paragraphs (the last one ends the final
// paragraph), "\f" is a page break and "\v" a line break.
void TextToContent(const QString& text, DocumentContent& content);
// Paragraphs and line breaks end with "\r\n", breaks are "\f", table cells end with a tab and rows
// with "\r\n"; pictures are left out.
QString ContentToText(const DocumentContent& content);

}  // namespace word::formats

#pragma once
// Reads a .docx package (OOXML word-processing document) into a DocumentContent.
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

// content is a blank document. Throws OleError when the package is damaged.
void ReadDocx(const QByteArray& bytes, DocumentContent& content);

}  // namespace word::formats

#pragma once
// Writes a DocumentContent as a .docx package (OOXML word-processing document).
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

QByteArray WriteDocx(const DocumentContent& content);

}  // namespace word::formats

#pragma once
// Writes a DocumentContent as one self-contained web page (save only): styles as CSS classes,
// direct formatting as inline styles, pictures as data addresses, breaks as page breaks in print.
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

QByteArray WriteHtml(const DocumentContent& content);

}  // namespace word::formats

#pragma once
// Writes a DocumentContent as PDF (save only): each section on pages of its own page setup, with
// its headers and footers, the text laid out by Qt.
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

QByteArray WritePdf(const DocumentContent& content);

}  // namespace word::formats

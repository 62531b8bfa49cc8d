#pragma once
// Writes a DocumentContent as PDF (save only): each section on pages of its own page setup, with
// its headers and footers, the text laid out by Qt.
#include "platform/word/DocumentContent.h"

#include <QByteArray>
#include <QStringList>

namespace word::formats {

QByteArray WritePdf(const DocumentContent& content);

// The text of the header (or footer) on each page the PDF would have, its page fields worked out.
QStringList PdfMarginTexts(const DocumentContent& content, bool footer);

}  // namespace word::formats

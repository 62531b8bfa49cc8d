#pragma once
// Reads RTF into a DocumentContent: the subset RtfWriter writes, and what other word processors
// commonly put into RTF of the same kinds (unknown words and destinations are passed over).
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

// Where the RTF begins in the bytes (after a byte-order mark and blanks); -1 when they are not RTF.
qsizetype RtfStart(const QByteArray& bytes);
// content is a blank document. Throws OleError when the bytes are not RTF.
void ReadRtf(const QByteArray& bytes, DocumentContent& content);

}  // namespace word::formats

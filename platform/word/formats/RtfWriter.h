#pragma once
// Writes a DocumentContent as RTF: the subset this program reads back (styles, character and
// paragraph formatting, links, pictures, tables, tables of contents, sections with page setup,
// headers and footers, note options, protection, revision tracking, document information).
#include "platform/word/DocumentContent.h"

#include <QByteArray>

namespace word::formats {

QByteArray WriteRtf(const DocumentContent& content);
// How many pictures of the text RTF cannot hold (their bytes are no picture): each is written as a
// placeholder at its size.
int PicturesRtfCannotHold(const QTextDocument& text);

}  // namespace word::formats

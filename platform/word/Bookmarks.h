#pragma once
// Bookmarks in the main text (DocumentContent.h says how they are held) and the links inside the
// document that lead to them.
#include <QString>

class QTextCharFormat;
class QTextDocument;

namespace word {

// Where the bookmark of that name begins, or -1 when the text has none of that name.
int BookmarkPosition(const QTextDocument& text, const QString& name);

// The bookmark a link inside the document leads to (its sub-address, with no address of a file or
// page of its own); empty for any other character.
QString InternalLinkTarget(const QTextCharFormat& format);

}  // namespace word

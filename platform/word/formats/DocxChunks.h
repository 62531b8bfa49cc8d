#pragma once
// Alternative chunks (w:altChunk): content a .docx holds in another format, which the program that
// shows the file merges in. Ours reads a web page, RTF or text chunk with its own readers and keeps
// its paragraphs' text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace word::formats::docx {

// The paragraphs' texts of a chunk whose part is named partName; empty when its format is none we
// read here (or it cannot be read).
QStringList ChunkParagraphs(const QString& partName, const QByteArray& bytes);

}  // namespace word::formats::docx

#pragma once
// The extension a document is written out under: the one its content really is, found from the
// content's bytes. The extension a project stores is only a hint (a received project may name
// anything, ".desktop" included), so nothing outside the project is ever named after it as given.
#include <QString>

// ".docx", ".rtf", ".htm" or ".txt" for what File holds; ".txt" for content no reader recognises,
// and for a missing file.
QString ContentFileExt(const QString& File);

// What a stored extension stands for when the content is not at hand: a document extension we
// write stays (".doc" holds what ".docx" does here: we never write the binary format), any other
// becomes ".txt".
QString SafeDocExt(const QString& StoredExt);

#pragma once
// A document file read on a thread of its own while the caller does other work (a switch saves the
// document it leaves meanwhile); inserting that file takes what was read when the file is unchanged.
// Both calls belong to the GUI thread.
#include "platform/word/DocumentContent.h"

#include <QString>

#include <optional>

namespace word {

// Starts reading a .docx file (ReadDocumentFile); other kinds are read when asked for. A read no one
// took is dropped.
void ReadFileAhead(const QString& path);

// The content read ahead from Path when the file is as it was then, after waiting for the read; the
// read's error is raised as ReadDocumentFile raises it. Nothing when Path was not read ahead.
std::optional<DocumentContent> TakeFileReadAhead(const QString& path);

// Drops a read no one took, after waiting for its end.
void DropFileReadAhead();

}  // namespace word

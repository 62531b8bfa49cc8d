#pragma once
// Large projects for benchmarks: a project file holding many documents in a tree of folders under
// Drafts, each with text of a chosen size, stored through the project database as the application
// stores them. The same shape always gives the same project.
#include <QString>

namespace benchsupport {

struct TProjectShape {
    int Documents = 1000;
    int FolderDepth = 2;       // levels of folders below Drafts; the documents go into the deepest
    int FoldersPerFolder = 5;
    int TextChars = 10000;     // characters of text in each document
};

// Creates FileName (replacing any file of that name) and returns its size in bytes.
qint64 GenerateProject(const QString& FileName, const TProjectShape& Shape);

// Prose of Chars characters made of a small vocabulary, in paragraphs; the same Seed gives the same text.
QString GenerateText(int Chars, unsigned Seed);

}  // namespace benchsupport

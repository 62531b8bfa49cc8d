#pragma once
// Large projects for benchmarks: a project file holding many documents in a tree of folders under
// Drafts, each with text of a chosen size, stored through the project database as the application
// stores them. The same shape always gives the same project.
#include <QString>

namespace benchsupport {

struct TProjectShape {
    int Documents = 1000;
    int FolderDepth = 2;  // levels of folders below Drafts; the documents go into the deepest
    int FoldersPerFolder = 5;
    int TextChars = 10000;    // characters of text in each document, unless TextWords is set
    int TextWords = 0;        // words of text in each document
    bool EditorMade = false;  // stored as the Word editor stores a document (.docx with its page setup),
                              // else as a text file
};

// A novel: 200 chapters of 500 words in 10 parts.
TProjectShape NovelShape();
// A book series: 10,000 scenes of 200 words, 20 books of 20 parts each.
TProjectShape SeriesShape();
// The series with every scene saved through the Word editor's save path (needs a GUI application).
TProjectShape EditorSeriesShape();

// Creates FileName (replacing any file of that name) and returns its size in bytes.
qint64 GenerateProject(const QString& FileName, const TProjectShape& Shape);

// The project of that shape in the temporary folder, made on first use and reused while the file is
// there; benchmarks that change a project work on a copy.
QString SharedProject(const TProjectShape& Shape);

// Prose made of a small vocabulary, in paragraphs: common words throughout and, one word in twenty,
// one of a few names (so that a name is found in about half of 200-word texts). The same Seed gives
// the same text. GenerateText stops at Chars characters, GenerateWords after Words words.
QString GenerateText(int Chars, unsigned Seed);
QString GenerateWords(int Words, unsigned Seed);

}  // namespace benchsupport

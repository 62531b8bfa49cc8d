#pragma once
// Replacing the search hits of a document no editor shows, in its stored content: the content is read
// into a document without a window, its hits are replaced as the Word editor replaces them, and the new
// content is saved into the document's content file, where it waits to be written (ContentDirty) with
// its text for the index, its statistics and, when it has none, its synopsis.
#include <QString>

class TZuDoc;
class TZuProject;
namespace word {
struct FileNotice;
}

// Replaces every hit of Doc with ReplaceWith, recording on each hit what became of it; true when the
// content changed. Notice: what the content's file held that the word processor cannot keep (the
// saved content has lost it).
bool ReplaceStoredHits(TZuProject* Project, TZuDoc* Doc, const QString& ReplaceWith, word::FileNotice& Notice);

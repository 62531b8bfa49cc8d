#pragma once
// What a project document's file held that the word processor cannot keep is told once per document,
// when it is brought in or first shown, naming the document by its title, never its working copy.
namespace word {
struct FileNotice;
}
class TZuDoc;

void TellDocFileNotice(TZuDoc& Doc, const word::FileNotice& Notice);

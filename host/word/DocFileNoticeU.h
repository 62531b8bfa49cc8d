#pragma once
// What a project document's file held that the word processor cannot keep is told once per document,
// when it is brought in or first shown, naming the document by its title, never its working copy.
namespace word {
struct FileNotice;
}
class TZuDoc;

void TellDocFileNotice(TZuDoc& Doc, const word::FileNotice& Notice);
// Before the document's changed text is saved over its file: a notice still untold (held while a
// Replace All showed the document) is told now, since the save loses what it names.
void TellDocFileNoticeBeforeSavingOver(TZuDoc& Doc, const word::FileNotice& Notice);

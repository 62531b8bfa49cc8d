#pragma once
// Typing in the working document that a crash would lose: the Word editor tags the working document
// with the project document it holds, so that the word processor's recovery copy of it says where the
// text belongs; at the next start the copy is put back into that document, through the project
// operator, when the writer wants it.
#include "platform/word/Application.h"

class TZuDoc;
class TZuProject;

namespace word {
struct RecoveryCopy;
}

// The working document now holds Doc of Project (no document: nothing of a project).
void TagWorkingDoc(const word::DocumentPtr& WorkingDoc, TZuProject* Project, TZuDoc* Doc);
// A recovery copy offered at start: true when it was a project document's and was dealt with (put back
// or refused); false leaves it to be offered as a document of its own.
bool PutRecoveredTextBack(const word::RecoveryCopy& Copy);
// Makes the word processor offer its tagged copies to the above, and stops it again.
void RegisterRecoveredText();
void UnregisterRecoveredText();

#pragma once
// What is typed at a caret takes the look of the text before it. A note or comment reference or a
// picture is no text: typing after a footnote's superscript number goes on in the look of the words
// before the reference (or of the paragraph's mark), and so does a new paragraph made there.
class QTextEdit;

namespace word::ui {

// Gives the editor's caret the look of the text before it when it stands after an object.
void TakeTextLook(QTextEdit* editor);
// Does so whenever the editor's caret moves.
void KeepTextLookAtCaret(QTextEdit* editor);

}  // namespace word::ui

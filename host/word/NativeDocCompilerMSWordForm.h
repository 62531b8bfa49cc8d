#pragma once
// The compile form of the word processor: assembles the documents in the project's working document
// (break, title, text for each), adds the table of contents, saves the working document and stores it
// as the compiled-output document's content. A failed run puts the previous output back.
#include "host/word/NativeDocCompilerBaseForm.h"
#include "platform/word/Document.h"

namespace word {
class Application;
class Range;
}  // namespace word

class TfrmNativeDocCompilerMSWord : public TfrmNativeDocCompilerBase {
public:
    explicit TfrmNativeDocCompilerMSWord(QWidget* Parent = nullptr);

protected:
    void BeforeCompile() override;
    void AfterCompile() override;
    bool CompileDoc(TZuDoc* Doc, TZuDoc* PrevDoc) override;
    void CompileFailed() override;

    word::Application* WordApp = nullptr;
    word::DocumentPtr TargetDoc;

private:
    // Word's active document, which must be the project's working document.
    word::DocumentPtr CheckedWorkingDoc();
    void EmptyDocument(const word::DocumentPtr& Doc);
    void InsertBreak(word::Range& R, TZuBreakBefore Break);
    void InsertTitle(word::Range& R, TZuDoc* Doc);
    void InsertText(word::Range& R, TZuDoc* Doc);
    void InsertTOC();
    void CopyStylesFromFirstDoc();
    void StoreOutput();
};

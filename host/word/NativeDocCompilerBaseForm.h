#pragma once
// The progress form of a compilation: runs the loop over the documents (shown modally, or inside the
// call without a window), shows which document is being compiled and can be cancelled between two
// documents. Subclasses do the word-processor work per document and at the end.
#include "host/ZuDocCompilerIntf.h"
#include "host/word/FileProgressControlsU.h"
#include "model/ZuDocU.h"
#include "platform/word/FileNotices.h"

#include <QDialog>

#include <exception>

class QLabel;
class QProgressBar;
class QPushButton;
class TZuProject;

class TfrmNativeDocCompilerBase : public QDialog, public IZuDocCompiler {
public:
    explicit TfrmNativeDocCompilerBase(QWidget* Parent = nullptr);

    // False, doing nothing, when Docs is empty. Shown: true when the run ended with OK (not cancelled).
    // Without the window: true after a complete run. A failed run raises its error after the form is
    // closed again.
    bool Execute(TZuDoc* OutputDoc, TZuProject* Project, const TZuDocList& Docs, TZuDoc* RootDoc,
                 TZuCompileOptions Options, bool ShowUI) override;

    QPushButton* btnCancel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* lblFileLabel = nullptr;
    QLabel* lblFileIcon = nullptr;  // the system icon of the document's extension
    QLabel* lblFileName = nullptr;
    QLabel* lblProgress = nullptr;

protected:
    virtual void BeforeCompile() {}
    virtual void AfterCompile() {}
    // Writes the document's content into its temporary content file.
    virtual bool CompileDoc(TZuDoc* Doc, TZuDoc* PrevDoc);
    // After a step raised: puts back what the run had changed.
    virtual void CompileFailed() {}

    bool event(QEvent* e) override;
    void reject() override;  // Escape: as the Cancel button

    bool Running = false;
    bool ShowUI = false;
    TZuCompileOptions Options;
    TZuProject* Project = nullptr;
    TZuDoc* OutputDoc = nullptr;
    TZuDoc* RootDoc = nullptr;
    TZuDocList Docs;
    bool CancelRequested = false;

private:
    void Run();
    void CompileAll();
    void ShowProgress(int Index);
    void FinishCompile();
    void ResetLabels();
    void btnCancelClick();

    TZuFileProgressControls progress_;
    std::exception_ptr failure_;
    bool completed_ = false;
    word::FileNotice unkept_;  // what the documents held that the output could not carry
};

// The progress form of a compilation and its loop over the documents.
#include "host/word/NativeDocCompilerBaseForm.h"

#include "model/DocsDbU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/SystemImageList.h"
#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {
// A private message number above WM_USER, so it cannot be confused with system messages.
constexpr unsigned kRunMessage = vcl::WM_USER + 1;
}

// The progress controls are built once. Their pointers are copied into the public fields, so
// subclasses and callers reach the same widgets.
TfrmNativeDocCompilerBase::TfrmNativeDocCompilerBase(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmNativeDocCompilerBase"));
    setWindowTitle(QStringLiteral("Compiling Project..."));
    setModal(true);
    progress_.Build(this);
    lblFileLabel = progress_.lblFileLabel;
    lblFileIcon = progress_.lblFileIcon;
    lblFileName = progress_.lblFileName;
    ProgressBar = progress_.ProgressBar;
    lblProgress = progress_.lblProgress;
    btnCancel = progress_.btnCancel;
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    ResetLabels();
}

// Resets all per-run state first. Shown, the message is posted, so Run starts only once the modal
// loop is running. Hidden, SendMessage runs the whole compile inside this call. An error kept by
// Run is raised only after that.
bool TfrmNativeDocCompilerBase::Execute(TZuDoc* AOutputDoc, TZuProject* AProject, const TZuDocList& ADocs,
                                        TZuDoc* ARootDoc, TZuCompileOptions AOptions, bool AShowUI)
{
    if (ADocs.isEmpty())
        return false;
    Project = AProject;
    OutputDoc = AOutputDoc;
    Docs = ADocs;
    RootDoc = ARootDoc;
    ShowUI = AShowUI;
    Options = AOptions;
    CancelRequested = false;
    failure_ = nullptr;
    completed_ = false;
    unkept_ = {};
    int result = vcl::mrOk;
    if (ShowUI) {
        ResetLabels();
        vcl::PostMessage(this, kRunMessage);
        result = vcl::GetUi().execModal(*this);
    } else {
        vcl::SendMessage(this, kRunMessage);
    }
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    if (completed_)
        word::FileNoticeHold::Tell(std::exchange(unkept_, {}), OutputDoc->Title);
    return completed_ && result == vcl::mrOk;
}

// The base ignores PrevDoc and the noContent result, and always returns true.
bool TfrmNativeDocCompilerBase::CompileDoc(TZuDoc* Doc, TZuDoc* /*PrevDoc*/)
{
    bool noContent = false;
    Project->Db->ExtractDocContent(Doc, noContent);
    return true;
}

// Every vcl message is consumed here, returning true; only kRunMessage starts a run.
bool TfrmNativeDocCompilerBase::event(QEvent* e)
{
    vcl::TMessage* m = vcl::AsMessage(e);
    if (!m)
        return QDialog::event(e);
    if (m->Msg == kRunMessage)
        Run();
    return true;
}

// The error of a failed run is kept and raised by Execute once the form is closed: it must not pass
// through the modal event loop.
void TfrmNativeDocCompilerBase::Run()
{
    // Running blocks a second, nested run.
    if (Running || Docs.isEmpty())
        return;
    {
        TZuBusyCursor busy;
        Running = true;
        try {
            // Told once at the end, for the output: a compile never stops for a document's file.
            const word::FileNoticeHold hold;
            CompileAll();
            unkept_ = hold.held();
            completed_ = true;
        } catch (...) {
            failure_ = std::current_exception();
            try {
                CompileFailed();
            } catch (...) {
                // The first error is the one reported; the undo's own failure would hide it.
            }
        }
    }
    // Called after the busy cursor's scope has ended, whether the run completed, failed or was
    // cancelled.
    FinishCompile();
}

void TfrmNativeDocCompilerBase::CompileAll()
{
    BeforeCompile();
    // Cancel is checked only before each document, so the document already started always
    // finishes, and AfterCompile still runs after a cancel.
    for (int i = 0; i < Docs.count(); ++i) {
        if (CancelRequested)
            break;
        if (ShowUI) {
            ShowProgress(i);
            QCoreApplication::processEvents();  // where a click on Cancel is seen
        }
        CompileDoc(Docs[i], i > 0 ? Docs[i - 1] : nullptr);
    }
    AfterCompile();
}

void TfrmNativeDocCompilerBase::ShowProgress(int Index)
{
    const QString name = Docs[Index]->GetTitleWithExt();
    const int count = int(Docs.count());
    progress_.ShowStep(name, KzHelper.SystemImages().indexForFileName(name), Index + 1, count,
                       GetLangStrFmt(QStringLiteral("sCompileProgress"), {Index + 1, count}));
    repaint();
}

void TfrmNativeDocCompilerBase::FinishCompile()
{
    Running = false;
    if (isVisible())
        done(CancelRequested ? vcl::mrCancel : vcl::mrOk);
}

void TfrmNativeDocCompilerBase::ResetLabels() { progress_.Reset(); }

void TfrmNativeDocCompilerBase::reject() { btnCancelClick(); }

// Three cases: not running closes with OK. The first click while running only asks the loop to
// stop. A second click closes at once with Cancel, which Execute then reports as false.
void TfrmNativeDocCompilerBase::btnCancelClick()
{
    if (!Running)
        done(vcl::mrOk);
    else if (!CancelRequested)
        CancelRequested = true;
    else
        done(vcl::mrCancel);
}

#include "host/word/ImportFilesForm.h"

#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "host/word/ZuDocImporterBaseU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {
constexpr unsigned kImportMessage = vcl::WM_USER + 12;
}

TfrmImportFiles::TfrmImportFiles(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmImportFiles"));
    setWindowTitle(QStringLiteral("Importing Documents..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setModal(true);
    Controls.Build(this);
    Controls.Reset();
    resize(480, sizeHint().height());
    connect(Controls.btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmImportFiles::Setup(TZuProject* AProject, TZuDoc* AParent, TZuDoc* AInsertAfter, const QStringList& AFiles,
                            bool AConvert)
{
    Project = AProject;
    ParentDoc = AParent;
    InsertAfter = AInsertAfter;
    Files = AFiles;
    Convert = AConvert;
    Controls.ProgressBar->setMaximum(int(Files.count()));
}

// The import starts once the modal dialog is on screen.
void TfrmImportFiles::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!Running)
        vcl::PostMessage(this, kImportMessage);
}

bool TfrmImportFiles::event(QEvent* e)
{
    vcl::TMessage* m = vcl::AsMessage(e);
    if (!m)
        return QDialog::event(e);
    if (m->Msg == kImportMessage)
        Run();
    return true;
}

void TfrmImportFiles::Run()
{
    if (Running || Files.isEmpty())
        return;
    FailedFiles.clear();
    NewDocs.clear();
    {
        std::optional<TWordScreenUpdatingOff> screenOff;
        if (word::Application* app = AddInWordApp())
            screenOff.emplace(*app);
        TZuBusyCursor busy;
        Running = true;
        try {
            ImportAll();
        } catch (const std::exception&) {
            // An error outside one file's import ends the loop: the files not reached are reported
            // with the failed ones, and what was imported is still stored.
            FailedFiles += Files.mid(Next);
        }
        SaveNewDocs();
    }
    Finish();
}

void TfrmImportFiles::ImportAll()
{
    for (Next = 0; Next < Files.count(); ++Next) {
        if (CancelRequested) {
            FailedFiles += Files.mid(Next);
            return;
        }
        ShowProgress(Next);
        QCoreApplication::processEvents();  // where a click on Cancel is seen
        if (!ImportFile(Files[Next]))
            FailedFiles.append(Files[Next]);
    }
    Next = int(Files.count());
}

void TfrmImportFiles::ShowProgress(int Index)
{
    const int count = int(Files.count());
    Controls.ShowStep(Files[Index], KzHelper.SysIconIndex(Files[Index]), Index + 1, count,
                      GetLangStrFmt(QStringLiteral("sImportProgress"), {Index + 1, count}));
    repaint();
}

// A file that raises is one failed file: the others are still imported.
bool TfrmImportFiles::ImportFile(const QString& FileName)
{
    try {
        return TryImportFile(FileName);
    } catch (const std::exception&) {
        return false;  // listed in the summary with the other failed files
    }
}

bool TfrmImportFiles::TryImportFile(const QString& FileName)
{
    const TZuDocImporterClass* importerClass = GetDocImporterClassList().FindImporterClass(FileName, Convert);
    if (!importerClass)
        return false;
    auto doc = std::make_unique<TZuDoc>(Project->Root);
    if (!importerClass->Create()->Import(doc.get(), FileName, Convert))
        return false;
    ParentDoc->AddChild(doc.get(), InsertAfter);
    doc->IncludedInOutput = true;
    InsertAfter = doc.get();     // the next file goes after this one, so the files keep their order
    NewDocs.Add(doc.release());  // the tree owns it now
    return true;
}

// One transaction for the new documents, the tree's order and their contents. When it fails, the
// database gives the new documents' ids back, so they stay in the tree as unsaved documents that
// the project's next save stores; the writer is told.
void TfrmImportFiles::SaveNewDocs()
{
    if (NewDocs.isEmpty())
        return;
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    TZuDirtyMarks marks(NewDocs);
    try {
        TZuTransaction transaction(*Project->Db);
        const bool saved = op.SaveDocs(nullptr, Project, NewDocs, nullptr) && op.SaveTreeStructure(Project, nullptr) &&
                           op.SaveDirtyDocs(Project, nullptr, true);
        if (!saved)
            throw vcl::Exception(
                QStringLiteral("The project file refused the new documents: %1").arg(Project->FileName));
        transaction.Commit();
        marks.Keep();
    } catch (const std::exception& e) {
        Project->SetModified(true);
        AnnounceNewDocs();
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sImportNotSaved"), {QString::fromUtf8(e.what())}));
    }
}

// Documents the file refused stay in the tree, so the views are told of them as of any new
// document (those the save announced before it failed hear of them twice, which only redraws).
void TfrmImportFiles::AnnounceNewDocs()
{
    TZuPrjObserverIterator it(Project);
    while (it.Next())
        for (TZuDoc* doc : NewDocs)
            it.GetCurrent()->AfterNewDocInserted(doc);
}

void TfrmImportFiles::Finish()
{
    if (!FailedFiles.isEmpty())
        KzHelper.ShowWarning(
            GetLangStrFmt(QStringLiteral("sImportFailedFiles"), {ImportedCount(), int(FailedFiles.count())}) +
            QStringLiteral("\r\n") + FailedFiles.join(QStringLiteral("\r\n")));
    Running = false;
    done(NewDocs.isEmpty() ? vcl::mrCancel : vcl::mrOk);
}

void TfrmImportFiles::reject() { btnCancelClick(); }

// While importing, Cancel only asks for the stop: the file being imported is finished first.
void TfrmImportFiles::btnCancelClick()
{
    if (Running)
        CancelRequested = true;
    else
        done(vcl::mrCancel);
}

bool ImportFiles(TZuProject* Project, TZuDoc* Parent, TZuDoc* InsertAfter, const QStringList& Files, bool Convert)
{
    if (Files.isEmpty())
        return false;  // a dialog with nothing to import would wait for Cancel
    TfrmImportFiles form(ZuApp()->GetParentWindowHandle());
    form.Setup(Project, Parent, InsertAfter, Files, Convert);
    vcl::GetUi().execModal(form);
    return form.ImportedCount() > 0;
}

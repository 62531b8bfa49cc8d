#include "host/word/RecoveredTextU.h"

#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Ui.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Recovery.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <memory>

namespace {

const QString kProjectKey = QStringLiteral("project");
const QString kDocKey = QStringLiteral("doc");
const QString kTitleKey = QStringLiteral("title");
const QString kStoredExt = QStringLiteral(".docx");  // a recovery copy is always one

const QString kStoredKey = QStringLiteral("stored");  // the stored version the typing started from

// Names the stored version of a content file; empty for none (no content, or an empty one).
QString StoredVersion(const QString& ContentFile)
{
    QFile file(ContentFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

// The copy becomes Doc's content as a save of the editor makes it: its text is the index text, its
// counts, synopsis and dates follow, and the operator writes them all (a new document with its place
// in the tree).
void TakeContent(TZuProject& Project, TZuDoc& Doc, const QString& CopyFile)
{
    word::Application* app = ZuApp()->AddInHost() ? ZuApp()->AddInHost()->WordApp() : nullptr;
    if (app == nullptr)
        throw vcl::Exception(QStringLiteral("the word processor is not running"));
    QString content = Doc.GetContentFileName();
    if (Doc.GetExtLower() != kStoredExt) {
        content = KzHelper.ChangeFileExt(content, kStoredExt);
        Doc.Ext = kStoredExt;
        Doc.ContentFileName = content;
    }
    if (!KzHelper.CopyFile(CopyFile, content, true))
        throw vcl::Exception(QStringLiteral("%1 cannot be written").arg(content));
    word::DocumentPtr read = app->documents().open(CopyFile, {.readOnly = true, .visible = false});
    try {
        TWordHelper::GetDocText(read, Doc.FtsText);
        TWordHelper::UpdateDocStatistics(Doc, *app, read);
    } catch (...) {
        read->close(word::DoNotSaveChanges);
        throw;
    }
    read->close(word::DoNotSaveChanges);
    if (Doc.Synopsis.trimmed().isEmpty())
        Doc.AutoSynopsis();
    Doc.ContentDirty = true;
    Doc.ContentExtracted = true;
    Doc.RowDirty = true;  // the counts and dates live in the document's row
    Doc.SetFileContentModifiedTime(vcl::Now());
    if (!ZuApp()->ProjectOperator()->SaveDirtyDocs(&Project, Project.Db, true))
        throw vcl::Exception(QStringLiteral("the project file refused the write"));
}

// The project a kept text goes back into. When this program has it open, that project takes it, so
// that its editor, tree and counts show what was written; what its views hold and the file not yet is
// written first, as the newer text the kept one must not replace. Otherwise the file is opened on a
// connection of its own, closed again when done.
class TRecoveryTarget {
public:
    TRecoveryTarget(const QString& FileName, int32_t DocId)
    {
        project_ = ZuApp()->FindOpenProject(FileName);
        if (project_ != nullptr) {
            ZuApp()->ProjectOperator()->SavePendingEdits(nullptr, project_);
        } else {
            if (!db_.Open(FileName, false))
                throw vcl::Exception(QStringLiteral("the project cannot be opened"));
            own_ = std::make_unique<TZuProject>(FileName, &db_);
            project_ = own_.get();
            if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, project_))
                project_ = nullptr;
        }
        doc_ = project_ ? project_->Root->FindById(DocId, true) : nullptr;
        if (!doc_)
            throw vcl::Exception(QStringLiteral("the document is no longer in the project"));
    }
    ~TRecoveryTarget()
    {
        own_.reset();
        db_.Close();
    }
    TZuDoc& Doc() { return *doc_; }
    // The stored version of the document's content now.
    QString DocVersion()
    {
        bool noContent = false;
        if (!project_->Db->ExtractDocContent(doc_, noContent))
            throw vcl::Exception(QStringLiteral("the document's text cannot be read"));
        return noContent ? QString() : StoredVersion(doc_->GetContentFileName());
    }
    // The copy becomes the document's content.
    void PutBack(const QString& CopyFile)
    {
        // Shown also when the file refused the write: the document holds the text in memory now, for the
        // next save, and the editor's older copy must not be saved over it.
        const auto show = [this] { ZuApp()->ProjectOperator()->NotifyDocChanged(nullptr, project_, chContent, doc_); };
        try {
            TakeContent(*project_, *doc_, CopyFile);
        } catch (...) {
            show();
            throw;
        }
        show();
    }
    // The copy becomes a new document titled Title after the document, shown selected.
    void PutBeside(const QString& CopyFile, const QString& Title)
    {
        TZuProjectOperator* op = ZuApp()->ProjectOperator();
        TZuDoc* added = op->NewDoc(project_, doc_->Parent, doc_, false);
        added->Title = Title;
        try {
            TakeContent(*project_, *added, CopyFile);
        } catch (...) {
            // Never stored: it goes again rather than turn up empty at the next save.
            added->Detach();
            delete added;
            throw;
        }
        op->NotifyDocInserted(nullptr, project_, added);
        if (!own_)
            op->SetCurrentDoc(nullptr, project_, added, ssPrjMgrTree, false, true);
    }

private:
    TDocsDb db_;
    std::unique_ptr<TZuProject> own_;
    TZuProject* project_ = nullptr;
    TZuDoc* doc_ = nullptr;
};

}  // namespace

void TagWorkingDoc(const word::DocumentPtr& WorkingDoc, TZuProject* Project, TZuDoc* Doc)
{
    QString tag;
    if (Project && Doc && !Doc->IsFolder())
        tag = QString::fromUtf8(QJsonDocument(QJsonObject{{kProjectKey, Project->FileName},
                                                          {kDocKey, int(Doc->GetDocId())},
                                                          {kTitleKey, Doc->Title},
                                                          {kStoredKey, StoredVersion(Doc->GetContentFileName())}})
                                    .toJson(QJsonDocument::Compact));
    word::Recovery::instance().setTag(WorkingDoc, tag);
}

bool PutRecoveredTextBack(const word::RecoveryCopy& Copy)
{
    const QJsonObject tag = QJsonDocument::fromJson(Copy.tag.toUtf8()).object();
    const QString file = tag.value(kProjectKey).toString();
    const int32_t id = tag.value(kDocKey).toInt(-1);
    if (file.isEmpty() || id < 0)
        return false;
    QString title = tag.value(kTitleKey).toString();
    const QString project = QFileInfo(file).completeBaseName();
    try {
        TRecoveryTarget target(file, id);
        title = target.Doc().Title;  // it may have been renamed since it was loaded
        const QString when = QLocale().toString(Copy.kept, QLocale::ShortFormat);
        // Typing on an older version than the document now holds never replaces the newer text.
        const QJsonValue typedOn = tag.value(kStoredKey);
        if (typedOn.isString() && typedOn.toString() == target.DocVersion()) {
            if (vcl::GetUi().askYesNo(GetLangStrFmt(QStringLiteral("sPutRecoveredTextBack"), {title, project, when})))
                target.PutBack(Copy.file);
        } else {
            const QString beside = GetLangStrFmt(QStringLiteral("sRecoveredTextDocTitle"), {title, when});
            if (vcl::GetUi().askYesNo(
                    GetLangStrFmt(QStringLiteral("sPutRecoveredTextBeside"), {title, project, when, beside, title})))
                target.PutBeside(Copy.file, beside);
        }
        return true;
    } catch (const std::exception& e) {
        KzHelper.ShowError(
            GetLangStrFmt(QStringLiteral("sRecoveredTextNotPutBack"), {title, project, QString::fromUtf8(e.what())}));
        return false;
    }
}

void RegisterRecoveredText() { word::Recovery::instance().setHandler(PutRecoveredTextBack); }

void UnregisterRecoveredText() { word::Recovery::instance().setHandler({}); }

#include "host/word/ZuStoredHitReplaceU.h"

#include "host/word/MSWordEditorForm.h"
#include "host/word/WordHelperU.h"
#include "host/word/ZuHitReplaceU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "platform/vcl/DateTime.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FileNotices.h"
#include "platform/word/OleError.h"

#include <QFile>
#include <QScopeGuard>

#include <cstdio>

namespace {

void RecordAll(TZuDoc* doc, TZuReplaceOutcome outcome, TZuReplaceOutcome instead)
{
    for (TZuSearchReplaceInfo& hit : doc->SearchResults)
        if (hit.Outcome == instead)
            hit.Outcome = outcome;
}

// The content file holding Doc's stored content; empty when it has none.
QString ContentFile(TZuProject* project, TZuDoc* doc)
{
    bool noContent = false;
    if (project->Db != nullptr)
        project->Db->ExtractDocContent(doc, noContent);
    return !noContent && doc->IsTempContentFileExisting() ? doc->GetContentFileName() : QString();
}

word::DocumentPtr OpenUnseen(word::Application& app, const QString& file, word::FileNotice& notice)
{
    const word::FileNoticeHold hold;
    word::DocumentPtr read = app.documents().open(file, {.visible = false});
    notice = hold.held();
    return read;
}

// Replaces the content file whole: written beside it and renamed over it. It is a working copy, made
// durable by the project's commit, so it is not synced to the disk on its own.
bool WriteContentFile(const QString& file, const QByteArray& bytes)
{
    const QString written = file + QStringLiteral(".replacing");
    QFile out(written);
    // The writer's text is for this user only.
    const bool whole = out.open(QIODevice::WriteOnly | QIODevice::Truncate,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                       out.write(bytes) == bytes.size() && out.flush();
    out.close();
    if (whole && std::rename(QFile::encodeName(written).constData(), QFile::encodeName(file).constData()) == 0)
        return true;
    QFile::remove(written);
    return false;
}

// The document now holds the content its file was saved with, as the editor leaves it after a save.
void MarkSavedBack(word::Application& app, const word::DocumentPtr& read, TZuDoc* doc, const QString& text)
{
    doc->FtsText = text;
    if (doc->Synopsis.trimmed().isEmpty())
        doc->AutoSynopsis();
    doc->ContentDirty = true;
    doc->RowDirty = true;  // the counts, the synopsis and the dates live in the document's row
    doc->ContentExtracted = true;
    doc->InternalDocVer = float(TWordHelper::VersionToFloat(app.version()));
    doc->SetFileContentModifiedTime(vcl::Now());
    try {
        TWordHelper::UpdateDocStatistics(*doc, app, read);
    } catch (const word::OleError&) {
        // The counts stay as they were until the document is next saved; its text is saved now.
    }
}

}  // namespace

bool ReplaceStoredHits(TZuProject* Project, TZuDoc* Doc, const QString& ReplaceWith, word::FileNotice& Notice)
{
    word::Application* app = AddInWordApp();
    if (app == nullptr || !TMSWordEditor::IsEditableDoc(Doc))
        return false;  // no editor could show it either: its hits stay unhandled
    const QString file = ContentFile(Project, Doc);
    if (file.isEmpty()) {
        RecordAll(Doc, TZuReplaceOutcome::TextGone, TZuReplaceOutcome::None);
        return false;
    }
    word::DocumentPtr read;
    const auto closed = qScopeGuard([&read] {
        try {
            if (read)
                read->close(word::DoNotSaveChanges);
        } catch (const word::OleError&) {
            // Only read here: its file holds what was saved.
        }
    });
    try {
        read = OpenUnseen(*app, file, Notice);
        read->setTrackRevisions(TMSWordEditor::StoredTrackRevisions(*Doc));
    } catch (const word::OleError&) {
        RecordAll(Doc, TZuReplaceOutcome::Failed, TZuReplaceOutcome::None);
        return false;
    }
    bool changed = false;
    // Read afresh each time: replacing a hit moves the ones after it.
    for (int i = 0; i < Doc->GetSearchResultCount(); ++i) {
        TZuSearchReplaceInfo info = Doc->SearchResults.at(i);
        if (info.Where != kHitInDocText)
            continue;
        info.Replace = true;
        info.ReplaceWith = ReplaceWith;
        changed = ReplaceHitIn(read, Doc, info).Outcome == TZuReplaceOutcome::Replaced || changed;
    }
    if (!changed)
        return false;
    QString text;
    bool written = false;
    try {
        TWordHelper::GetDocText(read, text);
        written = WriteContentFile(file, read->savedBytes());
    } catch (const word::OleError&) {
        written = false;
    }
    if (!written) {  // the content file still holds the text as it was
        RecordAll(Doc, TZuReplaceOutcome::Failed, TZuReplaceOutcome::Replaced);
        return false;
    }
    MarkSavedBack(*app, read, Doc, text);
    return true;
}

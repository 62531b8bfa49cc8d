/*
 * Drives the Word working document of one project tab: loading a project document's content into
 * it, writing edits back into that document's content file, and keeping view state and temporary
 * copies around those moves. Init takes Word's active document and saves it under the working file
 * name. Activate and AfterDocSelected load through LoadCurrentDoc, which clears the working
 * document and inserts a temporary copy of the content file. BeforeSavingToDb saves the working
 * file and copies it over the content file when Word reports changes or the two file times differ.
 * During a switch it also starts reading the next document's copy ahead, which LoadDocContent
 * takes when it is still valid.
 */
#include "host/word/MSWordEditorForm.h"

#include "host/SaveAsGuardIntf.h"
#include "host/ZuAppU.h"
#include "host/word/DocFileNoticeU.h"
#include "host/word/RecoveredTextU.h"
#include "host/word/WordHelperU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuSameFileU.h"
#include "platform/vcl/DateTime.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileNotices.h"
#include "platform/word/FileReadAhead.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// Word's grey (red, green and blue 153) of the folder hint.
constexpr int kFolderHintColor = 10066329;

// The support article about the broken "mswrd632.wpc" converter.
const QString kConverterFixUrl = QStringLiteral("https://support.microsoft.com/kb/973904");

// Compared with GetExtLower, so the entries are lower case with the leading dot.
const QStringList kEditableExts = {QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".rtf"),
                                   QStringLiteral(".txt")};

// A modification time the content file can be compared by: 0 (missing) and -1 are unknown.
bool KnownTime(TDateTime Time) { return Time != 0 && Time != -1; }

}  // namespace

// --- temporary copies ---------------------------------------------------------------------------------

namespace {

// Holds the process-wide list of temporary copy names; DeleteAll deletes each copy not in use and
// then empties the whole list, so copies still in use are forgotten, not retried.
struct TTempCopyList {
    QStringList Files;

    void DeleteAll()
    {
        for (const QString& file : Files)
            if (!KzHelper.IsFileInUse(file))
                KzHelper.DeleteFile(file, true);  // a copy that will not go is left to the system's cleaning
        Files.clear();
    }
    ~TTempCopyList() { DeleteAll(); }
};

TTempCopyList& TempCopyList()
{
    static TTempCopyList list;  // its copies are deleted when the library unloads
    return list;
}

}  // namespace

QStringList& TempCopies() { return TempCopyList().Files; }

void DeleteTempCopies() { TempCopyList().DeleteAll(); }

// --- tab window -----------------------------------------------------------------------------------------

TMSWordEditor::TMSWordEditor() = default;

TMSWordEditor::~TMSWordEditor() = default;

void TMSWordEditor::Init(QWidget* /*AParent*/, TZuProject* Project, int32_t /*TabId*/, TZuDoc* Doc, int32_t /*Mode*/)
{
    // Reset so that a reused editor starts with nothing loaded and no previous document.
    loaded_ = false;
    previousDocId_ = -1;
    active_ = false;
    project_ = Project;
    currentDoc_ = Doc;
    IZuAddInHost* host = ZuApp()->AddInHost();
    wordApp_ = host != nullptr ? host->WordApp() : nullptr;
    if (wordApp_ == nullptr || !TWordHelper::IsActiveDocAccessible(*wordApp_))
        throw vcl::Exception(QStringLiteral("AdxModule.WordApp.ActiveDocument is not available!"));
    workingDoc_ = wordApp_->activeDocument();
    // The save under the working name is skipped when Word already has the document under that
    // name; without a project there is no working name to compare.
    if (project_ != nullptr && !SameFile(workingDoc_->fullName(), WorkingFileName()))
        SaveAsWorkingDoc();
}

bool TMSWordEditor::Activate()
{
    active_ = true;
    // No current document counts as success; otherwise the result is that of loading it.
    return currentDoc_ == nullptr || LoadCurrentDoc();
}

void TMSWordEditor::Deactivate()
{
    TfrmTabWindowBase::Deactivate();
    // Runs while active_ is still true, since BeforeSavingToDb does nothing for an inactive
    // editor; Closing false also writes back project exports.
    BeforeSavingToDb(false);
    active_ = false;
}

void TMSWordEditor::GetCaption(QString& Caption)
{
    if (currentDoc_ != nullptr)
        Caption = currentDoc_->Title;
}

bool TMSWordEditor::AcceptsDoc(TZuDoc* Doc) { return IsEditableDoc(Doc); }

bool TMSWordEditor::IsEditableDoc(const TZuDoc* Doc)
{
    // For example, a dtPrjExport whose GetExtLower is ".rtf" passes, while a ".pdf" document of
    // either type does not.
    return Doc != nullptr && (Doc->DocType == dtDocument || Doc->DocType == dtPrjExport) &&
           kEditableExts.contains(Doc->GetExtLower());
}

void TMSWordEditor::SetFocus()
{
    if (word::Window* window = workingDoc_ ? workingDoc_->activeWindow() : nullptr)
        window->setFocus();
}

void TMSWordEditor::SetCurrentDoc(TZuDoc* Doc)
{
    // An active editor follows selections through AfterDocSelected instead, so a direct change is
    // ignored.
    if (active_)
        return;
    currentDoc_ = Doc;
    loaded_ = false;
}

TZuDoc* TMSWordEditor::PreviousDoc() const
{
    // With no project or no recorded switch (-1) there is nothing to look up.
    return project_ != nullptr && previousDocId_ != -1 ? project_->Root->FindById(previousDocId_, true) : nullptr;
}

word::Application& TMSWordEditor::WordApp() const { return *wordApp_; }

// Needs project_; the callers check it first.
QString TMSWordEditor::WorkingFileName() const { return project_->GetWorkingDocFileName(); }

// --- switching documents -----------------------------------------------------------------------------------

void TMSWordEditor::AfterDocSelected(TZuDoc* Doc, TZuSelectSource /*Source*/)
{
    // Ignored while inactive, without a working document or project, for the same document again,
    // or for one the editor cannot edit; the old document then stays loaded.
    if (!active_ || !workingDoc_ || project_ == nullptr || Doc == currentDoc_ || !AcceptsDoc(Doc))
        return;
    // The old document is written back before currentDoc_ changes, since the write goes into
    // currentDoc_; if the write throws, the switch does not happen.
    BeforeSavingToDb(false);
    previousDocId_ = currentDoc_ != nullptr ? currentDoc_->GetDocId() : -1;
    currentDoc_ = Doc;
    LoadCurrentDoc();
}

void TMSWordEditor::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    // Only content changes reload; changes to other properties leave the working document as it
    // is.
    if ((Mask & chContent) && Doc == currentDoc_ && active_ && workingDoc_ && project_ != nullptr)
        LoadCurrentDoc();
}

bool TMSWordEditor::LoadCurrentDoc()
{
    bool loaded = false;
    try {
        loaded = LoadDoc();
    } catch (...) {
        currentDoc_ = nullptr;
        throw;
    }
    if (!loaded)
        currentDoc_ = nullptr;
    // A recovery copy of what is typed now says which project document it belongs to.
    TagWorkingDoc(workingDoc_, project_, currentDoc_);
    return loaded;
}

// --- loading ---------------------------------------------------------------------------------------------------

bool TMSWordEditor::LoadDoc()
{
    if (currentDoc_ == nullptr || !workingDoc_)
        return false;
    // Screen updating stays off for the whole load, early returns included.
    TWordScreenUpdatingOff screenOff(WordApp());
    // Off so that clearing and inserting are not recorded as revisions.
    workingDoc_->setTrackRevisions(false);
    if (!ClearWorkingDoc())
        return false;
    if (currentDoc_->IsFolder()) {
        // A folder has no text: the page says so and takes no typing that would be thrown away.
        TWordHelper::SetDocProtected(workingDoc_, true);
        ShowFolderHint();
        return true;
    }
    if (!TWordHelper::SetDocProtected(workingDoc_, false))
        return false;
    return LoadDocContent();
}

bool TMSWordEditor::ClearWorkingDoc()
{
    if (!TWordHelper::ClearDocument(workingDoc_))
        return false;
    // Clearing is an edit itself; marking saved and clearing undo keeps it from counting as a
    // change to write back or from being undone into the old text.
    MarkSavedAndClearUndo();
    return true;
}

bool TMSWordEditor::LoadDocContent()
{
    loaded_ = false;
    // Reset before anything can fail, so a failed load leaves neither an old notice for the next
    // save nor a loaded mark.
    unkept_ = {};
    bool noContent = false;
    if (!EnsureContentFile(noContent))
        return false;
    if (noContent && !currentDoc_->IsFolder()) {
        // The empty working document becomes the new document's content, with its own folder's footnote
        // and endnote options in place of the previous document's; the folder's stored ones stay as
        // they are.
        LoadNoteOptions();
        workingDoc_->setSaved(false);
        SaveDoc(false);
        currentDoc_->SetContentExtracted(true);
        loaded_ = true;
        return true;
    }
    // A copy read ahead in this switch is used when still valid; otherwise a copy is made now. The
    // content file itself is never inserted.
    QString tempCopy = TakeReadAhead();
    if (tempCopy.isEmpty()) {
        tempCopy = GetTempCopyName();
        if (tempCopy.isEmpty() || !KzHelper.CopyFile(currentDoc_->GetContentFileName(), tempCopy, false))
            return false;
    }
    workingDoc_->setTrackRevisions(false);
    int oldSections = 0;
    word::FileNotice notice;
    {
        // The notice the hold gathers during the insert is taken before the hold ends at the
        // closing brace.
        const word::FileNoticeHold hold;
        if (!InsertDocFile(tempCopy, oldSections))
            return false;
        notice = hold.held();
    }
    TellDocFileNotice(*currentDoc_, notice);
    unkept_ = notice;
    // The old text sits in sections 1 to oldSections, in front of the break; removing them leaves
    // only the inserted content.
    DeleteOldSections(oldSections);
    // A document shown before gets its view back; on a first showing the view is left as the
    // insert left it, and the document is marked shown.
    if (currentDoc_->ShownBefore)
        RestoreViewState();
    currentDoc_->ShownBefore = true;
    const word::Selection selection = workingDoc_->activeWindow()->selection();
    // The selection after loading is recorded in the project before RestoreLastPosition runs.
    project_->SavedSelMode = selection.storyType();
    project_->SavedSelStart = selection.start();
    project_->SavedSelEnd = selection.end();
    project_->RestoreLastPosition();
    RefreshInlineShapes();
    LoadWordDocProperties();
    return true;
}

bool TMSWordEditor::EnsureContentFile(bool& NoContent)
{
    NoContent = false;
    // Extraction runs only until it has succeeded once, and only with a database; it can report
    // that the document has no content at all.
    if (!currentDoc_->ContentExtracted && project_->Db != nullptr)
        project_->Db->ExtractDocContent(currentDoc_, NoContent);
    // For example, a never-extracted document in a project without a database succeeds only if its
    // temporary content file already exists.
    return NoContent || currentDoc_->IsTempContentFileExisting();
}

QString TMSWordEditor::GetTempCopyName() { return GetTempCopyName(currentDoc_); }

QString TMSWordEditor::GetTempCopyName(const TZuDoc* Doc)
{
    const QString ext = Doc->GetExtLower();
    // A listed copy is reused when its extension matches and it is not in use, provided it is gone
    // or can be deleted. A ".docx" document, for example, skips a ".rtf" copy and one Word still
    // holds open.
    for (const QString& copy : TempCopies()) {
        if (KzHelper.ExtractFileExt(copy).toLower() != ext || KzHelper.IsFileInUse(copy))
            continue;
        if (!QFileInfo::exists(copy) || KzHelper.DeleteFile(copy, true))
            return copy;
    }
    const QString copy = KzHelper.GetTempFileName(Doc->Ext);
    // Listed so that it is reused by later loads and deleted with the others.
    TempCopies().append(copy);
    return copy;
}

bool TMSWordEditor::InsertDocFile(const QString& FileName, int& OldSections)
{
    try {
        word::Sections sections = workingDoc_->sections();
        OldSections = sections.count();
        // The break goes after the last section, or after the whole content when there are none,
        // so the file lands in a new last section.
        word::Range end = OldSections > 0 ? sections.last().range() : workingDoc_->content();
        end.collapse(word::CollapseEnd);
        end.insertBreak(word::SectionBreakNextPage);
        workingDoc_->sections().last().range().insertFile(FileName);
        return true;
    } catch (const std::exception& e) {
        // Only an error naming that converter gets the message and the help page below; any other
        // failure reaches the caller.
        if (!QString::fromUtf8(e.what()).contains(QStringLiteral("mswrd632.wpc"), Qt::CaseInsensitive))
            throw;
    }
    KzHelper.ShowError(GetLangStr(QStringLiteral("mswrd632_converter_err_fix")));
    KzHelper.ShellOpen(kConverterFixUrl);
    return false;
}

bool TMSWordEditor::DeleteOldSections(int OldSections)
{
    // Removed from the last backwards so the numbers of the sections still to go do not shift;
    // with 3 old sections, items 3, 2 and 1 go in that order.
    for (int i = OldSections; i >= 1; --i) {
        try {
            workingDoc_->sections().item(i).range().remove();
        } catch (const word::OleError&) {
            // A section that will not go stays in front of the loaded text; the next one is tried.
        }
    }
    // Always true, since failures are absorbed above.
    return true;
}

void TMSWordEditor::ShowFolderHint()
{
    word::Selection selection = workingDoc_->activeWindow()->selection();
    selection.typeText(GetLangStr(QStringLiteral("sCantEditWordDoc")));
    selection.wholeStory();
    selection.font().setColor(kFolderHintColor);
    selection.endOf(word::UnitStory, word::Move);
    // Marked saved with undo cleared, so typing the hint neither counts as an edit nor can be
    // undone.
    MarkSavedAndClearUndo();
}

// --- writing back ---------------------------------------------------------------------------------------------

void TMSWordEditor::BeforeSavingToDb(bool Closing)
{
    // Only a switch starts the read-ahead, and it does so even when nothing is loaded to write
    // back.
    if (!Closing)
        ReadSelectingDocAhead();
    if (currentDoc_ == nullptr || !workingDoc_ || project_ == nullptr || !active_ || !loaded_)
        return;
    RestoreSelection();
    if (Closing && currentDoc_->DocType == dtPrjExport)
        return;
    // SyncContentFileDate makes the content file's time equal the working file's after each write,
    // so a difference means the content file is behind or missing.
    if (IsWordDocDirty() || IsContentFileOutdated()) {
        if (!SaveDoc())
            ReportNotSavedBack();
        if (!currentDoc_->IsSystemKind())
            RefreshStatistics();
    }
    // The view is stored even when nothing needed saving.
    StoreViewState();
}

void TMSWordEditor::ReadSelectingDocAhead()
{
    TZuDoc* next = project_ != nullptr ? project_->SelectingDoc : nullptr;
    // The same document with the same serial means this switch copied it already; a new serial
    // starts over.
    if (next != nullptr && next == readAhead_.Doc && project_->SelectingSerial == readAhead_.Serial)
        return;  // asked again in the same switch
    DropReadAhead();
    // Any refusal leaves nothing read ahead, and LoadDocContent then makes its own copy.
    if (next == nullptr || next == currentDoc_ || !active_ || !workingDoc_ || !AcceptsDoc(next) || next->IsFolder() ||
        !next->ContentExtracted || !next->IsTempContentFileExisting())
        return;
    const QFileInfo content(next->GetContentFileName());
    const QString copy = GetTempCopyName(next);
    if (copy.isEmpty() || !KzHelper.CopyFile(content.filePath(), copy, false))
        return;
    word::ReadFileAhead(copy);
    // The content file's size and time are kept so TakeReadAhead can tell whether it changed after
    // the copy.
    readAhead_ = {next, project_->SelectingSerial, copy, content.size(), content.lastModified()};
}

QString TMSWordEditor::TakeReadAhead()
{
    // The record is cleared whatever the outcome, so a copy is taken at most once.
    const TReadAhead read = std::exchange(readAhead_, TReadAhead{});
    const QFileInfo content(currentDoc_->GetContentFileName());
    // Everything must still match; a content file rewritten after the copy changes its time, so
    // the old copy is refused and the read-ahead dropped.
    const bool current = read.Doc != nullptr && read.Doc == currentDoc_ && read.Doc == project_->SelectingDoc &&
                         read.Serial == project_->SelectingSerial && content.size() == read.ContentSize &&
                         content.lastModified() == read.ContentModified && QFileInfo::exists(read.Copy);
    if (!current)
        word::DropFileReadAhead();
    return current ? read.Copy : QString();
}

void TMSWordEditor::DropReadAhead()
{
    word::DropFileReadAhead();
    readAhead_ = {};
}

void TMSWordEditor::ReportNotSavedBack()
{
    const QString text = GetLangStrFmt(QStringLiteral("sDocNotSavedBack"), {currentDoc_->Title});
    KzHelper.ShowError(text);
    // Throws after the message, so a switch stops before currentDoc_ changes.
    throw vcl::Exception(text);
}

// A folder is never dirty, since its hint text is not content.
bool TMSWordEditor::IsWordDocDirty() { return !currentDoc_->IsFolder() && !workingDoc_->saved(); }

bool TMSWordEditor::IsContentFileOutdated()
{
    const QString content = currentDoc_->GetContentFileName();
    if (!QFileInfo::exists(content))
        return true;
    const TDateTime working = KzHelper.GetFileDateTime(WorkingFileName());
    const TDateTime stored = KzHelper.GetFileDateTime(content);
    // Equal times of 0 or -1 still count as outdated, since an unknown time proves nothing.
    return working != stored || !KnownTime(working) || !KnownTime(stored);
}

bool TMSWordEditor::SaveDoc(bool WithNoteOptions)
{
    if (currentDoc_ == nullptr)
        return false;
    // What the file held that cannot be kept is already out of the text shown, and the writer was told
    // so when it was first shown or brought in; a changed text is saved without asking again, as every
    // edit is. Only a notice a Replace All held back is told here, before the save loses what it names.
    TellDocFileNoticeBeforeSavingOver(*currentDoc_, unkept_);
    QString text;
    TWordHelper::GetDocText(workingDoc_, text);
    // The text is read first; both the save and the copy must succeed before any document field
    // changes.
    if (!SaveAsWorkingDoc() || !CopyWorkingToContent())
        return false;
    currentDoc_->FtsText = text;
    // Its counts, synopsis and dates live in its row: stored with the text, never behind it.
    currentDoc_->RowDirty = true;
    if (WithNoteOptions)
        SaveNoteOptions();
    SaveTrackRevisions();
    SaveBibliography();
    // A blank synopsis is generated again at each save; a written one is kept.
    if (currentDoc_->Synopsis.trimmed().isEmpty())
        currentDoc_->AutoSynopsis();
    TWordHelper::SaveDocPageSetup(*currentDoc_, *wordApp_, workingDoc_);
    return true;
}

bool TMSWordEditor::SaveAsWorkingDoc()
{
    // The host must also implement the Save-As guard; it is lifted only inside the scope below,
    // for this one saveAs.
    auto* guard = dynamic_cast<IZuSaveAsGuard*>(ZuApp()->AddInHost());
    if (guard == nullptr)
        throw vcl::Exception(QStringLiteral("The add-in module's Save-As guard is not available."));
    TWordHelper::TrimTrailingEmptyParagraphs(workingDoc_);
    const QString fileName = WorkingFileName();
    const int format = TWordHelper::GetSaveFormatForFile(project_->GetWorkingDocExt(), *wordApp_);
    {
        TZuSaveAsGuardLifted lifted(*guard);
        workingDoc_->saveAs(fileName, format);
    }
    // The writer's text is for this user only; later saves over it keep these rights.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Success means Word reports the document saved and its name is now the working file name.
    return workingDoc_->saved() && SameFile(workingDoc_->fullName(), fileName);
}

bool TMSWordEditor::CopyWorkingToContent()
{
    if (currentDoc_ == nullptr)
        return false;
    const QString working = WorkingFileName();
    const QString oldContent = currentDoc_->GetContentFileName();
    const QString ext = project_->GetWorkingDocExt();
    // When the working extension differs the content file takes it: content "a.rtf" with a working
    // ".docx" is written as "a.docx".
    const QString content = IsDocExtSameAsWorkingDoc() ? oldContent : KzHelper.ChangeFileExt(oldContent, ext);
    // An empty working file would empty the content; a copy is checked before it replaces it.
    if (KzHelper.GetFileSize(working) <= 0 || !KzHelper.CopyFile(working, content, true))
        return false;
    if (content != oldContent) {
        KzHelper.DeleteFile(oldContent, true);  // left behind only when in use; the name is no longer ours
        currentDoc_->Ext = ext;
        currentDoc_->ContentFileName = content;
    }
    currentDoc_->ContentDirty = true;
    currentDoc_->ContentExtracted = true;
    currentDoc_->InternalDocVer = float(TWordHelper::VersionToFloat(WordApp().version()));
    currentDoc_->SetFileContentModifiedTime(vcl::Now());
    // The content file gets the working file's time, which IsContentFileOutdated compares later.
    SyncContentFileDate();
    TagWorkingDoc(workingDoc_, project_, currentDoc_);  // typing from here on starts from this version
    return true;
}

bool TMSWordEditor::IsDocExtSameAsWorkingDoc() { return currentDoc_->GetExtLower() == project_->GetWorkingDocExt(); }

bool TMSWordEditor::SyncContentFileDate()
{
    if (currentDoc_ == nullptr || project_ == nullptr)
        return false;
    return KzHelper.SetFileDateTime(currentDoc_->GetContentFileName(), KzHelper.GetFileDateTime(WorkingFileName()));
}

bool TMSWordEditor::MarkSavedAndClearUndo()
{
    workingDoc_->setSaved(true);
    workingDoc_->undoClear();
    // The result reports whether Word kept the saved mark.
    return workingDoc_->saved();
}

bool TMSWordEditor::MarkSavedAndSyncDate()
{
    // Short-circuits: the date is synced only when the saved mark held.
    return MarkSavedAndClearUndo() && SyncContentFileDate() && workingDoc_->saved();
}

void TMSWordEditor::RefreshStatistics()
{
    TWordHelper::UpdateDocStatistics(*currentDoc_, *wordApp_, workingDoc_);
    // Marked saved afterwards so updating the statistics does not make the document look edited.
    MarkSavedAndClearUndo();
}

bool TMSWordEditor::RefreshInlineShapes()
{
    word::InlineShapes shapes = workingDoc_->inlineShapes();
    const int count = shapes.count();
    // Word's collections count from 1.
    for (int i = 1; i <= count; ++i) {
        word::InlineShape shape = shapes.item(i);
        shape.setHeight(shape.height());  // makes Word draw the picture again
    }
    return MarkSavedAndSyncDate();
}

// --- view state ----------------------------------------------------------------------------------------------------

void TMSWordEditor::StoreViewState()
{
    if (currentDoc_ == nullptr)
        return;
    word::Window* window = workingDoc_->activeWindow();
    const word::Selection selection = window->selection();
    // The scroll position is a percentage, truncated to an int.
    currentDoc_->DocLastTopLine = int(window->verticalPercentScrolled());
    currentDoc_->DocLastSelectionStart = selection.start();
    currentDoc_->DocLastSelectionEnd = selection.end();
    currentDoc_->DocLastZoom = window->zoomPercentage();
}

void TMSWordEditor::RestoreViewState()
{
    word::Window* window = workingDoc_->activeWindow();
    try {
        if (window->verticalPercentScrolled() != currentDoc_->DocLastTopLine)
            window->setVerticalPercentScrolled(currentDoc_->DocLastTopLine);
    } catch (const word::OleError&) {
        // Only the scroll position is lost; the selection is still restored.
    }
    word::Selection selection = window->selection();
    if (selection.start() != currentDoc_->DocLastSelectionStart || selection.end() != currentDoc_->DocLastSelectionEnd)
        selection.setRange(currentDoc_->DocLastSelectionStart, currentDoc_->DocLastSelectionEnd);
    // Scrolled into view even when the scroll position could not be restored.
    window->scrollIntoView(selection.range(), true);
}

void TMSWordEditor::RestoreSelection()
{
    // Only a selection outside the main text story with non-negative bounds is restored, as a
    // caret at its start.
    if (project_->SavedSelMode != word::MainTextStory && project_->SelStart >= 0 && project_->SelEnd >= 0)
        workingDoc_->range(project_->SelStart, project_->SelStart).select();
}

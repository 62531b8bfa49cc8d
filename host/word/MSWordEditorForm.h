#pragma once
// The Word editor: the tab window through which a project document is edited in Word itself.
//
// Every project document is edited in one Word document per project, the working document: the
// blank document of the Word window in which the project was opened. The editor takes it over,
// saves it under the project's working file name, loads into it the content of the current project
// document, and writes it back into that document's content file (with its text for the full-text
// index, its statistics and its Word settings) when the project asks for pending edits. Settings
// Word keeps per document travel in JSON: "Sections" and "TrackRevisions" in the document's
// metadata, "FootnoteOptions" and "EndnoteOptions" in its top-level folder's, "MSWordBibliography"
// in the project's.
//
// The editor has no visible window: it is an inner view of a document tab, which forwards the
// project's notices to it.
#include "host/TabWindowBaseForm.h"
#include "model/ZuProjectU.h"
#include "platform/word/FileNotices.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>

namespace word {
class Application;
class Document;
class Range;
}  // namespace word

class TMSWordEditor : public TfrmTabWindowBase, public IZuProjectObserver {
    Q_OBJECT
public:
    TMSWordEditor();
    ~TMSWordEditor() override;

    // --- tab window ---
    // Takes Word's active document as the working document and saves it under the project's working
    // file name; throws vcl::Exception "AdxModule.WordApp.ActiveDocument is not available!" without one.
    void Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t Mode) override;
    // Loads the current document; false (and no current document) when that fails.
    bool Activate() override;
    // Writes pending edits back, then stops following the project.
    void Deactivate() override;
    TZuTabType GetTabType() override { return ttWordEditor; }
    void GetCaption(QString& Caption) override;
    bool CoversWordEditor() override { return false; }
    // Documents and the compiled output stored as ".doc", ".docx", ".rtf" or ".txt".
    bool AcceptsDoc(TZuDoc* Doc) override;
    static bool IsEditableDoc(const TZuDoc* Doc);
    // The revision tracking Doc's metadata stores for it: off when it stores none.
    static bool StoredTrackRevisions(TZuDoc& Doc);
    bool IsOfType(TZuTabType Type) override { return Type == ttWordEditor; }
    // Gives the keyboard focus to the working document's window.
    void SetFocus();
    // Points an inactive editor at Doc, loaded when it is next activated. An inactive editor follows
    // no selection, so the document it had may be gone by then; the working document's text is no
    // longer Doc's to write back.
    void SetCurrentDoc(TZuDoc* Doc);

    // --- project notices, as the document tab forwards them ---
    void AfterProjectLoaded(TZuProject*) override {}
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    // Writes the current document back and loads Doc in its place.
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    // Doc's content was written outside the editor (a text put back, a compilation): the editor showing
    // it loads it again, so that what it holds is never written back over what was written.
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject*, bool) override {}
    void AfterProjectCreated(TZuProject*) override {}
    // Selects the hit in the working document, replacing it when Info.Replace is set.
    void ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info) override;
    void BeforeProjectClose(bool&) override {}
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    // Writes the working document back into the current document when it changed. Throws
    // vcl::Exception, after telling the user, when that fails: the edits then stay in Word.
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override { return active_; }
    void AfterSearchTextChanged(TZuProject*, const QString&) override {}
    QString GetObserverName() override { return ClassName(); }
    void AfterAttached(TZuProject*) override {}
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool Value) override { active_ = Value; }

    // --- state ---
    TZuProject* Project() const { return project_; }
    TZuDoc* CurrentDoc() const { return currentDoc_; }
    // The document current before the last switch, looked up by its id: nullptr once it is gone.
    TZuDoc* PreviousDoc() const;
    const std::shared_ptr<word::Document>& WorkingDoc() const { return workingDoc_; }
    // The current document is wholly in the working document, so that it may be written back.
    bool Loaded() const { return loaded_; }

    // --- loading ---
    bool LoadDoc();
    bool ClearWorkingDoc();
    bool LoadDocContent();
    // Extracts the current document's content from the project file when not done yet; true when
    // the content file exists or the document has no content (NoContent).
    bool EnsureContentFile(bool& NoContent);
    // A free temporary copy name for the current document: a listed one not in use, else a new one.
    QString GetTempCopyName();
    QString GetTempCopyName(const TZuDoc* Doc);
    // Inserts FileName after a section break at the end; OldSections the sections before it.
    bool InsertDocFile(const QString& FileName, int& OldSections);
    bool DeleteOldSections(int OldSections);
    void ShowFolderHint();

    // --- writing back ---
    bool IsWordDocDirty();
    bool IsContentFileOutdated();
    // False, with the document left as it was, when the working document could not be saved or
    // copied; WithNoteOptions false leaves the folder's footnote and endnote options alone.
    bool SaveDoc(bool WithNoteOptions = true);
    bool SaveAsWorkingDoc();
    // Replaces the content file with a checked copy of the working file; the content file and the
    // extension change only when the copy is complete.
    bool CopyWorkingToContent();
    bool IsDocExtSameAsWorkingDoc();
    bool SyncContentFileDate();
    bool MarkSavedAndClearUndo();
    bool MarkSavedAndSyncDate();
    void RefreshStatistics();
    bool RefreshInlineShapes();

    // --- view state ---
    void StoreViewState();
    void RestoreViewState();
    void RestoreSelection();

    // --- Word settings that travel with a document ---
    bool LoadWordDocProperties();
    void ApplyTrackRevisions();
    bool CopyStylesIfBranchChanged();
    bool IsSameBranch();
    bool LoadBibliography();
    void ApplyBibliography(const nlohmann::ordered_json& Sources);
    // Gives the working document the footnote and endnote options of the current document's top-level
    // folder, a blank document's where the folder stores none.
    bool LoadNoteOptions();
    void ApplyFootnoteOptions(word::Range& Range, const nlohmann::ordered_json& MetaData);
    void ApplyEndnoteOptions(word::Range& Range, const nlohmann::ordered_json& MetaData);
    // Stores the working document's options into the current document's top-level folder, only when
    // they were taken from that folder.
    bool SaveNoteOptions();
    void SaveTrackRevisions();
    bool SaveBibliography();
    bool HasEditableDoc();

    // --- search hits ---
    // Selects the N-th whole-word, case-sensitive occurrence of Text from the document's start.
    void SelectNthOccurrence(const QString& Text, int N);

private:
    word::Application& WordApp() const;
    // LoadDoc; without a current document afterwards when it fails or raises.
    bool LoadCurrentDoc();
    QString WorkingFileName() const;
    // Refuses to go on when the current document could not be written back (its edits stay in Word).
    void ReportNotSavedBack();
    // The document a switch is making current is read on another thread while this one is written
    // back, when its content file is extracted already (extracting may ask the user).
    void ReadSelectingDocAhead();
    // The copy read ahead for the current document in this switch, its content file unchanged since;
    // empty otherwise.
    QString TakeReadAhead();
    void DropReadAhead();
    // The number of Info's occurrence among Doc's hits with the same matched text, from 1.
    static int OccurrenceNumber(const TZuDoc* Doc, const TZuSearchReplaceInfo& Info);

    TZuProject* project_ = nullptr;
    TZuDoc* currentDoc_ = nullptr;
    int32_t previousDocId_ = -1;  // an id: the document may be freed (Trash emptied) meanwhile
    // The top-level folder whose footnote and endnote options the working document holds; -1 for none.
    int32_t noteOptionsBranchId_ = -1;
    bool loaded_ = false;
    bool active_ = false;
    // What the shown document's file held that cannot be kept, as told (or held) when it was loaded.
    word::FileNotice unkept_;
    // What ReadSelectingDocAhead started: for which document and switch, from which copy, and the
    // content file's size and time when it was copied.
    struct TReadAhead {
        TZuDoc* Doc = nullptr;
        unsigned Serial = 0;
        QString Copy;
        qint64 ContentSize = -1;
        QDateTime ContentModified;
    } readAhead_;
    word::Application* wordApp_ = nullptr;
    std::shared_ptr<word::Document> workingDoc_;
    // Bibliography sources Word refused at the last load, kept so that the next save does not drop them.
    nlohmann::ordered_json unloadedSources_ = nlohmann::ordered_json::array();
};

// The temporary copies of loaded documents, one process-wide list: reused for later loads, and
// deleted (those not in use) when the library unloads.
QStringList& TempCopies();
void DeleteTempCopies();

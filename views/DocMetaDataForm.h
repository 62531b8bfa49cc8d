#pragma once
// The document properties pane of a Word window: shows and edits the properties of the project's
// current document (counts and targets, dates, synopsis, notes, tags, compile settings). It follows
// the window's project as an observer; edits go through the project operator, except the two compile
// settings, which are changed on the document and stored with the project.
#include "host/DocMetaDataFormIntf.h"
#include "model/ZuProjectU.h"
#include "platform/vcl/Messages.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TfraTagPanel;
class TZuFlipPanel;
class TZuProjectOperator;
class TZuStickyMenu;
class TZuTagControl;
class TZuTagsMenu;

class TfrmDocMetaData : public QWidget, public IZuProjectObserver, public IDocMetaDataForm {
public:
    // Owner is also the parent (the pane); Operator is the window's project operator.
    TfrmDocMetaData(QWidget* Owner, TZuProjectOperator* Operator);
    // Saves the sections' expanded states when the window-state file exists.
    ~TfrmDocMetaData() override;

    TZuProject* Project = nullptr;
    TZuDoc* CurrentDoc = nullptr;

    // --- controls, by their form names ---
    QFrame* pnlNilDocHint;
    TZuFlipPanel* pnlGeneral;
    TZuFlipPanel* pnlSynopsis;
    TZuFlipPanel* pnlTags;
    TZuFlipPanel* pnlRefs;
    TZuFlipPanel* pnlNotes;
    TZuFlipPanel* pnlCompile;
    QSplitter* splSections;  // Synopsis, Tags, References and Notes, resized by the user
    QLineEdit* edtWords;
    QLineEdit* edtTargetWords;
    QLineEdit* edtChars;
    QLineEdit* edtTargetChars;
    QLabel* lblModified;
    QLabel* lblCreated;
    QPlainTextEdit* edtSynopsis;
    QLabel* lblSynopsisCount;
    TfraTagPanel* fraTagPanel;
    QLabel* lblTagCount;
    QToolButton* btnAddTag;
    QPlainTextEdit* edtNotes;
    QCheckBox* chkIncludedInOutput;
    QComboBox* cmbBreakBefore;
    TZuStickyMenu* TagsMenu;
    QLineEdit* edtSearchTag;
    QToolButton* btnCreateTag;  // the search field's "Create New" button
    QMenu* pmTags;
    QAction* actFilterByThisTag;
    QAction* actManageTags;

    // Writes pending edits of the current document (the pane calls it when the focus leaves it).
    void CommitEdits();
    void ShowCompileOptionsHint() override;
    void LoadSectionStates();
    void UpdateSectionCounts();
    virtual void UpdateSearchTagButton();

    // --- tag editing ---
    void btnAddTagClick();
    void CreateTagFromSearchText();
    void actManageTagsExecute();
    void actFilterByThisTagExecute();

    // --- IZuProjectObserver ---
    void AfterProjectLoaded(TZuProject*) override {}
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject* AProject, bool Reopening) override;
    void AfterProjectCreated(TZuProject*) override {}
    void ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) override {}
    void BeforeProjectClose(bool&) override {}
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override { return true; }
    void AfterSearchTextChanged(TZuProject*, const QString&) override {}
    QString GetObserverName() override { return QStringLiteral("TfrmDocMetaData"); }
    void AfterAttached(TZuProject* AProject) override { Project = AProject; }
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool) override {}

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- building (DocMetaDataFormBuild.cpp) ---
    void BuildControls();
    QWidget* BuildGeneralSection();
    void BuildTextSection(TZuFlipPanel* Panel, QPlainTextEdit*& Edit, const QString& Name, const QString& Hint);
    void BuildTagsSection();
    void BuildCompileSection();
    void BuildTagsMenu();
    void BuildChipMenu();
    TZuFlipPanel* NewSection(const QString& Name, const QString& Caption);
    QLabel* NewCountLabel(const QString& Name, TZuFlipPanel* Panel);

    // --- showing ---
    void WndProc(vcl::TMessage& Message);
    void LoadDoc();
    void LoadGeneral();
    void LoadSynopsis();
    void LoadTags(bool ReadFromDb);
    void LoadNotes();
    void LoadCompile();
    void ShowCount(QLineEdit* Count, QLineEdit* Target, int CountValue, int TargetValue, bool Reached);
    void ShowCharCount(QLabel* Label, const QString& Text);
    void ClearView();

    // --- committing ---
    bool CanEditTexts() const;
    bool TextChanged(const QPlainTextEdit* Edit, const QString& Shown, const QString& Stored) const;
    void CommitSynopsis();
    void CommitNotes();
    void CommitTarget(QLineEdit* Edit, int (TZuDoc::*Current)() const,
                      void (TZuProjectOperator::*Write)(TZuProject*, TZuDoc*, int));
    void chkIncludedInOutputClick();
    void cmbBreakBeforeChange();

    // --- tags (DocMetaDataFormTags.cpp) ---
    bool HasDoc() const { return Project && CurrentDoc; }
    void RedrawChips();
    void ChangeTag(int TagId, bool Add);
    void ChipClick(TZuTagControl* Chip, int TagId, const QString& TagName);
    void ChipCloseClick(int TagId);

    // --- section states ---
    QList<TZuFlipPanel*> FlipPanels() const;
    void SaveSectionStates();
    void SectionToggled(TZuFlipPanel* Panel);
    void FitSectionInSplitter(TZuFlipPanel* Panel);

    TZuProjectOperator* operator_;
    TZuTagsMenu* tagsMenu_;  // TagsMenu, edtSearchTag and btnCreateTag are its own
    QString shownSynopsis_;  // the edits' texts as last shown or written
    QString shownNotes_;
    QList<int> openHeights_;  // the heights of the resizable sections when last open
};

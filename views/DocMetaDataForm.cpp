/*
 * Shows the current document's properties in the pane and writes the writer's edits back. The
 * observer callbacks set CurrentDoc and call the Load functions, which fill the controls from the
 * document. Edits go the other way in the Commit functions, which run when the focus leaves an
 * edit, from CommitEdits, or before the project is saved; a text is written through the project
 * operator only when it differs from both the text last shown and the stored text. The two compile
 * controls write to the document directly and mark the project modified, so LoadCompile blocks
 * their signals while it fills them. Folding a section resizes the splitter and posts a message
 * that updates the header counts; expanded states are read from and written to the window-state
 * ini file.
 */
#include "views/DocMetaDataForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/IniFile.h"
#include "host/KeyboardLinkU.h"
#include "views/NotesLinksU.h"
#include "views/TagPanelFrame.h"
#include "host/ZuFlipPanel.h"
#include "views/ZuStickyMenu.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <algorithm>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>

namespace {

// Private message numbers above WM_USER, delivered through event() to WndProc; SectionToggled
// posts kUpdateSectionCounts so the counts are updated later from the event loop.
constexpr unsigned kUpdateSectionCounts = vcl::WM_USER + 1;
constexpr unsigned kLoadSectionStates = vcl::WM_USER + 2;
// Ini section that holds one "<objectName>.Expanded" key per foldable panel.
const QString kStateSection = QStringLiteral("frmDocMetaData");
// Text colour of a count whose non-zero target is not reached.
const QColor kTargetMissed(255, 0, 0);

}  // namespace

// BuildControls must come first: every later call uses the control pointers it sets. With no
// document yet, the hint shows and LoadCompile leaves the compile section visible.
TfrmDocMetaData::TfrmDocMetaData(QWidget* Owner, TZuProjectOperator* Operator) : QWidget(Owner), operator_(Operator)
{
    BuildControls();
    new TZuNotesLinks(edtNotes);  // owned by the edit's document
    ClearView();
    pnlNilDocHint->show();
    LoadCompile();
    UpdateSectionCounts();
}

TfrmDocMetaData::~TfrmDocMetaData()
{
    try {
        SaveSectionStates();
    } catch (const std::exception&) {
        // The states are a convenience; a window-state file that cannot be written loses only them.
    }
}

// --- messages and events --------------------------------------------------------------------------

bool TfrmDocMetaData::event(QEvent* e)
{
    // Every event recognised as a vcl message is reported handled, even one WndProc ignores; it
    // runs guarded under the observer's name.
    if (vcl::TMessage* message = vcl::AsMessage(e)) {
        ZuRunGuarded(this, GetObserverName(), [&] { WndProc(*message); });
        return true;
    }
    return QWidget::event(e);
}

void TfrmDocMetaData::WndProc(vcl::TMessage& Message)
{
    if (Message.Msg == kLoadSectionStates)
        LoadSectionStates();
    else if (Message.Msg == kUpdateSectionCounts)
        UpdateSectionCounts();
}

namespace {

// A context menu or another window taking the focus for a while is no leaving of the edit: committing
// then would reload the notes under the writer's cursor (a paste from the context menu would land at
// the start). The edit is committed when the writer really leaves it, or by the pane.
bool IsLeavingEdit(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

bool TfrmDocMetaData::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-out handling commits the synopsis, notes and both target edits, which are the widgets
    // the build code filters for this. The event then falls through to QWidget::eventFilter, so
    // the edit still gets its own focus-out.
    if (event->type() == QEvent::FocusOut && IsLeavingEdit(static_cast<QFocusEvent*>(event))) {
        if (watched == edtSynopsis)
            ZuRunGuarded(this, QStringLiteral("edtSynopsis"), [this] { CommitSynopsis(); });
        else if (watched == edtNotes)
            ZuRunGuarded(this, QStringLiteral("edtNotes"), [this] { CommitNotes(); });
        else if (watched == edtTargetWords)
            ZuRunGuarded(this, QStringLiteral("edtTargetWords"), [this] {
                CommitTarget(edtTargetWords, &TZuDoc::GetTargetWordCount, &TZuProjectOperator::SetTargetWordCount);
            });
        else if (watched == edtTargetChars)
            ZuRunGuarded(this, QStringLiteral("edtTargetChars"), [this] {
                CommitTarget(edtTargetChars, &TZuDoc::GetTargetCharCount, &TZuProjectOperator::SetTargetCharCount);
            });
    } else if (watched == btnAddTag && IsMenuKey(event)) {
        ZuRunGuarded(btnAddTag, btnAddTag->text(), [this] { btnAddTagClick(); });
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease && (watched == lblSynopsisCount || watched == lblTagCount)) {
        TZuFlipPanel* panel = watched == lblSynopsisCount ? pnlSynopsis : pnlTags;
        panel->SetExpanded(!panel->Expanded());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- observer -------------------------------------------------------------------------------------

void TfrmDocMetaData::AfterDocSelected(TZuDoc* Doc, TZuSelectSource)
{
    // Doc may be null; LoadDoc then shows the hint.
    CurrentDoc = Doc;
    LoadDoc();
}

void TfrmDocMetaData::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    // Only changes to the shown document matter. A content change reloads everything; any other
    // change reloads only the flagged parts, plus the General section every time.
    if (!Doc || Doc != CurrentDoc)
        return;
    if (Mask & chContent) {
        LoadDoc();
        return;
    }
    if (Mask & chSynopsis)
        LoadSynopsis();
    if (Mask & chTags)
        LoadTags(true);
    if (Mask & chNotes)
        LoadNotes();
    // Compile settings changed elsewhere (the outline, the tree) show here too.
    if (Mask & (chIncludedInOutput | chBreakBefore | chDocType))
        LoadCompile();
    LoadGeneral();
}

void TfrmDocMetaData::AfterProjectClosed(TZuProject* AProject, bool)
{
    // Only the closing of this form's own project forgets the project and document, yet the view
    // is cleared for any closed project. The hint shows again only when no document remains.
    if (AProject == Project) {
        Project = nullptr;
        CurrentDoc = nullptr;
    }
    ClearView();
    pnlNilDocHint->setVisible(!CurrentDoc);
    LoadCompile();
}

void TfrmDocMetaData::BeforeSavingToDb(bool)
{
    // Synopsis and notes edits still pending are committed so that the save includes them; target
    // edits are not committed here.
    if (!HasDoc())
        return;
    CommitSynopsis();
    CommitNotes();
}

// --- showing --------------------------------------------------------------------------------------

void TfrmDocMetaData::ClearView()
{
    // With the edits' signals blocked, emptying them reaches no connected slot. Clearing the shown
    // texts makes the next TextChanged compare against empty; the counts, targets and dates keep
    // their text.
    fraTagPanel->Clear();
    {
        const QSignalBlocker synopsis(edtSynopsis);
        const QSignalBlocker notes(edtNotes);
        edtSynopsis->clear();
        edtNotes->clear();
    }
    shownSynopsis_.clear();
    shownNotes_.clear();
    pnlGeneral->SetCaption(QString());
}

void TfrmDocMetaData::LoadDoc()
{
    // Without a document only the hint and the compile section change; the other controls keep
    // what they last showed.
    pnlNilDocHint->setVisible(!CurrentDoc);
    if (!CurrentDoc) {
        LoadCompile();
        return;
    }
    LoadGeneral();
    LoadSynopsis();
    LoadTags(true);
    LoadNotes();
    LoadCompile();
}

void TfrmDocMetaData::LoadGeneral()
{
    if (!CurrentDoc)
        return;
    pnlGeneral->SetCaption(CurrentDoc->Title);
    lblModified->setText(KzHelper.FriendlyDateTime(CurrentDoc->ModifiedTime));
    lblCreated->setText(KzHelper.FriendlyDateTime(CurrentDoc->CreatedTime));
    ShowCount(edtWords, edtTargetWords, CurrentDoc->GetWordCount(), CurrentDoc->GetTargetWordCount(),
              CurrentDoc->IsWordTargetReached());
    ShowCount(edtChars, edtTargetChars, CurrentDoc->GetCharCount(), CurrentDoc->GetTargetCharCount(),
              CurrentDoc->IsCharTargetReached());
}

void TfrmDocMetaData::ShowCount(QLineEdit* Count, QLineEdit* Target, int CountValue, int TargetValue, bool Reached)
{
    // The count turns red only when a target is set and not reached. For example, count 300 with
    // target 500 not reached is red; target 0 is never red, whatever the count.
    Target->setText(QString::number(TargetValue));
    Count->setText(QString::number(CountValue));
    QPalette palette = Count->palette();
    palette.setColor(QPalette::Text,
                     TargetValue != 0 && !Reached ? kTargetMissed : this->palette().color(QPalette::WindowText));
    Count->setPalette(palette);
}

void TfrmDocMetaData::ShowCharCount(QLabel* Label, const QString& Text)
{
    // The label shows the text's length in UTF-16 units in brackets: "Hello" gives "(5)".
    Label->setText(QStringLiteral("(%1)").arg(Text.size()));
}

void TfrmDocMetaData::LoadSynopsis()
{
    // Requires a current document, as do LoadNotes and LoadTags; callers check that first.
    edtSynopsis->setPlainText(CurrentDoc->Synopsis);
    // The shown text is read back from the edit rather than copied from the document, because the
    // edit may change line breaks and spaces.
    shownSynopsis_ = edtSynopsis->toPlainText();
    ShowCharCount(lblSynopsisCount, CurrentDoc->Synopsis);
}

void TfrmDocMetaData::LoadNotes()
{
    edtNotes->setPlainText(CurrentDoc->Notes);
    shownNotes_ = edtNotes->toPlainText();
}

void TfrmDocMetaData::LoadTags(bool ReadFromDb)
{
    // Tags are re-read from the database only when asked to and when the project has one. Painting
    // is paused while the chips are replaced, so the panel repaints once.
    if (ReadFromDb && Project && Project->Db)
        Project->Db->LoadDocTags(CurrentDoc);
    fraTagPanel->setUpdatesEnabled(false);
    fraTagPanel->SetTags(CurrentDoc->Tags, true);
    fraTagPanel->setUpdatesEnabled(true);
    lblTagCount->setText(QStringLiteral("(%1)").arg(CurrentDoc->Tags.size()));
}

void TfrmDocMetaData::LoadCompile()
{
    {
        // The blockers keep loading from calling chkIncludedInOutputClick and
        // cmbBreakBeforeChange, which would write the same values back and mark the project
        // modified.
        const QSignalBlocker check(chkIncludedInOutput);
        const QSignalBlocker combo(cmbBreakBefore);
        if (CurrentDoc) {
            chkIncludedInOutput->setChecked(CurrentDoc->IncludedInOutput);
            // An out-of-range BreakBefore leaves the combo on its previous item.
            if (CurrentDoc->BreakBefore < cmbBreakBefore->count())
                cmbBreakBefore->setCurrentIndex(CurrentDoc->BreakBefore);
        }
    }
    // Compile options show with no document, or for documents and user folders; every other
    // document type hides them.
    pnlCompile->setVisible(!CurrentDoc || CurrentDoc->DocType == dtDocument || CurrentDoc->DocType == dtUserFolder);
}

// --- committing -----------------------------------------------------------------------------------

bool TfrmDocMetaData::CanEditTexts() const { return HasDoc() && !CurrentDoc->IsSystemKind(); }

// The edit gives back its own form of a stored text (its line breaks, plain spaces for non-breaking
// ones), so only a text the writer changed since it was shown is a new text.
bool TfrmDocMetaData::TextChanged(const QPlainTextEdit* Edit, const QString& Shown, const QString& Stored) const
{
    const QString text = Edit->toPlainText();
    // For example, a stored "a\r\nb" is shown as "a\nb". Untouched, the edit's text equals the
    // shown one and nothing is written; text typed back to the stored value is not written either.
    return CanEditTexts() && text != Shown && text != Stored;
}

void TfrmDocMetaData::CommitSynopsis()
{
    // With no document, CanEditTexts fails inside TextChanged, so CurrentDoc is never dereferenced
    // below.
    if (!TextChanged(edtSynopsis, shownSynopsis_, CurrentDoc ? CurrentDoc->Synopsis : QString()))
        return;
    // The shown text is updated before the write, so a second commit of the same text writes
    // nothing. The count is then taken from the document as the operator left it.
    shownSynopsis_ = edtSynopsis->toPlainText();
    operator_->SetDocSynopsis(this, Project, CurrentDoc, shownSynopsis_);
    ShowCharCount(lblSynopsisCount, CurrentDoc->Synopsis);
}

void TfrmDocMetaData::CommitNotes()
{
    if (!TextChanged(edtNotes, shownNotes_, CurrentDoc ? CurrentDoc->Notes : QString()))
        return;
    shownNotes_ = edtNotes->toPlainText();
    operator_->SetDocNotes(Project, CurrentDoc, shownNotes_);
}

void TfrmDocMetaData::CommitTarget(QLineEdit* Edit, int (TZuDoc::*Current)() const,
                                   void (TZuProjectOperator::*Write)(TZuProject*, TZuDoc*, int))
{
    // For example, "abc", an empty field or "-1" puts the current target back into the field; "
    // 750 " is trimmed to 750 and written only when it differs from the current target.
    if (!HasDoc())
        return;
    bool isNumber = false;
    const int value = Edit->text().trimmed().toInt(&isNumber);
    const int current = (CurrentDoc->*Current)();
    if (!isNumber || value == -1) {
        Edit->setText(QString::number(current));
        return;
    }
    if (value != current)
        (operator_->*Write)(Project, CurrentDoc, value);
}

void TfrmDocMetaData::CommitEdits()
{
    // Without a project nothing is committed; with a project but no document, only the tag panel's
    // hover is cleared.
    if (!Project)
        return;
    if (CurrentDoc) {
        CommitSynopsis();
        CommitNotes();
        CommitTarget(edtTargetWords, &TZuDoc::GetTargetWordCount, &TZuProjectOperator::SetTargetWordCount);
        CommitTarget(edtTargetChars, &TZuDoc::GetTargetCharCount, &TZuProjectOperator::SetTargetCharCount);
    }
    fraTagPanel->ClearHover();
}

void TfrmDocMetaData::chkIncludedInOutputClick()
{
    // Ignored while the pane is hidden. The value goes straight onto the document, not through the
    // operator, so the project is only marked modified here.
    if (!HasDoc() || !isVisible())
        return;
    CurrentDoc->IncludedInOutput = chkIncludedInOutput->isChecked();
    Project->SetModified(true);
}

void TfrmDocMetaData::cmbBreakBeforeChange()
{
    const int index = cmbBreakBefore->currentIndex();
    // The index is -1 when the combo has no current item; an unchanged value writes nothing.
    if (!HasDoc() || !isVisible() || index < 0 || index == CurrentDoc->BreakBefore)
        return;
    CurrentDoc->BreakBefore = TZuBreakBefore(index);
    Project->SetModified(true);
}

void TfrmDocMetaData::ShowCompileOptionsHint()
{
    // Shown and unfolded even for a document type that LoadCompile would hide it for.
    pnlCompile->show();
    pnlCompile->SetExpanded(true);
    ZuApp()->ShowBalloon(GetLangStr(QStringLiteral("hintDocCompileOptions")), pnlCompile, QString());
}

// --- sections -------------------------------------------------------------------------------------

QList<TZuFlipPanel*> TfrmDocMetaData::FlipPanels() const
{
    // All six panels; only the first use below takes all of them.
    return {pnlGeneral, pnlSynopsis, pnlTags, pnlRefs, pnlNotes, pnlCompile};
}

void TfrmDocMetaData::SectionToggled(TZuFlipPanel* Panel)
{
    FitSectionInSplitter(Panel);
    // Posted rather than called, so the counts update from the event loop after the toggle
    // returns.
    vcl::PostMessage(this, kUpdateSectionCounts);
}

// A folded section gives its room to the notes below and takes it back when unfolded; the splitter
// would otherwise keep an empty gap where the section's content was.
void TfrmDocMetaData::FitSectionInSplitter(TZuFlipPanel* Panel)
{
    // General and Compile are outside the splitter (index -1), and Notes never folds, so only
    // Synopsis, Tags and References are resized. openHeights_ is indexed like the splitter.
    const int index = splSections->indexOf(Panel);
    const int notes = splSections->indexOf(pnlNotes);
    if (index < 0 || index == notes)
        return;
    QList<int> sizes = splSections->sizes();
    const int header = Panel->HeaderHeight();
    if (Panel->Expanded()) {
        // Unfolding grows the section back toward its remembered height, taking at most what Notes
        // has above its minimum. For example, remembered 110, now 24, Notes 300 with minimum 60:
        // spare 240, grow 86, giving 110 and 214.
        const int spare = std::max(0, sizes[notes] - pnlNotes->minimumSizeHint().height());
        const int grow = std::clamp(openHeights_[index] - sizes[index], 0, spare);
        sizes[index] += grow;
        sizes[notes] -= grow;
    } else {
        if (sizes[index] > header)  // not yet laid out: the section keeps its first height
            openHeights_[index] = sizes[index];
        // For example, folding a 110-pixel section with a 24-pixel header gives Notes 86 more
        // pixels.
        sizes[notes] += std::max(0, sizes[index] - header);
        sizes[index] = header;
    }
    splSections->setSizes(sizes);
}

void TfrmDocMetaData::UpdateSectionCounts()
{
    // Counts show only in folded headers; the Add button shows only while Tags is open.
    lblSynopsisCount->setVisible(!pnlSynopsis->Expanded());
    lblTagCount->setVisible(!pnlTags->Expanded());
    btnAddTag->setVisible(pnlTags->Expanded());
    // The handle below a section resizes only while that section is open.
    const TZuFlipPanel* above[] = {pnlSynopsis, pnlTags, pnlRefs};
    // Handle 0 sits before the first section and is never shown, so handles 1 to 3 lie below
    // Synopsis, Tags and References.
    for (int i = 0; i < 3; ++i)
        splSections->handle(i + 1)->setEnabled(above[i]->Expanded());
}

void TfrmDocMetaData::LoadSectionStates()
{
    // Glyphs go on all six panels, but states are read for five: Notes cannot fold. A missing key
    // keeps the panel's current state.
    for (TZuFlipPanel* panel : FlipPanels())
        panel->SetGlyphs(dmImages()->GetExpandGlyph(), dmImages()->GetCollapseGlyph());
    const vcl::IniFile states(ZuApp()->WinStateIniFile());
    for (TZuFlipPanel* panel : {pnlSynopsis, pnlTags, pnlRefs, pnlGeneral, pnlCompile})
        panel->SetExpanded(
            states.readBool(kStateSection, panel->objectName() + QStringLiteral(".Expanded"), panel->Expanded()));
    UpdateSectionCounts();
}

void TfrmDocMetaData::SaveSectionStates()
{
    const QString file = ZuApp()->WinStateIniFile();
    // A missing file is not created here. The section is erased first so that no key of an earlier
    // run is left, then each of the five states is written.
    if (!QFileInfo::exists(file))
        return;
    vcl::IniFile states(file);
    states.eraseSection(kStateSection);
    for (const TZuFlipPanel* panel : {pnlSynopsis, pnlTags, pnlRefs, pnlGeneral, pnlCompile})
        states.writeString(kStateSection, panel->objectName() + QStringLiteral(".Expanded"),
                           panel->Expanded() ? QStringLiteral("True") : QStringLiteral("False"));
}

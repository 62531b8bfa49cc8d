/*
 * Builds the welcome page as a column of a fixed-height link panel, the recent-projects frame and
 * the contact strip, and keeps the import link in step with Word. The page observes Word events
 * for its whole life. Opening a document shows the import link. Activating the window of Word's
 * active document reloads the list and shows the link only for a document on disk. The panel's
 * height grows and shrinks by the link's height, so the link's visibility and the panel's height
 * must change together through ShowImportLink.
 */
#include "host/WelcomeForm.h"

#include "host/BaseForm.h"
#include "host/GlobalModule.h"
#include "host/Kestrova_IMPL.h"
#include "host/HoverLinkU.h"
#include "host/OpenPrjFrame.h"
#include "host/ZuAppU.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "host/ContactFrame.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QColor kLinkHover(21, 66, 139);
// kGeneralHeight is the panel's height with the import link shown; kImportLinkHeight is what
// showing or hiding the link adds or takes away.
constexpr int kGeneralHeight = 140;
constexpr int kImportLinkHeight = 40;

}  // namespace

TfrmWelcome::TfrmWelcome(QWidget* Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("frmWelcome"));
    ApplyEmbededFormLook(*this);
    setWindowTitle(QStringLiteral("Tamblor Addin"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pnlGeneral = new QWidget(this);
    pnlGeneral->setObjectName(QStringLiteral("pnlGeneral"));
    pnlGeneral->setFixedHeight(kGeneralHeight);
    auto* links = new QVBoxLayout(pnlGeneral);
    links->setContentsMargins(8, 8, 8, 4);
    links->setSpacing(0);
    lblNew = new TZuHoverLink(QStringLiteral("Create A Project"), 0, kLinkHover, pnlGeneral);
    // Runs the global module's new-project action; nothing when that module is not there.
    lblNew->OnClick = [] {
        if (dmGlobal)
            dmGlobal->actNewProject->trigger();
    };
    links->addWidget(lblNew);
    lblCreatePrjHint = AddHint(QStringLiteral("You can then import existing files"));
    lblSample = new TZuHoverLink(QStringLiteral("See A Sample Project"), 5, kLinkHover, pnlGeneral);
    lblSample->OnClick = [this] { lblSampleClick(); };
    links->addWidget(lblSample);
    lblOpenSampleHint = AddHint(QStringLiteral("It's also the user manual"));
    lnkImpCurrDoc = new TZuHoverLink(QStringLiteral("Import Current Document"), 7, kLinkHover, pnlGeneral);
    lnkImpCurrDoc->OnClick = [this] { lnkImpCurrDocClick(); };
    links->addWidget(lnkImpCurrDoc);
    hintImpCurrDoc = AddHint(QStringLiteral("To a Tamblor Project"));
    links->addStretch(1);
    column->addWidget(pnlGeneral);

    fraOpenPrj = new TfraOpenPrj(this);
    column->addWidget(fraOpenPrj, 1);
    fraContact = new TfraContact(this);
    column->addWidget(fraContact);

    fraOpenPrj->Init(nullptr);
    // The import link starts hidden: the panel starts at its designed height less the link's.
    lnkImpCurrDoc->hide();
    hintImpCurrDoc->hide();
    pnlGeneral->setFixedHeight(kGeneralHeight - kImportLinkHeight);
    // Paired with the removal in the destructor, so the module stops telling this page of Word
    // events once it is freed.
    if (AddInModule)
        AddInModule->AddWordEventObserver(this);
    // The window's document keeps the focus; the filter box takes it when the writer moves here.
}

TfrmWelcome::~TfrmWelcome()
{
    if (AddInModule)
        AddInModule->RemoveWordEventObserver(this);
}

QLabel* TfrmWelcome::AddHint(const QString& Text)
{
    auto* hint = new QLabel(Text, pnlGeneral);
    hint->setIndent(30);
    hint->setForegroundRole(QPalette::PlaceholderText);
    pnlGeneral->layout()->addWidget(hint);
    return hint;
}

void TfrmWelcome::RefreshStartPage()
{
    // Signals are blocked while the filter is cleared, so the filter box's listeners are not told
    // of the change; the list is then reloaded once.
    fraOpenPrj->edtFilter->blockSignals(true);
    fraOpenPrj->edtFilter->clear();
    fraOpenPrj->edtFilter->blockSignals(false);
    fraOpenPrj->ReloadList();
    ShowImportLink(false);
}

bool TfrmWelcome::FocusFilter()
{
    fraOpenPrj->edtFilter->setFocus(Qt::ShortcutFocusReason);
    // hasFocus is false when the box could not take the focus, for example while the page is
    // hidden.
    return fraOpenPrj->edtFilter->hasFocus();
}

bool TfrmWelcome::ImportLinkShown() const { return !lnkImpCurrDoc->isHidden(); }

void TfrmWelcome::ShowImportLink(bool Show)
{
    // Returning on an unchanged state keeps the height from changing twice: without it, two calls
    // with true would grow the panel by 80.
    if (Show == ImportLinkShown())
        return;
    // Works from the panel's current height: 100 with the link hidden becomes 140 when it is
    // shown.
    pnlGeneral->setFixedHeight(pnlGeneral->height() + (Show ? kImportLinkHeight : -kImportLinkHeight));
    lnkImpCurrDoc->setVisible(Show);
    hintImpCurrDoc->setVisible(Show);
}

void TfrmWelcome::lblSampleClick() { ZuApp()->OpenUserManual(); }

void TfrmWelcome::lnkImpCurrDocClick() { ZuApp()->ImportCurrentDocument(); }

void TfrmWelcome::DocumentOpen(word::Document*)
{
    // Shown only while the module has a project manager pane.
    if (AddInModule && AddInModule->GetPrjMgrPane())
        ShowImportLink(true);
}

void TfrmWelcome::WindowActivate(word::Document* Doc, word::Window*)
{
    // Ignored while the page is hidden or Word has no accessible active document.
    if (!isVisible() || !AddInModule || !AddInModule->HasActiveDocument())
        return;
    // Only the activation of Word's active document counts, and only while a project manager pane
    // exists.
    if (AddInModule->wordApp()->activeDocument().get() != Doc || !AddInModule->GetPrjMgrPane())
        return;
    // A project closed in another window belongs in the list the writer comes back to.
    fraOpenPrj->ReloadList();
    // A document not yet saved has a full name that is no existing file, so it gets no import
    // link.
    ShowImportLink(QFileInfo(Doc->fullName()).isFile());
}

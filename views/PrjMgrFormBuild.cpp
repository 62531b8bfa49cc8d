// The project manager form: its controls, their first state and the panel states kept in the
// window-state file.
#include "views/PrjMgrForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/IniFile.h"
#include "host/ContactFrame.h"
#include "host/MenuOwnerDrawModule.h"
#include "host/ZuFlipPanel.h"
#include "host/ZuGuardU.h"
#include "views/ZuPopupMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kStateSection = QStringLiteral("frmPrjMgr");
const QString kNotesExpanded = QStringLiteral("pnlPrjNotes.Expanded");
constexpr int kNotesHeight = 84;

}  // namespace

// Requires the constructor to have installed a QVBoxLayout on the form, since the cast is
// unchecked. The order is load-bearing: edtSearch and pnlPrjNotes must exist before they are added
// to their layouts, and the actions must exist before the menus that list them. The event filters
// are installed only after every watched control exists.
void TfrmPrjMgr::CreateComponents()
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(0);

    pnlFilter = new QWidget(this);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    // The fixed height of 33 less the row's top and bottom margins (4 and 5) leaves exactly 24
    // pixels, the fixed height of both btnMenu and edtSearch.
    pnlFilter->setFixedHeight(33);
    pnlFilter->setAttribute(Qt::WA_StyledBackground);
    pnlFilter->setStyleSheet(QStringLiteral(
        "#pnlFilter { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE3EC); }"));
    auto* filterRow = new QHBoxLayout(pnlFilter);
    filterRow->setContentsMargins(5, 4, 3, 5);
    filterRow->setSpacing(3);
    btnMenu = new QToolButton(pnlFilter);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(GetLangStr(QStringLiteral("btnMenu")));
    btnMenu->setToolTip(GetLangStr(QStringLiteral("btnMenuHint")));
    btnMenu->setFixedSize(52, 24);
    filterRow->addWidget(btnMenu);
    // Creates edtSearch with pnlFilter as its parent, so it must run before the next line adds it
    // to the row. The stretch of 1 gives the box all the width the 52-pixel button leaves.
    CreateSearchBox();
    filterRow->addWidget(edtSearch, 1);
    column->addWidget(pnlFilter);

    sptBtm = new QSplitter(Qt::Vertical, this);
    sptBtm->setObjectName(QStringLiteral("sptBtm"));
    sptBtm->setHandleWidth(6);
    sptBtm->setChildrenCollapsible(false);
    treeHolder_ = new QWidget(sptBtm);
    treeHolder_->setObjectName(QStringLiteral("pnlTree"));
    auto* treeColumn = new QVBoxLayout(treeHolder_);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    sptBtm->addWidget(treeHolder_);
    CreateNotesPanel();
    sptBtm->addWidget(pnlPrjNotes);
    // Only the tree holder grows when the splitter is resized; the notes panel keeps the height
    // UpdateNotesCount gives it.
    sptBtm->setStretchFactor(0, 1);
    sptBtm->setStretchFactor(1, 0);
    column->addWidget(sptBtm, 1);

    fraContact = new TfraContact(this);
    fraContact->setObjectName(QStringLiteral("fraContact"));
    column->addWidget(fraContact);

    pmProject = new TZuPopupMenu(this);
    pmProject->setObjectName(QStringLiteral("pmProject"));
    pmSearchBox = new TZuPopupMenu(this);
    pmSearchBox->setObjectName(QStringLiteral("pmSearchBox"));
    // BuildProjectMenu adds these QAction pointers to the menus, so the actions must be created
    // first or the menus would receive nulls.
    CreateActions();
    BuildProjectMenu();
    BuildSearchMenu();
    // Every control exists before the form watches any of them.
    for (QObject* watched : {static_cast<QObject*>(edtSearch), static_cast<QObject*>(edtPrjNotes),
                             static_cast<QObject*>(lblPrjNotesCount), static_cast<QObject*>(fraContact->hdrContact)})
        watched->installEventFilter(this);
    // Refreshes the enabled states for the current project before showing the menu just below the
    // button's bottom-left corner.
    connect(btnMenu, &QToolButton::clicked, this, [this] {
        UpdateActions();
        pmProject->popup(btnMenu->mapToGlobal(QPoint(0, btnMenu->height())));
    });
}

void TfrmPrjMgr::CreateSearchBox()
{
    edtSearch = new QLineEdit(pnlFilter);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setFixedHeight(24);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    edtSearch->setFont(font);
    // Both line-edit actions start without icons, which InitUI sets later. The clear button stays
    // hidden until the search code shows it.
    edtSearchGlyph = edtSearch->addAction(QIcon(), QLineEdit::LeadingPosition);
    edtSearchGlyph->setObjectName(QStringLiteral("edtSearchGlyph"));
    edtSearchButton = edtSearch->addAction(QIcon(), QLineEdit::TrailingPosition);
    edtSearchButton->setObjectName(QStringLiteral("edtSearchButton"));
    edtSearchButton->setVisible(false);
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { edtSearchChange(); });
    connect(edtSearchGlyph, &QAction::triggered, this, [this] { PopupSearchMenu(); });
    // Clearing fires textChanged, so the clear button takes the same path through edtSearchChange
    // as deleting the text by hand.
    connect(edtSearchButton, &QAction::triggered, this, [this] { edtSearch->clear(); });
}

void TfrmPrjMgr::CreateNotesPanel()
{
    pnlPrjNotes = new TZuFlipPanel(QStringLiteral("pnlPrjNotes"), GetLangStr(QStringLiteral("pnlPrjNotes")), sptBtm);
    // The "(3)" text is only a placeholder that is hidden at once; UpdateNotesCount sets the real
    // count and visibility.
    lblPrjNotesCount = new QLabel(QStringLiteral("(3)"), pnlPrjNotes->Header());
    lblPrjNotesCount->setObjectName(QStringLiteral("lblPrjNotesCount"));
    QPalette grey = lblPrjNotesCount->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lblPrjNotesCount->setPalette(grey);
    lblPrjNotesCount->hide();
    pnlPrjNotes->HeaderTools()->addWidget(lblPrjNotesCount);
    pnlPrjNotes->HeaderTools()->addStretch();
    edtPrjNotes = new QPlainTextEdit(pnlPrjNotes);
    edtPrjNotes->setObjectName(QStringLiteral("edtPrjNotes"));
    edtPrjNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pnlPrjNotes->Content()->setContentsMargins(0, 0, 0, 0);
    pnlPrjNotes->Content()->addWidget(edtPrjNotes);
    // Each time the panel opens or closes, the count label and the splitter heights are
    // recomputed.
    pnlPrjNotes->OnExpandedChanged = [this] { UpdateNotesCount(); };
}

// Must run after CreateComponents, because it sets icons and owner-drawing on controls and menus
// created there.
void TfrmPrjMgr::InitUI()
{
    TdmImages* images = dmImages();
    edtSearchButton->setIcon(images->lstCommon.Icon(27));
    edtSearchGlyph->setIcon(images->lstCommon.Icon(26));
    pnlPrjNotes->SetGlyphs(images->GetExpandGlyph(), images->GetCollapseGlyph());
    RefreshCaption();
    for (QMenu* menu : {static_cast<QMenu*>(pmProject), mnuVersioning, static_cast<QMenu*>(pmSearchBox), mnuTools})
        dmMenuOwnerDraw()->ApplyToMenu(menu);
    // Collapses the panel first, so that without a state file it stays collapsed and
    // LoadPanelStates reads with false as the default; UpdateNotesCount then sizes the panel for
    // whatever state results.
    pnlPrjNotes->SetExpanded(false);
    LoadPanelStates();
    UpdateNotesCount();
    ResetSearchBox();
}

// The notes panel keeps its height while open; closed, only its header shows.
void TfrmPrjMgr::UpdateNotesCount()
{
    const bool open = pnlPrjNotes->Expanded();
    // With a project, this counts the stored notes, whose line breaks are CR LF and so count two
    // characters each. For example, "a", a line break and "b" show as (4).
    const QString notes = FProject ? FProject->ProjectNotes : edtPrjNotes->toPlainText();
    lblPrjNotesCount->setText(QStringLiteral("(%1)").arg(notes.size()));
    // The count appears only on a collapsed panel that has notes; an open panel shows the text
    // itself.
    lblPrjNotesCount->setVisible(!open && !notes.isEmpty());
    const int header = pnlPrjNotes->HeaderHeight();
    // Capping a closed panel at its header height stops the splitter handle from dragging it open.
    pnlPrjNotes->setMaximumHeight(open ? QWIDGETSIZE_MAX : header);
    pnlPrjNotes->setMinimumHeight(header);
    const int total = sptBtm->height();
    const int notesHeight = open ? kNotesHeight : header;
    // For example, a 400-pixel splitter gets {316, 84} when the panel is open, or {378, 22} when
    // closed with a 22-pixel header. Before the first layout the height may be 0, and qMax keeps
    // the tree's share from going negative.
    sptBtm->setSizes({qMax(0, total - notesHeight), notesHeight});
}

void TfrmPrjMgr::LoadPanelStates()
{
    const QString file = ZuApp()->WinStateIniFile();
    if (!QFileInfo::exists(file))
        return;
    const vcl::IniFile states(file);
    // The current expanded state is the default, so a file without this key leaves the panel as
    // InitUI set it.
    pnlPrjNotes->SetExpanded(states.readBool(kStateSection, kNotesExpanded, pnlPrjNotes->Expanded()));
}

// Written only into a file that exists: the user chose to keep window states by having one. The form
// is going when this runs: a file that cannot be written is reported, never thrown out of it.
void TfrmPrjMgr::SavePanelStates()
{
    const QString file = ZuApp()->WinStateIniFile();
    if (!QFileInfo::exists(file))
        return;
    ZuRunGuarded(this, QStringLiteral("SavePanelStates"), [&] {
        vcl::IniFile states(file);
        states.writeBool(kStateSection, kNotesExpanded, pnlPrjNotes->Expanded());
    });
}

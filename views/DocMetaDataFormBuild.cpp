// The controls of the document properties pane and their wiring.
#include "host/ImagesModule.h"
#include "host/ZuGuardU.h"
#include "views/DocMetaDataForm.h"
#include "host/MenuOwnerDrawModule.h"
#include "views/TagPanelFrame.h"
#include "host/ZuFlipPanel.h"
#include "views/ZuStickyMenu.h"
#include "views/ZuTagsMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexes into the common image list for the info icon and the filter action's icon.
constexpr int kHintImage = 48;
constexpr int kSearchImage = 26;
// Splitter handle width; the same gap above Compile Options keeps the spacing even below the
// splitter.
constexpr int kSplitterWidth = 6;

// Texts keep "\r\n" line breaks as written; a tooltip wants "\n".
QString Lines(const char* text) { return QString::fromUtf8(text).replace(QLatin1String("\r\n"), QLatin1String("\n")); }

// The hint is shown only as the icon's tooltip.
QLabel* NewInfoIcon(const QString& hint, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(dmImages()->lstCommon.Pixmap(kHintImage));
    icon->setToolTip(hint);
    return icon;
}

// Right-aligned and capped at 80 pixels; read-only for the two counts, editable for the targets.
QLineEdit* NewNumberEdit(const QString& name, bool readOnly, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(80);
    return edit;
}

}  // namespace

TZuFlipPanel* TfrmDocMetaData::NewSection(const QString& Name, const QString& Caption)
{
    // Every section reports each fold or unfold to SectionToggled, which resizes the splitter and
    // updates the counts.
    auto* panel = new TZuFlipPanel(Name, Caption, this);
    panel->OnExpandedChanged = [this, panel] { SectionToggled(panel); };
    return panel;
}

QLabel* TfrmDocMetaData::NewCountLabel(const QString& Name, TZuFlipPanel* Panel)
{
    // The label starts as "(0)" until a load sets it. The event filter routes its clicks to
    // eventFilter, which toggles the panel.
    auto* label = new QLabel(QStringLiteral("(0)"), Panel->Header());
    label->setObjectName(Name);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    Panel->HeaderTools()->addWidget(label);
    return label;
}

// The layout from top to bottom: hint, General, the splitter with four sections, a fixed gap, then
// Compile Options; the menus come last. The constructor runs this before any load.
void TfrmDocMetaData::BuildControls()
{
    setObjectName(QStringLiteral("frmDocMetaData"));
    setWindowTitle(QStringLiteral("Document Properties"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pnlNilDocHint = new QFrame(this);
    pnlNilDocHint->setObjectName(QStringLiteral("pnlNilDocHint"));
    // The id selector limits the background and border to the frame itself, not to its label.
    pnlNilDocHint->setStyleSheet(
        QStringLiteral("#pnlNilDocHint { background: #ffffdc; border-bottom: 1px solid #7f9bb9; }"));
    auto* hintRow = new QHBoxLayout(pnlNilDocHint);
    hintRow->addWidget(new QLabel(QStringLiteral("Select a document first!"), pnlNilDocHint));
    column->addWidget(pnlNilDocHint);

    pnlGeneral = NewSection(QStringLiteral("pnlGeneral"), QString());
    pnlGeneral->Content()->addWidget(BuildGeneralSection());
    column->addWidget(pnlGeneral);

    splSections = new QSplitter(Qt::Vertical, this);
    splSections->setObjectName(QStringLiteral("splSections"));
    splSections->setHandleWidth(kSplitterWidth);
    // Sections cannot be dragged to nothing; folding is done by FitSectionInSplitter instead.
    splSections->setChildrenCollapsible(false);
    pnlSynopsis = NewSection(QStringLiteral("pnlSynopsis"), QStringLiteral("Synopsis"));
    BuildTextSection(pnlSynopsis, edtSynopsis, QStringLiteral("edtSynopsis"),
                     Lines("The synopsis is the \"overview\" of the document.\r\n\r\nDocument synopses will be shown "
                           "as index cards in the corkboard,\r\nand will be shown in the multi-column outliner."));
    lblSynopsisCount = NewCountLabel(QStringLiteral("lblSynopsisCount"), pnlSynopsis);
    BuildTagsSection();
    pnlRefs = NewSection(QStringLiteral("pnlRefs"), QStringLiteral("References"));
    pnlRefs->Content()->addWidget(
        new QLabel(Lines("Link to another document in the project,\r\nto an external file or to a webpage."), pnlRefs));
    // References stays hidden but keeps its splitter slot (index 2), since FitSectionInSplitter
    // and UpdateSectionCounts count on four sections.
    pnlRefs->hide();
    pnlNotes = NewSection(QStringLiteral("pnlNotes"), QStringLiteral("Notes"));
    // Notes cannot fold; it is the section that lends and takes back the room of the others.
    pnlNotes->SetCollapsible(false);
    BuildTextSection(pnlNotes, edtNotes, QStringLiteral("edtNotes"),
                     Lines("Add notes about the document here. \r\nURL's (Web links) will be clickable here."));
    for (QWidget* section : {static_cast<QWidget*>(pnlSynopsis), static_cast<QWidget*>(pnlTags),
                             static_cast<QWidget*>(pnlRefs), static_cast<QWidget*>(pnlNotes)})
        splSections->addWidget(section);
    // Index 3 is Notes, so it alone takes extra height when the pane grows.
    splSections->setStretchFactor(3, 1);
    // By splitter index: Synopsis 110, Tags 90, References 0, Notes 200. These are the first
    // sizes, and also the remembered open heights that FitSectionInSplitter updates.
    openHeights_ = {110, 90, 0, 200};
    splSections->setSizes(openHeights_);
    column->addWidget(splSections, 1);

    column->addSpacing(kSplitterWidth);  // above Compile Options: never resizes
    BuildCompileSection();
    column->addWidget(pnlCompile);
    BuildTagsMenu();
    BuildChipMenu();
}

QWidget* TfrmDocMetaData::BuildGeneralSection()
{
    auto* body = new QWidget(pnlGeneral);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    edtWords = NewNumberEdit(QStringLiteral("edtWords"), true, body);
    edtTargetWords = NewNumberEdit(QStringLiteral("edtTargetWords"), false, body);
    edtChars = NewNumberEdit(QStringLiteral("edtChars"), true, body);
    edtTargetChars = NewNumberEdit(QStringLiteral("edtTargetChars"), false, body);
    lblModified = new QLabel(body);
    lblModified->setObjectName(QStringLiteral("lblModified"));
    lblCreated = new QLabel(body);
    lblCreated->setObjectName(QStringLiteral("lblCreated"));
    grid->addWidget(new QLabel(QStringLiteral("Words:"), body), 0, 0);
    grid->addWidget(edtWords, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Target:"), body), 0, 2);
    grid->addWidget(edtTargetWords, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Chars:"), body), 1, 0);
    grid->addWidget(edtChars, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Target:"), body), 1, 2);
    grid->addWidget(edtTargetChars, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Modified:"), body), 2, 0);
    grid->addWidget(lblModified, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Created:"), body), 3, 0);
    grid->addWidget(lblCreated, 3, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    // Filtered so that leaving a target edit commits it through eventFilter.
    for (QLineEdit* target : {edtTargetWords, edtTargetChars})
        target->installEventFilter(this);
    return body;
}

void TfrmDocMetaData::BuildTextSection(TZuFlipPanel* Panel, QPlainTextEdit*& Edit, const QString& Name,
                                       const QString& Hint)
{
    Edit = new QPlainTextEdit(Panel);
    Edit->setObjectName(Name);
    // Tab moves on through the pane, as in every other box of it; a tab character has no place here.
    Edit->setTabChangesFocus(true);
    // The filter lets a focus-out commit the text.
    Edit->installEventFilter(this);
    Edit->viewport()->installEventFilter(this);
    Panel->Content()->addWidget(Edit);
    Panel->HeaderTools()->addWidget(NewInfoIcon(Hint, Panel->Header()));
}

void TfrmDocMetaData::BuildTagsSection()
{
    pnlTags = NewSection(QStringLiteral("pnlTags"), QStringLiteral("Tags"));
    fraTagPanel = new TfraTagPanel(pnlTags);
    fraTagPanel->setMinimumHeight(30);
    // A chip click passes the chip, id and name; the close button passes only the tag id on.
    fraTagPanel->OnTagClick = [this](TZuTagControl* chip, int id, const QString& name) { ChipClick(chip, id, name); };
    fraTagPanel->OnCloseButtonClick = [this](TZuTagControl*, int id, const QString&) { ChipCloseClick(id); };
    pnlTags->Content()->addWidget(fraTagPanel);
    lblTagCount = NewCountLabel(QStringLiteral("lblTagCount"), pnlTags);
    btnAddTag = new QToolButton(pnlTags->Header());
    btnAddTag->setObjectName(QStringLiteral("btnAddTag"));
    btnAddTag->setText(QStringLiteral("Add"));
    btnAddTag->setArrowType(Qt::DownArrow);
    btnAddTag->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnAddTag->setAutoRaise(true);
    // The click runs guarded, named by the button's text.
    connect(btnAddTag, &QToolButton::clicked, this,
            [this] { ZuRunGuarded(btnAddTag, btnAddTag->text(), [this] { btnAddTagClick(); }); });
    pnlTags->HeaderTools()->addWidget(btnAddTag);
    btnAddTag->installEventFilter(this);                 // its menu key opens the tags menu too
    QWidget::setTabOrder(pnlTags->Header(), btnAddTag);  // Tab follows the screen, the header's button first
    fraTagPanel->TabBefore = btnAddTag;
    // The header keeps the button's height while the count stands in its place.
    pnlTags->Header()->setMinimumHeight(pnlTags->Header()->sizeHint().height());
}

void TfrmDocMetaData::BuildCompileSection()
{
    pnlCompile = NewSection(QStringLiteral("pnlCompile"), QStringLiteral("Compile Options"));
    chkIncludedInOutput = new QCheckBox(QStringLiteral("Included When Compile"), pnlCompile);
    chkIncludedInOutput->setObjectName(QStringLiteral("chkIncludedInOutput"));
    cmbBreakBefore = new QComboBox(pnlCompile);
    cmbBreakBefore->setObjectName(QStringLiteral("cmbBreakBefore"));
    // The item order is the BreakBefore value: LoadCompile selects index BreakBefore and
    // cmbBreakBeforeChange stores the index, so items must stay in TZuBreakBefore order.
    cmbBreakBefore->addItems({QStringLiteral("No Break"), QStringLiteral("Page Break"),
                              QStringLiteral("Section Break - Next Page"),
                              QStringLiteral("Section Break - Continuous")});
    // Made without a parent; addLayout below puts it into the panel's content.
    auto* grid = new QGridLayout;
    grid->addWidget(chkIncludedInOutput, 0, 0);
    grid->addWidget(
        NewInfoIcon(Lines("Indicates if this document should be included\r\nwhen compiling (merging) the project."),
                    pnlCompile),
        0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Insert Break Before Document:"), pnlCompile), 1, 0);
    grid->addWidget(
        NewInfoIcon(Lines("Specify type of break to insert\r\nbefore this document when compiling."), pnlCompile), 1,
        1);
    grid->addWidget(cmbBreakBefore, 2, 0);
    grid->setColumnStretch(0, 1);
    pnlCompile->Content()->addLayout(grid);
    // These signals fire for programmatic changes too, which is why LoadCompile blocks them while
    // filling.
    connect(chkIncludedInOutput, &QCheckBox::toggled, this, [this] { chkIncludedInOutputClick(); });
    connect(cmbBreakBefore, &QComboBox::currentIndexChanged, this, [this] { cmbBreakBeforeChange(); });
}

void TfrmDocMetaData::BuildTagsMenu()
{
    // Project and document are handed over as functions, so the menu reads the current ones each
    // time it is used rather than those at build time.
    tagsMenu_ = new TZuTagsMenu(this, operator_);
    tagsMenu_->Project = [this] { return Project; };
    tagsMenu_->TargetDoc = [this] { return CurrentDoc; };
    // After a tag change the chips are redrawn and the General section reloaded.
    tagsMenu_->OnTagsChanged = [this] {
        update();
        RedrawChips();
        LoadGeneral();
    };
    tagsMenu_->OnManageTags = [this] { actManageTagsExecute(); };
    // The public pointers only alias the menu's own widgets; tagsMenu_ owns them.
    TagsMenu = tagsMenu_->Menu;
    edtSearchTag = tagsMenu_->edtSearchTag;
    btnCreateTag = tagsMenu_->btnCreateTag;
}

void TfrmDocMetaData::BuildChipMenu()
{
    pmTags = new QMenu(this);
    pmTags->setObjectName(QStringLiteral("pmTags"));
    actFilterByThisTag = pmTags->addAction(dmImages()->lstCommon.Icon(kSearchImage),
                                           QStringLiteral("&Filter Documents By This Tag"));
    actFilterByThisTag->setObjectName(QStringLiteral("actFilterByThisTag"));
    actManageTags = pmTags->addAction(QStringLiteral("&Manage Tags"));
    actManageTags->setObjectName(QStringLiteral("actManageTags"));
    // Each chip menu action runs guarded, named by its text.
    connect(actFilterByThisTag, &QAction::triggered, this, [this] {
        ZuRunGuarded(actFilterByThisTag, actFilterByThisTag->text(), [this] { actFilterByThisTagExecute(); });
    });
    connect(actManageTags, &QAction::triggered, this,
            [this] { ZuRunGuarded(actManageTags, actManageTags->text(), [this] { actManageTagsExecute(); }); });
    // Owner drawing is applied once both actions exist.
    dmMenuOwnerDraw()->ApplyToMenu(pmTags);
}

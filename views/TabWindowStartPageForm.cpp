/*
 * A start page with a heading and three tiles. Each tile carries the tab class it opens and posts
 * a message to the page when clicked. WndProc maps that message through TabClassOf and replaces
 * the active tab by a new tab of that class on the active project's current document. A tile is
 * enabled only while its tab class is registered; this is checked at construction and on every
 * show. As a project observer the page reacts to a single notice: a project-tree selection of a
 * document replaces the page by a document tab for that document.
 */
#include "views/TabWindowStartPageForm.h"

#include "host/ImagesModule.h"
#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "views/NewTabFrame.h"
#include "views/TabsForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kHeadingImage = 6;
constexpr int kCorkboardImage = 4;
constexpr int kOutlineImage = 1;
constexpr int kFileExplorerImage = 5;

// Any message other than WM_CORKBOARD and WM_OUTLINE maps to FileExplorer, so WM_FILE_EXPLORER
// needs no case of its own. WM_OUTLINE maps to MultiColTreeView.
const QString& TabClassOf(unsigned Message)
{
    switch (Message) {
    case TfrmTabWindowStartPage::WM_CORKBOARD:
        return TabWindowClass::Corkboard;
    case TfrmTabWindowStartPage::WM_OUTLINE:
        return TabWindowClass::MultiColTreeView;
    default:
        return TabWindowClass::FileExplorer;
    }
}

}  // namespace

TfrmTabWindowStartPage::TfrmTabWindowStartPage()
{
    setObjectName(QStringLiteral("frmTabWindowStartPage"));
    CreateControls();
}

void TfrmTabWindowStartPage::CreateControls()
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    imgHeading = new QLabel(this);
    imgHeading->setObjectName(QStringLiteral("imgHeading"));
    imgHeading->setPixmap(dmImages()->ImgLst64.Pixmap(kHeadingImage));
    lblHeading = new QLabel(GetLangStr(QStringLiteral("sStartPageHeading")), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    // One Tahoma 16-pixel font is shared by both heading labels.
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPixelSize(16);
    lblHeading->setFont(heading);
    lblSelectType = new QLabel(GetLangStr(QStringLiteral("sStartPageSelectType")), this);
    lblSelectType->setObjectName(QStringLiteral("lblSelectType"));
    lblSelectType->setFont(heading);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblHeading);
    texts->addWidget(lblSelectType);
    auto* top = new QHBoxLayout;
    top->addWidget(imgHeading);
    top->addLayout(texts, 1);

    auto* list = new QFrame(this);
    list->setObjectName(QStringLiteral("pnlList"));
    // The selector matches the frame by object name, so only the tile list's top edge gets the
    // dotted line; the tiles inside it get no border.
    list->setStyleSheet(QStringLiteral("#pnlList { border-top: 1px dotted #c0c0c0; }"));
    auto* tiles = new QVBoxLayout(list);
    tiles->setContentsMargins(0, 12, 0, 0);
    tiles->setSpacing(8);
    fraCorkboard = AddTile("sTileCorkboard", "sTileCorkboardDesc", kCorkboardImage, WM_CORKBOARD);
    fraCorkboard->setObjectName(QStringLiteral("fraCorkboard"));
    fraMultiColOutliner = AddTile("sTileOutline", "sTileOutlineDesc", kOutlineImage, WM_OUTLINE);
    fraMultiColOutliner->setObjectName(QStringLiteral("fraMultiColOutliner"));
    fraFileExplorer = AddTile("sTileFileExplorer", "sTileFileExplorerDesc", kFileExplorerImage, WM_FILE_EXPLORER);
    fraFileExplorer->setObjectName(QStringLiteral("fraFileExplorer"));
    // The tiles are laid out top to bottom as corkboard, outline, file explorer, and the first one
    // also takes the focus.
    for (TfraNewTab* tile : {fraCorkboard, fraMultiColOutliner, fraFileExplorer})
        tiles->addWidget(tile);
    tiles->addStretch();
    // Focusing the page (the tab strip does when its tab is shown) puts the keys on the first tile.
    setFocusProxy(fraCorkboard);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 20, 20);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(list, 1);
    // The tiles get their enabled state at once, before the first show.
    UpdateTiles();
}

TfraNewTab* TfrmTabWindowStartPage::AddTile(const char* Title, const char* Description, int Image, unsigned Message)
{
    auto* tile = new TfraNewTab(GetLangStr(QString::fromLatin1(Title)), GetLangStr(QString::fromLatin1(Description)),
                                dmImages()->ImgLst64.Pixmap(Image), this);
    // The tab class is stored as a dynamic property, so UpdateTiles can find it from the tile
    // alone.
    tile->setProperty("tabClass", TabClassOf(Message));
    // The page is replaced by what the tile opens: that happens after the click is over.
    tile->OnClick = [this, Message] { vcl::PostMessage(this, Message); };
    return tile;
}

void TfrmTabWindowStartPage::UpdateTiles()
{
    const TZuTabWindowClasses& classes = TZuTabWindowClasses::Instance();
    // Each tile is enabled exactly when its tab class is registered; a tile whose class is unknown
    // stays visible but disabled.
    for (TfraNewTab* tile : {fraCorkboard, fraMultiColOutliner, fraFileExplorer})
        tile->setEnabled(classes.IsRegistered(tile->property("tabClass").toString()));
}

void TfrmTabWindowStartPage::showEvent(QShowEvent* Event)
{
    // Runs on every show, so a class registered after construction enables its tile the next time
    // the page appears.
    UpdateTiles();
    TfrmTabWindowBase::showEvent(Event);
}

bool TfrmTabWindowStartPage::Activate()
{
    ActivateOverEditor();
    return true;
}

void TfrmTabWindowStartPage::GetCaption(QString& Caption) { Caption = GetLangStr(QStringLiteral("NewTab")); }

void TfrmTabWindowStartPage::AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source)
{
    // Selections from any source other than ssPrjMgrTree, and null documents, are ignored. The new
    // document tab opens on the selected Doc, not on the project's current document.
    if (Source != ssPrjMgrTree || !Doc)
        return;
    TfrmTabs* tabs = ActiveTabs();
    if (TZuProject* project = ZuApp()->ActiveProject(); tabs && project)
        tabs->ReplaceActiveTab(TabWindowClass::DocContent, project, -1, true, Doc, 0);
}

bool TfrmTabWindowStartPage::event(QEvent* Event)
{
    vcl::TMessage* m = vcl::AsMessage(Event);
    if (!m)
        return TfrmTabWindowBase::event(Event);
    // Messages run under ZuRunGuarded and are always reported as handled. Other events go to the
    // base class.
    ZuRunGuarded(this, QStringLiteral("TfrmTabWindowStartPage.WndProc"), [this, m] { WndProc(*m); });
    return true;
}

void TfrmTabWindowStartPage::WndProc(vcl::TMessage& Message)
{
    // Only the three tile messages are acted on; any other message is ignored.
    if (Message.Msg == WM_CORKBOARD || Message.Msg == WM_OUTLINE || Message.Msg == WM_FILE_EXPLORER)
        ReplaceBy(TabClassOf(Message.Msg));
}

void TfrmTabWindowStartPage::ReplaceBy(const QString& TabClass)
{
    if (!TZuTabWindowClasses::Instance().IsRegistered(TabClass))
        return;  // its tile is disabled: a message still queued from before finds nothing to open
    TZuProject* project = ZuApp()->ActiveProject();
    TfrmTabs* tabs = ActiveTabs();
    if (project && tabs)
        tabs->ReplaceActiveTab(TabClass, project, -1, true, project->CurrentDoc, 0);
}

namespace {
const TZuTabWindowClassRegistrar<TfrmTabWindowStartPage> registrar;
}  // namespace

/*
 * Builds a white page with a bold header, four link buttons and a side note about the properties
 * pane. A click on a link only posts one of this page's private messages to the page itself.
 * event() passes each such message to WndProc under ZuRunGuarded, and WndProc then asks the active
 * project manager form to add a document, or replaces the active tab by a file explorer, corkboard
 * or outline tab. The page accepts a document only when it is a folder and its root has no child
 * of type dtDocument.
 */
#include "views/TabWindowEmptyPrjHintForm.h"

#include "host/ImagesModule.h"
#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "views/PrjMgrForm.h"
#include "views/TabsForm.h"
#include "views/ZuMouseControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Offsets from vcl::WM_USER that tell the four links apart. AddLink binds one to each button, and
// WndProc switches on it.
constexpr unsigned WM_IMPORT = vcl::WM_USER + 1;
constexpr unsigned WM_ADD_DOC = vcl::WM_USER + 2;
constexpr unsigned WM_CORKBOARD = vcl::WM_USER + 3;
constexpr unsigned WM_OUTLINE = vcl::WM_USER + 4;

}  // namespace

TfrmTabWindowEmptyPrjHint::TfrmTabWindowEmptyPrjHint()
{
    setObjectName(QStringLiteral("frmTabWindowEmptyPrjHint"));
    CreateControls();
}

void TfrmTabWindowEmptyPrjHint::CreateControls()
{
    setAutoFillBackground(true);
    // With autoFillBackground and a white Window role, the whole page is painted white whatever
    // the style's default background is.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* header = new QLabel(GetLangStr(QStringLiteral("sWhatToDoNow")), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    QFont big = header->font();
    // The header is 1.6 times the label's default size, so a 9-point default gives 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    header->setFont(big);

    auto* links = new QVBoxLayout;
    links->addWidget(header);
    links->addSpacing(12);
    // AddLink fills links_ in call order, so links_[0] is the add-document link used as focus
    // proxy below. links_ has exactly four slots, one for each call here.
    links->addWidget(AddLink(QStringLiteral("sHintAddNewDoc"), 13, WM_ADD_DOC));
    links->addWidget(AddLink(QStringLiteral("sHintImportDocs"), 7, WM_IMPORT));
    links->addWidget(AddLink(QStringLiteral("sHintCorkboard"), 59, WM_CORKBOARD));
    links->addWidget(AddLink(QStringLiteral("sHintMultiColOutline"), 55, WM_OUTLINE));
    links->addStretch();
    // Focusing the page (F6, the tab strip) puts the keys on its first link; Tab goes on to the others.
    setFocusProxy(links_[0]);

    // The arrow is appended after the translated title, not put inside it, so every language gets
    // it.
    auto* noteTitle = new QLabel(GetLangStr(QStringLiteral("sHintPropsPaneTitle")) + QStringLiteral("  \u2192"), this);
    noteTitle->setObjectName(QStringLiteral("lblPropsPane"));
    QFont bold = noteTitle->font();
    bold.setBold(true);
    noteTitle->setFont(bold);
    auto* noteText = new QLabel(GetLangStr(QStringLiteral("sHintPropsPaneText")), this);
    noteText->setWordWrap(true);
    auto* note = new QVBoxLayout;
    note->addWidget(noteTitle);
    note->addWidget(noteText);
    note->addStretch();

    // Stretch factors 3 and 1 give the links three quarters of the spare width and the note one
    // quarter.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 30, 20, 20);
    layout->addLayout(links, 3);
    layout->addLayout(note, 1);
}

QPushButton* TfrmTabWindowEmptyPrjHint::AddLink(const QString& TextName, int ImageIndex, unsigned Message)
{
    TdmImages* images = dmImages();
    // When dmImages() returns null, the link gets an empty icon instead of failing.
    QPushButton* link = NewLinkButton(GetLangStr(TextName), images ? images->lstCommon.Icon(ImageIndex) : QIcon(),
                                      this);
    // The page may be replaced by what the link opens: that happens after the click is over.
    connect(link, &QPushButton::clicked, this, [this, Message] { vcl::PostMessage(this, Message); });
    // linkCount_ counts the calls so far, so Link(i) returns the i-th link added.
    links_[linkCount_++] = link;
    return link;
}

bool TfrmTabWindowEmptyPrjHint::Activate()
{
    ActivateOverEditor();
    return true;
}

bool TfrmTabWindowEmptyPrjHint::AcceptsDoc(TZuDoc* Doc)
{
    // A null Doc and a non-folder are refused. Otherwise the answer depends only on Doc's root, so
    // every folder of the same project gets the same answer.
    return Doc && Doc->IsFolder() && !Doc->Root->HasChildOfType(dtDocument, true);
}

bool TfrmTabWindowEmptyPrjHint::event(QEvent* Event)
{
    vcl::TMessage* m = vcl::AsMessage(Event);
    if (!m)
        return TfrmTabWindowBase::event(Event);
    // Events that are not vcl messages go to the base class. A message is always reported as
    // handled, including one WndProc ignores.
    ZuRunGuarded(this, QStringLiteral("TfrmTabWindowEmptyPrjHint.WndProc"), [this, m] { WndProc(*m); });
    return true;
}

void TfrmTabWindowEmptyPrjHint::WndProc(vcl::TMessage& Message)
{
    switch (Message.Msg) {
    case WM_IMPORT:
        ZuApp()->ShowInfoAlert(GetLangStr(QStringLiteral("sImpFileHint")));
        ReplaceActiveTabBy(TabWindowClass::FileExplorer);
        break;
    case WM_ADD_DOC:
        // When the active project manager form is not a TfrmPrjMgr, the message does nothing.
        if (auto* form = dynamic_cast<TfrmPrjMgr*>(ZuApp()->ActivePrjMgrForm()))
            form->AddDocument(false);
        break;
    case WM_CORKBOARD:
        ReplaceActiveTabBy(TabWindowClass::Corkboard);
        break;
    case WM_OUTLINE:
        ReplaceActiveTabBy(TabWindowClass::MultiColTreeView);
        break;
    default:
        break;
    }
}

void TfrmTabWindowEmptyPrjHint::ReplaceActiveTabBy(const QString& TabClass)
{
    // Both an active project and an active tab strip are needed; without either, the message is
    // dropped. The tab id -1 is the value that TfrmTabWindowMultiColTreeView::SaveSettings treats
    // as one that stores nothing.
    TZuProject* project = ZuApp()->ActiveProject();
    TfrmTabs* tabs = ActiveTabs();
    if (project && tabs)
        tabs->ReplaceActiveTab(TabClass, project, -1, true, project->CurrentDoc, 0);
}

namespace {
const TZuTabWindowClassRegistrar<TfrmTabWindowEmptyPrjHint> registrar;
}  // namespace

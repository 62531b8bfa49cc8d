/*
 * Builds the contact strip: a header row with two hover links and a popup menu of contact actions.
 * The menu opens on a click on "Feedback!", a left click on the bare header, or a context-menu
 * request on any of the three widgets. Each menu item runs its handler through ZuRunGuarded with
 * the item's caption. The handlers open an address through KzHelper, some under a busy cursor, or
 * send mail through the application object.
 */
#include "host/ContactFrame.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/HoverLinkU.h"
#include "host/ZuAppU.h"
#include "host/ZuCipherU.h"
#include "host/ZuGuardU.h"
#include "model/util/OstrelUtils.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The forum address is enciphered when compiled and is deciphered only when ForumUrl is called.
constexpr auto kForumUrl = ZuEncipher("https://www.tamblor.app/forum");

}  // namespace

TfraContact::TfraContact(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("fraContact"));
    setFixedHeight(23);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    hdrContact = new QWidget(this);
    hdrContact->setCursor(Qt::PointingHandCursor);
    auto* header = new QHBoxLayout(hdrContact);
    header->setContentsMargins(4, 0, 4, 0);
    lblContact = new TZuHoverLink(QStringLiteral("Feedback!"), 6, Qt::red, hdrContact);
    lblContact->OnClick = [this] { hdrContactClick(); };
    lblCheckUpdates = new TZuHoverLink(QStringLiteral("Check for Updates"), 39,
                                       palette().color(QPalette::PlaceholderText), hdrContact);
    lblCheckUpdates->setToolTip(QStringLiteral("Open a webpage to check if a new version is available"));
    lblCheckUpdates->OnClick = [this] { lblCheckUpdatesClick(); };
    header->addWidget(lblContact);
    header->addStretch(1);
    header->addWidget(lblCheckUpdates);
    row->addWidget(hdrContact);
    hdrContact->installEventFilter(this);  // the header's own click opens the menu as "Feedback!" does
    BuildMenu();
    // The casts give the initializer list a single element type. A right-click on any of the three
    // widgets opens the same menu.
    for (QWidget* w : {hdrContact, static_cast<QWidget*>(lblContact), static_cast<QWidget*>(lblCheckUpdates)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The context menu pops up at QCursor::pos, while a header click takes its position from
        // KzHelper.GetCursorPos.
        connect(w, &QWidget::customContextMenuRequested, this, [this] { pmContact->popup(QCursor::pos()); });
    }
}

QAction* TfraContact::AddItem(const QString& Caption, int ImageIndex, void (TfraContact::*Click)())
{
    // A negative image index gives an item with no icon. Any other index is looked up in the
    // common image list of dmImages.
    QAction* item = ImageIndex >= 0 ? pmContact->addAction(dmImages()->lstCommon.Icon(ImageIndex), Caption)
                                    : pmContact->addAction(Caption);
    connect(item, &QAction::triggered, this,
            [this, item, Click] { ZuRunGuarded(this, item->text(), [this, Click] { (this->*Click)(); }); });
    return item;
}

void TfraContact::BuildMenu()
{
    pmContact = new QMenu(this);
    pmContact->setObjectName(QStringLiteral("pmContact"));
    miReadFAQ = AddItem(QStringLiteral("&Read the FAQ"), 2, &TfraContact::miReadFAQClick);
    // The FAQ item and the separator after the newsletter item are made hidden. They stay in the
    // menu and can be shown later.
    miReadFAQ->setVisible(false);
    miNewsletter = AddItem(QStringLiteral("&Newsletter"), 4, &TfraContact::miNewsletterClick);
    pmContact->addSeparator()->setVisible(false);
    miSendMail = AddItem(QStringLiteral("Request &Support By Email"), 6, &TfraContact::miSendMailClick);
    miVisiForum = AddItem(QStringLiteral("Online &Forum"), -1, &TfraContact::miVisiForumClick);
    miVisiteWebsite = AddItem(QStringLiteral("&Official Website"), 39, &TfraContact::miVisiteWebsiteClick);
    pmContact->addSeparator();
    miTellFriend = AddItem(QStringLiteral("&Tell A Friend..."), -1, &TfraContact::miTellFriendClick);
    pmContact->addSeparator();
    // When dmGlobal exists, About is its shared actAbout, so choosing it runs
    // TdmGlobal::actAboutExecute. Without dmGlobal a plain action is made, and no handler is
    // connected to it here.
    miAbout = dmGlobal ? dmGlobal->actAbout : pmContact->addAction(QStringLiteral("&About Tamblor for Word..."));
    pmContact->addAction(miAbout);
    // The menu look is applied only when a hook for it is registered.
    if (ZuApp()->Hooks.ApplyMenuLook.Registered())
        ZuApp()->Hooks.ApplyMenuLook(pmContact);
}

QString TfraContact::ForumUrl() { return ZuDecipher(kForumUrl); }

void TfraContact::OpenBusy(const QString& Url)
{
    // The busy cursor object lives until ShellOpen returns.
    TZuBusyCursor busy;
    KzHelper.ShellOpen(Url);
}

bool TfraContact::eventFilter(QObject* Watched, QEvent* Event)
{
    // A click on a link on the header reaches it too once the link is done: the links act for themselves.
    if (Watched == hdrContact && Event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(Event);
        // Only a left-button release on the header's bare area opens the menu. Over a link,
        // childAt returns the link and the event goes on to the base filter.
        if (click->button() == Qt::LeftButton && !hdrContact->childAt(click->position().toPoint())) {
            hdrContactClick();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfraContact::hdrContactClick()
{
    QPoint at;
    KzHelper.GetCursorPos(at);
    pmContact->popup(at);
}

// Runs straight from the link's OnClick, with no busy cursor and no ZuRunGuarded wrapper.
void TfraContact::lblCheckUpdatesClick() { KzHelper.ShellOpen(ZuApp()->GetCheckUpdateUrl()); }

void TfraContact::miReadFAQClick() { OpenBusy(ZuApp()->GetFaqUrl()); }

void TfraContact::miNewsletterClick() { OpenBusy(ZuApp()->GetContactUrl()); }

void TfraContact::miVisiteWebsiteClick() { OpenBusy(ZuApp()->GetWebsiteUrl()); }

void TfraContact::miVisiForumClick() { OpenBusy(ForumUrl()); }

void TfraContact::miSendMailClick()
{
    TZuBusyCursor busy;
    ZuApp()->SendContactMail();
}

void TfraContact::miTellFriendClick()
{
    TZuBusyCursor busy;
    // The subject and body are language strings looked up by key, and the mail is addressed to the
    // support address.
    KzHelper.MailTo(ZuApp()->GetSupportEmail(), GetLangStr(QStringLiteral("sTellFriendEmailSubj")),
                    GetLangStr(QStringLiteral("sTellFriendEmailBody")));
}

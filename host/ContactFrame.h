#pragma once
// The strip through which the user reaches the maker: "Feedback!" opens a menu of contact actions,
// "Check for Updates" the update-check page. Every action hands an address to the shell.
#include <QWidget>

class QMenu;
class TZuHoverLink;

class TfraContact : public QWidget {
public:
    explicit TfraContact(QWidget* Parent = nullptr);

    QWidget* hdrContact;
    TZuHoverLink* lblContact;
    TZuHoverLink* lblCheckUpdates;
    QMenu* pmContact;
    QAction* miReadFAQ;
    QAction* miNewsletter;
    QAction* miSendMail;
    QAction* miVisiForum;
    QAction* miVisiteWebsite;
    QAction* miTellFriend;
    QAction* miAbout;

    void hdrContactClick();
    void lblCheckUpdatesClick();
    void miReadFAQClick();
    void miNewsletterClick();
    void miSendMailClick();
    void miVisiForumClick();
    void miVisiteWebsiteClick();
    void miTellFriendClick();

    // The forum page, kept enciphered like the controller's addresses.
    static QString ForumUrl();

private:
    void BuildMenu();
    QAction* AddItem(const QString& Caption, int ImageIndex, void (TfraContact::*Click)());
    static void OpenBusy(const QString& Url);
};

#include "views/ZuPopupMenu.h"

#include <exception>

TZuPopupMenu::TZuPopupMenu(QWidget* Owner) : QMenu(Owner)
{
    TPopupMenuEx::Instance().Add(this);
    connect(this, &QMenu::aboutToShow, this, [this] { DoPopup(); });
    connect(this, &QMenu::aboutToHide, this, [] { TPopupMenuEx::Instance().MenuClosed(); });
}

TZuPopupMenu::~TZuPopupMenu() { TPopupMenuEx::Instance().Remove(this); }

void TZuPopupMenu::DoPopup() { popped_ = true; }

void TZuPopupMenu::DoClose()
{
    popped_ = false;
    if (OnClose)
        OnClose(this);
}

void TZuPopupMenu::InstallPopupList() { TPopupMenuEx::Instance(); }

TPopupMenuEx& TPopupMenuEx::Instance()
{
    static TPopupMenuEx list;
    return list;
}

void TPopupMenuEx::MenuClosed()
{
    const QList<TZuPopupMenu*> menus = menus_;  // a handler may free a menu
    for (TZuPopupMenu* menu : menus) {
        if (!menus_.contains(menu) || !menu->Popped())
            continue;
        try {
            menu->DoClose();
        } catch (const std::exception&) {
            // The menu is closed whatever its handler did; the other menus must still hear of it.
        }
    }
}

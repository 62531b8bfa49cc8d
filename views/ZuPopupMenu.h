#pragma once
// A popup menu that reports when it closes, once per popup, however it was closed (a chosen item,
// Escape, a click elsewhere). TPopupMenuEx keeps the menus that are alive and tells the popped ones
// when a menu closes.
#include <QList>
#include <QMenu>

#include <functional>

class TZuPopupMenu : public QMenu {
public:
    explicit TZuPopupMenu(QWidget* Owner = nullptr);
    ~TZuPopupMenu() override;

    bool Popped() const { return popped_; }
    std::function<void(TZuPopupMenu* Sender)> OnClose;

    void DoPopup();
    void DoClose();

    // Kept for callers that install the list at start-up; the list is made on first use.
    static void InstallPopupList();

private:
    bool popped_ = false;
};

class TPopupMenuEx {
public:
    static TPopupMenuEx& Instance();

    void Add(TZuPopupMenu* Menu) { menus_.append(Menu); }
    void Remove(TZuPopupMenu* Menu) { menus_.removeAll(Menu); }
    // A menu closed: every popped menu gets its close notice; one failing handler does not keep the
    // others from theirs.
    void MenuClosed();

private:
    QList<TZuPopupMenu*> menus_;
};

#pragma once
// The two-line look of popup menus: each item shows its caption and, below it in grey, its hint
// (the action's status tip); a separator can carry a title (its hint, or a section's text). Views
// apply it to their menus after building them; the application controller reaches it through
// TZuFormHooks::ApplyMenuLook, which the module registers when it is made.
#include <QObject>
#include <QRect>
#include <QSize>

class QAction;
class QFont;
class QMenu;
class QPainter;
class QStyleOptionMenuItem;

class TdmMenuOwnerDraw : public QObject {
public:
    explicit TdmMenuOwnerDraw(QObject* Owner = nullptr);
    ~TdmMenuOwnerDraw() override;

    // The look for the menu's own items (not those of its submenus).
    void ApplyToMenu(QMenu* PopupMenu);
    // The look for the items of one submenu.
    void ApplyToMenuItem(QMenu* MenuItem);

    // What an item or separator needs to be measured and drawn.
    struct TItem {
        QString Caption;   // with its "&" mnemonic marks
        QString Shortcut;  // the shortcut's text, empty for none
        QString Hint;
        bool Enabled = true;
        bool Selected = false;
        bool Checked = false;
        bool SubMenu = false;
        bool HasImages = false;           // the menu has an image gutter
        const QAction* Action = nullptr;  // for its icon; may be nil
    };
    QSize MenuItemMeasureItem(const TItem& Item, const QFont& Font) const;
    void MenuItemDrawItem(QPainter& Canvas, const QRect& R, const TItem& Item, const QFont& Font) const;
    QSize SeparatorMeasure(const TItem& Item, const QFont& Font) const;
    void SeparatorDrawItem(QPainter& Canvas, const QRect& R, const TItem& Item, const QFont& Font) const;

private:
    void DrawGutter(QPainter& Canvas, const QRect& R) const;
    void DrawSelection(QPainter& Canvas, const QRect& R, const TItem& Item, int CaptionHeight) const;
};

// The module, made on first use; its creation registers the menu look with the application.
TdmMenuOwnerDraw* dmMenuOwnerDraw();

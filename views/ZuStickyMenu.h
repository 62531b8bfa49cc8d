#pragma once
// A popup menu of our own over a small list of items, for menus that stay open while check boxes are
// clicked and that hold controls (a search field): each item has a style, a group, a visible and a
// checked flag, a caption and a tag value, and the menu has one highlighted (hot) item.
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

enum class TZuMenuItemStyle { Normal, CheckBox, Control, Splitter };

struct TZuStickyMenuItem {
    TZuMenuItemStyle Style = TZuMenuItemStyle::Normal;
    int GroupIndex = 0;
    bool Visible = true;
    bool Checked = false;
    bool AutoClose = true;  // a click closes the menu
    QString Caption;
    std::intptr_t Tag = 0;
    int ImageIndex = -1;         // in the common image list
    QWidget* Control = nullptr;  // Control items: shown in the row, owned by the menu
    std::function<void()> OnClick;
};

class TZuStickyMenu : public QWidget {
public:
    explicit TZuStickyMenu(QWidget* Owner = nullptr);

    // --- items ---
    int Count() const { return int(items_.size()); }
    TZuStickyMenuItem& Item(int Index) { return items_[Index]; }
    const TZuStickyMenuItem& Item(int Index) const { return items_[Index]; }
    void Insert(int Index, const TZuStickyMenuItem& NewItem);
    void Add(const TZuStickyMenuItem& NewItem) { Insert(Count(), NewItem); }
    void Delete(int Index);
    // Changes between BeginUpdate and EndUpdate are laid out and painted once, at the outermost end.
    void BeginUpdate() { ++updates_; }
    void EndUpdate();
    // Lays out and repaints after items were changed in place.
    void Changed();

    // --- the highlighted item of the menu panel, -1 for none ---
    int HotIndex() const { return hotIndex_; }
    void SetHotIndex(int Index);

    // --- showing ---
    void Popup(const QPoint& ScreenPos);
    bool IsOpen() const { return isVisible(); }
    // What a click on the item does: a check box toggles and stays open unless AutoClose, any other
    // item closes the menu first, then runs its OnClick.
    void ClickItem(int Index);
    QRect ItemRect(int Index) const;  // in the menu's coordinates; empty for a hidden item
    int ItemAt(const QPoint& Pos) const;
    // How far the rows are scrolled up, in pixels: a menu taller than the screen scrolls.
    int ScrollOffset() const { return scroll_; }
    void ScrollTo(int Offset);

    // A check-box item was toggled by a click; Index names it.
    std::function<void(int Index)> OnCheckClick;
    std::function<void()> OnClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int RowHeight(const TZuStickyMenuItem& item) const;
    bool Selectable(int Index) const;
    void Relayout();
    void KeepInRoom();
    void PlaceControls();
    void ScrollIntoView(int Index);
    QRect Room() const;
    void PaintItem(QPainter& painter, int Index) const;

    QList<TZuStickyMenuItem> items_;
    QList<QRect> rects_;
    int hotIndex_ = -1;
    int scroll_ = 0;
    int contentHeight_ = 0;
    QRect room_;  // the screen area the menu was opened in
    int updates_ = 0;
    bool pressed_ = false;  // a button went down inside the menu
};

/*
 * Draws and runs a frameless popup list whose rows are painted by hand, except Control rows, which
 * host a child widget placed over the row. Relayout measures every item into rects_ and sizes the
 * window to the screen area it opened on. ItemRect shifts those rects by scroll_, and painting,
 * hit testing, control placement and scrolling all go through it. Insert, Delete and Changed lay
 * the menu out again unless a BeginUpdate/EndUpdate block is open. Mouse moves set the hot item, a
 * press inside the menu arms the next release to click, and hiding reports through OnClose.
 */
#include "views/ZuStickyMenu.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>

#include <utility>

namespace {

// The left strip for the check box or icon; captions and splitter lines start after it.
constexpr int kGutter = 26;
constexpr int kMinWidth = 200;
constexpr int kSplitterHeight = 7;
constexpr int kIconSize = 16;

}  // namespace

// Frameless: no platform may put a frame around the menu and move its rows off the point it opens at.
TZuStickyMenu::TZuStickyMenu(QWidget* Owner) : QWidget(Owner, Qt::Popup | Qt::FramelessWindowHint)
{
    // Without mouse tracking, mouseMoveEvent would fire only while a button is held, so hovering
    // could not set the hot item.
    setMouseTracking(true);
    // The mouse press that closes the popup is not replayed to the widget under it.
    setAttribute(Qt::WA_NoMouseReplay);
    (dmGlobal ? dmGlobal->AdvMenuStyler : TZuMenuStyler()).Apply(*this);
    setAutoFillBackground(true);
}

void TZuStickyMenu::Insert(int Index, const TZuStickyMenuItem& NewItem)
{
    items_.insert(Index, NewItem);
    // The control becomes a child of the menu, and Delete destroys it.
    if (NewItem.Control)
        NewItem.Control->setParent(this);
    // Keeps the hot index on the same entry after the rows from Index down shift by one.
    if (hotIndex_ >= Index)
        ++hotIndex_;
    Changed();
}

void TZuStickyMenu::Delete(int Index)
{
    delete items_[Index].Control;
    items_.removeAt(Index);
    // If the hot item itself is gone, nothing stays highlighted; a later hot item moves up by one.
    if (hotIndex_ == Index)
        hotIndex_ = -1;
    else if (hotIndex_ > Index)
        --hotIndex_;
    Changed();
}

void TZuStickyMenu::EndUpdate()
{
    // Only the outermost EndUpdate lays out again: two nested BeginUpdate calls need two EndUpdate
    // calls.
    if (--updates_ == 0)
        Changed();
}

void TZuStickyMenu::Changed()
{
    if (updates_ > 0)
        return;
    Relayout();
    update();
}

void TZuStickyMenu::SetHotIndex(int Index)
{
    if (Index == hotIndex_)
        return;
    hotIndex_ = Index;
    ScrollIntoView(Index);
    update();
}

int TZuStickyMenu::RowHeight(const TZuStickyMenuItem& item) const
{
    switch (item.Style) {
    case TZuMenuItemStyle::Splitter:
        return kSplitterHeight;
    case TZuMenuItemStyle::Control:
        // A Control row takes the widget's preferred height plus the 3-pixel insets above and
        // below that PlaceControls removes; with no widget, the row takes no room.
        return item.Control ? item.Control->sizeHint().height() + 6 : 0;
    default:
        return std::max(fontMetrics().height() + 8, 22);
    }
}

QRect TZuStickyMenu::Room() const
{
    if (room_.isValid())
        return room_;
    const QScreen* shown = screen();
    return shown ? shown->availableGeometry() : QRect();
}

void TZuStickyMenu::Relayout()
{
    int width = kMinWidth;
    for (const TZuStickyMenuItem& item : items_) {
        if (item.Control)
            width = std::max(width, item.Control->sizeHint().width() + 8);
        else
            width = std::max(width, kGutter + 8 + fontMetrics().horizontalAdvance(item.Caption) + 12);
    }
    // Many or long tags would run off the screen: the menu keeps to it, eliding captions and scrolling.
    const QRect room = Room();
    if (room.isValid())
        width = std::min(width, std::max(kMinWidth, room.width() / 2));
    rects_.clear();
    int y = 2;
    for (const TZuStickyMenuItem& item : items_) {
        // A hidden item keeps an empty rect, so rects_ stays index-aligned with items_.
        const int height = item.Visible ? RowHeight(item) : 0;
        rects_.append(QRect(2, y, width - 4, height));
        y += height;
    }
    contentHeight_ = y + 2;
    // The window never grows taller than the screen; the rest of the rows are reached by
    // scrolling.
    resize(width, room.isValid() ? std::min(contentHeight_, room.height()) : contentHeight_);
    // This re-clamps the old offset to the new height and places the controls.
    ScrollTo(scroll_);
    if (isVisible())
        KeepInRoom();
}

// A menu that grows while open (a wider search row, longer captions) stays on its screen.
void TZuStickyMenu::KeepInRoom()
{
    const QRect room = Room();
    if (!room.isValid())
        return;
    // right()+1 is the first pixel past the room, so the whole window ends up inside it.
    move(std::max(room.left(), std::min(x(), room.right() + 1 - width())),
         std::max(room.top(), std::min(y(), room.bottom() + 1 - height())));
}

void TZuStickyMenu::PlaceControls()
{
    for (int i = 0; i < Count(); ++i)
        if (QWidget* control = items_[i].Control) {
            // Control widgets are real children, so hidden items must hide them too.
            control->setVisible(items_[i].Visible);
            control->setGeometry(ItemRect(i).adjusted(2, 3, -2, -3));
        }
}

void TZuStickyMenu::ScrollTo(int Offset)
{
    // For example, 900 pixels of content in a 600-pixel window allow offsets from 0 to 300; a menu
    // that fits always stays at 0.
    scroll_ = std::clamp(Offset, 0, std::max(0, contentHeight_ - height()));
    PlaceControls();
    update();
}

void TZuStickyMenu::ScrollIntoView(int Index)
{
    const QRect r = ItemRect(Index);
    if (r.isEmpty())
        return;
    // A row above the window scrolls up to its top; a row past the bottom scrolls down until its
    // bottom and the 2-pixel margin show.
    if (r.top() < 0)
        ScrollTo(scroll_ + r.top());
    else if (r.bottom() >= height())
        ScrollTo(scroll_ + r.bottom() - height() + 1 + 2);
}

QRect TZuStickyMenu::ItemRect(int Index) const
{
    return Index >= 0 && Index < rects_.size() ? rects_[Index].translated(0, -scroll_) : QRect();
}

int TZuStickyMenu::ItemAt(const QPoint& Pos) const
{
    // Splitter and control rows are returned too; Selectable keeps them from hover and clicks.
    for (int i = 0; i < rects_.size(); ++i)
        if (items_[i].Visible && ItemRect(i).contains(Pos))
            return i;
    return -1;
}

bool TZuStickyMenu::Selectable(int Index) const
{
    if (Index < 0 || Index >= Count() || !items_[Index].Visible)
        return false;
    const TZuMenuItemStyle style = items_[Index].Style;
    return style == TZuMenuItemStyle::Normal || style == TZuMenuItemStyle::CheckBox;
}

void TZuStickyMenu::Popup(const QPoint& ScreenPos)
{
    const QScreen* screen = QGuiApplication::screenAt(ScreenPos);
    // The screen under the opening point bounds the menu; if none is found, Room falls back to the
    // widget's own screen.
    room_ = screen ? screen->availableGeometry() : QRect();
    scroll_ = 0;
    Relayout();
    // Kept on the screen, as any popup menu is: flipped left or up where it would run off.
    QPoint pos = ScreenPos;
    if (room_.isValid()) {
        const QRect room = room_;
        // Horizontally the menu slides left just enough to fit. Vertically it opens upward when it
        // would pass the bottom: a 300-pixel menu at y=900 on a screen ending at 1080 opens at
        // y=600.
        pos.setX(std::max(room.left(), std::min(pos.x(), room.right() + 1 - width())));
        if (pos.y() + height() > room.bottom() + 1)
            pos.setY(std::max(room.top(), pos.y() - height()));
    }
    move(pos);
    show();
    raise();
    // The first visible control, such as a search field, takes keyboard focus.
    for (const TZuStickyMenuItem& item : items_)
        if (item.Control && item.Visible) {
            item.Control->setFocus(Qt::PopupFocusReason);
            break;
        }
}

void TZuStickyMenu::ClickItem(int Index)
{
    if (!Selectable(Index))
        return;
    TZuStickyMenuItem& item = items_[Index];
    if (item.Style == TZuMenuItemStyle::CheckBox) {
        item.Checked = !item.Checked;
        update(ItemRect(Index));
        // The state is toggled before closing, so OnCheckClick sees the new value.
        if (item.AutoClose)
            close();
        if (OnCheckClick)
            OnCheckClick(Index);
        return;
    }
    const std::function<void()> click = item.OnClick;  // the handler may rebuild the items
    // Closing hides the menu, which runs OnClose through hideEvent before the item's handler.
    if (item.AutoClose)
        close();
    if (click)
        click();
}

void TZuStickyMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Clipped inside the border, so rows that are partly scrolled out do not paint over it.
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    for (int i = 0; i < Count(); ++i)
        if (items_[i].Visible && i < rects_.size() && ItemRect(i).intersects(rect()))
            PaintItem(painter, i);
}

void TZuStickyMenu::PaintItem(QPainter& painter, int Index) const
{
    const TZuStickyMenuItem& item = items_[Index];
    const QRect r = ItemRect(Index);
    if (item.Style == TZuMenuItemStyle::Splitter) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.left() + kGutter, r.center().y(), r.right() - 2, r.center().y());
        return;
    }
    // Control rows are drawn by their own widget.
    if (item.Style == TZuMenuItemStyle::Control)
        return;
    if (Index == hotIndex_) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.setBrush(palette().color(QPalette::Highlight).lighter(170));
        painter.drawRoundedRect(r.adjusted(1, 0, -1, -1), 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
    const QRect box(r.left() + 5, r.top() + (r.height() - kIconSize) / 2, kIconSize, kIconSize);
    if (item.Style == TZuMenuItemStyle::CheckBox) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = box;
        option.state = QStyle::State_Enabled | (item.Checked ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    } else if (item.ImageIndex >= 0 && item.ImageIndex < dmImages()->lstCommon.Count()) {
        painter.drawPixmap(box.topLeft(), dmImages()->lstCommon.Pixmap(item.ImageIndex));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    // Plain text: an "&" in a tag name is shown, not taken as a mnemonic.
    const QRect text = r.adjusted(kGutter + 6, 0, -6, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(item.Caption, Qt::ElideRight, text.width()));
}

void TZuStickyMenu::mouseMoveEvent(QMouseEvent* event)
{
    const int index = ItemAt(event->position().toPoint());
    if (Selectable(index))
        SetHotIndex(index);
}

// Records whether the press began inside; mouseReleaseEvent reads the flag and clears it.
void TZuStickyMenu::mousePressEvent(QMouseEvent* event) { pressed_ = rect().contains(event->position().toPoint()); }

// Only a click that began in the menu chooses: the release of the button whose press opened the menu
// (the menu may open before it is let go) is not a choice, and does not close the menu.
void TZuStickyMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // std::exchange clears the flag whatever the outcome, so each press arms only one release.
    if (!std::exchange(pressed_, false) || !rect().contains(event->position().toPoint()))
        return;
    ClickItem(ItemAt(event->position().toPoint()));
}

void TZuStickyMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no hot item (-1), Selectable refuses and nothing happens.
        ClickItem(hotIndex_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TZuStickyMenu::wheelEvent(QWheelEvent* event)
{
    // Each 120-unit wheel notch moves three default row heights, at least 3×22 = 66 pixels;
    // wheeling up lowers the offset.
    const int step = 3 * RowHeight(TZuStickyMenuItem());
    ScrollTo(scroll_ - event->angleDelta().y() * step / 120);
    event->accept();
}

void TZuStickyMenu::hideEvent(QHideEvent* event)
{
    // Clears a press left pending, so the release after the next opening does not click.
    pressed_ = false;
    QWidget::hideEvent(event);
    if (OnClose)
        OnClose();
}

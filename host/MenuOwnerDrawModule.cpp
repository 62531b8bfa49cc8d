/*
 * A QProxyStyle set on each popup menu measures and draws that menu's items by turning each style
 * option into a TItem and passing it to the module's measure and draw methods. The item's caption
 * and shortcut come from the option text split at the tab, its hint from the action's status tip,
 * and a separator's title from its hint or text. Constructing the module registers ApplyToMenu in
 * the application's ApplyMenuLook hook, and destroying it clears the hook again. dmMenuOwnerDraw
 * makes the single module on its first call.
 */
#include "host/MenuOwnerDrawModule.h"

#include "host/ZuAppU.h"
#include "platform/vcl/Colors.h"

#include <QAction>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// The gutter width is shared by measuring, the gutter fill and the text offset, so images and
// captions line up; icons are painted 16 px wide at 4 px into it.
constexpr int kGutterWidth = 26;

// Colours are kept as stored vcl::TColor values and converted once when the module's statics are
// initialised.
QColor C(vcl::TColor stored) { return vcl::ToQColor(stored); }
const QColor kItemBackground = C(16448250);
const QColor kGutter = C(15658729);
const QColor kOutline = C(12961221);
const QColor kSeparatorBackground = C(15656925);
const QColor kSeparatorLowerLine = C(16448250);
const QColor kCaptionText = C(7214336);
const QColor kHintText = C(8421504);
const QColor kDisabledText = C(14599640);
const QColor kCaptionBandTop = C(14599608);
const QColor kCaptionBandBottom = C(15722724);
const QColor kHintBandTop = C(15722724);
const QColor kHintBandBottom = C(14203563);

// The hint font is the item font without bold, italic, underline or strike-out; measuring uses
// this font.
QFont HintFont(const QFont& font)
{
    QFont hint = font;
    hint.setBold(false);
    hint.setItalic(false);
    hint.setUnderline(false);
    hint.setStrikeOut(false);
    return hint;
}

// The point size shrinks by one when it is set, otherwise the pixel size does; a font with neither
// above 1 is left as it is. Measuring uses the larger font, so the drawn hint fits the room
// measured for it.
QFont SmallerHintFont(const QFont& font)
{
    QFont hint = HintFont(font);
    if (hint.pointSizeF() > 1)
        hint.setPointSizeF(hint.pointSizeF() - 1);
    else if (hint.pixelSize() > 1)
        hint.setPixelSize(hint.pixelSize() - 1);
    return hint;
}

// A hint may hold line breaks ("\r\n" as the language table keeps them): each is a line of its own.
QString HintLines(const QString& hint)
{
    QString lines = hint;
    // The pairs go first so "\r\n" becomes one break and not two; then any lone "\r" breaks too.
    // For example, "a\r\nb\rc" gives three lines.
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Width is the widest line; height is one line plus a line spacing for each further line. For
// example, 3 lines with height 13 and spacing 15 give 13 + 2*15 = 43. An empty hint still splits
// into one empty line, so it gives width 0 but one line's height.
QSize HintSize(const QString& hint, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QStringList lines = HintLines(hint).split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() + int(lines.size() - 1) * metrics.lineSpacing()};
}

void FillGradient(QPainter& canvas, const QRect& band, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(band.topLeft(), band.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    canvas.fillRect(band, gradient);
}

// The look over the menu's own style: QMenu asks it to measure and draw each item.
class TZuMenuLookStyle : public QProxyStyle {
public:
    // Parenting the style to the menu makes the menu delete it.
    TZuMenuLookStyle(TdmMenuOwnerDraw* look, QMenu* menu) : look_(look), menu_(menu) { setParent(menu); }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Options of other kinds, or item types IsItem rejects, keep the base style's size.
        if (type != CT_MenuItem || !item || !IsItem(item))
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const TdmMenuOwnerDraw::TItem described = Describe(*item, ActionOf(*item));
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return look_->SeparatorMeasure(described, item->font);
        QSize measured = look_->MenuItemMeasureItem(described, item->font);
        // QMenu adds the widest shortcut's text to the whole column itself; the gap before it is ours.
        if (!described.Shortcut.isEmpty())
            measured.rwidth() -= QFontMetrics(item->font).horizontalAdvance(described.Shortcut);
        return measured;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || !IsItem(item))
            return QProxyStyle::drawControl(element, option, painter, widget);
        // Drawing gets the exact action from the item's position, unlike measuring, which has to
        // look it up by caption.
        const TdmMenuOwnerDraw::TItem described = Describe(*item, menu_->actionAt(item->rect.center()));
        // The look changes the pen, font, brush and render hints; saving and restoring keeps them
        // from leaking into the next item.
        painter->save();
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            look_->SeparatorDrawItem(*painter, item->rect, described, item->font);
        else
            look_->MenuItemDrawItem(*painter, item->rect, described, item->font);
        painter->restore();
    }

    // A titled separator is a heading: QMenu then keeps it also at the top of a menu, where it
    // collapses plain separators.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_SupportsSections)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelMenu) {
            // The outline rectangle is shrunk by one pixel so its right and bottom edges stay
            // inside the panel.
            painter->fillRect(option->rect, kItemBackground);
            painter->setPen(kOutline);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Scrollers, tear-offs, margins and empty areas are left to the base style.
    static bool IsItem(const QStyleOptionMenuItem* item)
    {
        switch (item->menuItemType) {
        case QStyleOptionMenuItem::Normal:
        case QStyleOptionMenuItem::DefaultItem:
        case QStyleOptionMenuItem::SubMenu:
        case QStyleOptionMenuItem::Separator:
            return true;
        default:
            return false;
        }
    }

    // QMenu measures without saying which action: the item is found by its caption (items of the
    // same caption and shortcut measure alike unless their hints differ in height, which they don't).
    const QAction* ActionOf(const QStyleOptionMenuItem& item) const
    {
        const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
        // Only the caption part before the tab is compared, because action text carries no
        // shortcut, while option text may.
        const QString caption = item.text.section(u'\t', 0, 0);
        for (const QAction* action : menu_->actions())
            if (action->isVisible() && action->isSeparator() == separator && action->text() == caption)
                return action;
        return nullptr;
    }

    // One visible icon or checkable action gives every item the gutter, so all captions start at
    // the same offset. Checkable items therefore always have room for their check mark.
    bool MenuHasImages() const
    {
        for (const QAction* action : menu_->actions())
            if (action->isVisible() && (!action->icon().isNull() || action->isCheckable()))
                return true;
        return false;
    }

    TdmMenuOwnerDraw::TItem Describe(const QStyleOptionMenuItem& item, const QAction* action) const
    {
        TdmMenuOwnerDraw::TItem described;
        described.Caption = item.text.section(u'\t', 0, 0);
        // For example, "&Open\tCtrl+O" gives Caption "&Open" and Shortcut "Ctrl+O"; section(…, 1)
        // keeps everything after the first tab.
        described.Shortcut = item.text.section(u'\t', 1);
        described.Enabled = item.state & State_Enabled;
        described.Selected = item.state & State_Selected;
        described.Checked = item.checked;
        described.SubMenu = item.menuItemType == QStyleOptionMenuItem::SubMenu;
        described.HasImages = MenuHasImages();
        described.Action = action;
        // A separator with no status tip uses its own text as its title; any other item uses its
        // status tip, which may be empty.
        if (action)
            described.Hint = action->isSeparator() && action->statusTip().isEmpty() ? action->text()
                                                                                    : action->statusTip();
        return described;
    }

    TdmMenuOwnerDraw* look_;
    QMenu* menu_;
};

}  // namespace

TdmMenuOwnerDraw::TdmMenuOwnerDraw(QObject* Owner) : QObject(Owner)
{
    // The hook holds a pointer to this module; the destructor clears it so the hook never calls
    // into a destroyed module.
    ZuApp()->Hooks.ApplyMenuLook.Register([this](QMenu* Menu) { ApplyToMenu(Menu); });
}

TdmMenuOwnerDraw::~TdmMenuOwnerDraw() { ZuApp()->Hooks.ApplyMenuLook.Register(nullptr); }

void TdmMenuOwnerDraw::ApplyToMenu(QMenu* PopupMenu)
{
    // A menu that already has this look is skipped, so applying it again does not stack styles.
    if (!PopupMenu || dynamic_cast<TZuMenuLookStyle*>(PopupMenu->style()))
        return;
    PopupMenu->setStyle(new TZuMenuLookStyle(this, PopupMenu));  // owned by the menu
}

// Each QMenu gets its own style, so a submenu is styled the same way as a top menu.
void TdmMenuOwnerDraw::ApplyToMenuItem(QMenu* MenuItem) { ApplyToMenu(MenuItem); }

QSize TdmMenuOwnerDraw::MenuItemMeasureItem(const TItem& Item, const QFont& Font) const
{
    const QFontMetrics captionMetrics(Font);
    // Measured with mnemonic handling, so the "&" marks take no width.
    const QSize caption = captionMetrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, Item.Caption);
    int cw = caption.width();
    // The 8 px is the gap between caption and shortcut, and the 12 px leaves room for the submenu
    // arrow drawn at the right.
    if (!Item.Shortcut.isEmpty())
        cw += captionMetrics.horizontalAdvance(Item.Shortcut) + 8;
    if (Item.SubMenu)
        cw += 12;
    const QSize hint = HintSize(Item.Hint, HintFont(Font));
    const int hw = hint.width();
    const int hh = hint.height();
    // Example: caption 60 plus shortcut 40 plus 8 gives 108; a hint 150 wide wins, giving 150 + 8
    // + 26 = 184 with images.
    const int width = std::max(cw, hw) + 8 + (Item.HasImages ? kGutterWidth : 0);
    // Because an empty hint still counts one line, every item is two lines tall.
    return {width, captionMetrics.height() + hh + 8};
}

void TdmMenuOwnerDraw::DrawGutter(QPainter& Canvas, const QRect& R) const
{
    Canvas.fillRect(QRect(R.left(), R.top(), kGutterWidth, R.height()), kGutter);
    Canvas.setPen(kOutline);
    // The gutter's right edge is a one-pixel outline line drawn just past the filled column.
    Canvas.drawLine(R.left() + kGutterWidth, R.top(), R.left() + kGutterWidth, R.bottom());
}

void TdmMenuOwnerDraw::DrawSelection(QPainter& Canvas, const QRect& R, const TItem& Item, int CaptionHeight) const
{
    QPainterPath rounded;
    // Insetting by half a pixel puts the antialiased outline on pixel centres, so it stays one
    // pixel wide.
    rounded.addRoundedRect(QRectF(R).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    Canvas.save();
    Canvas.setClipPath(rounded);
    if (Item.Hint.isEmpty()) {
        FillGradient(Canvas, R, kCaptionBandTop, kCaptionBandBottom);
    } else {
        // The caption band covers the caption height plus 4 px and the hint band the rest. For
        // example, with R spanning rows 0–39 and a caption height of 13, the bands are rows 0–16
        // and 17–39.
        const QRect captionBand(R.left(), R.top(), R.width(), CaptionHeight + 4);
        FillGradient(Canvas, captionBand, kCaptionBandTop, kCaptionBandBottom);
        FillGradient(Canvas, QRect(R.left(), captionBand.bottom() + 1, R.width(), R.bottom() - captionBand.bottom()),
                     kHintBandTop, kHintBandBottom);
    }
    Canvas.restore();
    // Antialiasing is turned on only for the rounded outline and off again, so the text and lines
    // drawn afterwards stay crisp.
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setPen(kOutline);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawPath(rounded);
    Canvas.setRenderHint(QPainter::Antialiasing, false);
}

void TdmMenuOwnerDraw::MenuItemDrawItem(QPainter& Canvas, const QRect& R, const TItem& Item, const QFont& Font) const
{
    const int ch = QFontMetrics(Font).height();
    // Order matters: background, then gutter, then selection over both, then text, so the
    // selection covers the gutter.
    Canvas.fillRect(R, kItemBackground);
    if (Item.HasImages)
        DrawGutter(Canvas, R);
    if (Item.Selected)
        DrawSelection(Canvas, R, Item, ch);
    const int left = R.left() + (Item.HasImages ? kGutterWidth + 4 : 4);
    // The caption and shortcut share one rectangle, the caption aligned left and the shortcut
    // right; it ends 4 px before the item's right edge.
    const QRect text(left, R.top() + 2, R.right() - 4 - left, R.height() - 2);
    Canvas.setFont(Font);
    Canvas.setPen(Item.Enabled ? kCaptionText : kDisabledText);
    Canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, Item.Caption);
    if (!Item.Shortcut.isEmpty())
        Canvas.drawText(text, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, Item.Shortcut);
    if (!Item.Hint.isEmpty()) {
        Canvas.setFont(SmallerHintFont(Font));
        Canvas.setPen(Item.Enabled ? kHintText : kDisabledText);
        // The hint starts 4 px below the caption's line and keeps its line breaks, in the smaller
        // hint font.
        Canvas.drawText(QRect(left, R.top() + ch + 4, text.width(), R.bottom() - (R.top() + ch + 4)),
                        Qt::AlignLeft | Qt::AlignTop, HintLines(Item.Hint));
    }
    const QIcon icon = Item.Action ? Item.Action->icon() : QIcon();
    // An icon takes the gutter box; without one, a checked item gets a check mark glyph there
    // instead.
    if (Item.HasImages && !icon.isNull())
        icon.paint(&Canvas, QRect(R.left() + 4, R.top() + 2, 16, 16), Qt::AlignCenter,
                   Item.Enabled ? QIcon::Normal : QIcon::Disabled);
    else if (Item.HasImages && Item.Checked)
        Canvas.drawText(QRect(R.left() + 4, R.top() + 2, 16, 16), Qt::AlignCenter, QStringLiteral("\u2713"));
    // The submenu arrow sits in the last 12 px, which MenuItemMeasureItem reserved.
    if (Item.SubMenu)
        Canvas.drawText(QRect(R.right() - 12, R.top() + 2, 10, ch), Qt::AlignCenter, QStringLiteral("\u25B8"));
}

QSize TdmMenuOwnerDraw::SeparatorMeasure(const TItem& Item, const QFont& Font) const
{
    // A plain separator is a thin 4 px strip; a titled one is sized to its title plus margins.
    if (Item.Hint.isEmpty())
        return {10, 4};
    const QFontMetrics metrics(Font);
    return {metrics.horizontalAdvance(Item.Hint) + 14, metrics.height() + 8};
}

void TdmMenuOwnerDraw::SeparatorDrawItem(QPainter& Canvas, const QRect& R, const TItem& Item, const QFont& Font) const
{
    Canvas.fillRect(R, kSeparatorBackground);
    // Only a plain separator continues the gutter, so a title runs across the full width.
    if (Item.Hint.isEmpty() && Item.HasImages)
        DrawGutter(Canvas, R);
    Canvas.setPen(kOutline);
    // The two bottom lines, outline colour above a lighter line, give the separator its groove.
    Canvas.drawLine(R.left(), R.bottom() - 1, R.right(), R.bottom() - 1);
    Canvas.setPen(kSeparatorLowerLine);
    Canvas.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
    if (Item.Hint.isEmpty())
        return;
    // A title indents a little further when the menu has images, but not to the gutter's full
    // width.
    const int left = R.left() + (Item.HasImages ? 10 : 4);
    Canvas.setFont(Font);
    Canvas.setPen(kCaptionText);
    Canvas.drawText(QRect(left, R.top(), R.right() - 4 - left, R.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Item.Hint);
}

TdmMenuOwnerDraw* dmMenuOwnerDraw()
{
    // The instance is created on the first call, and its constructor registers the menu look with
    // the application.
    static TdmMenuOwnerDraw* const instance = new TdmMenuOwnerDraw;  // lives as long as the process
    return instance;
}

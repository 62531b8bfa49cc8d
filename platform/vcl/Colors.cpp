/*
 * Converts between TColor values and QColor. A plain value splits into red in the low byte with
 * green and blue above it. System colours are looked up by their low-byte index in the application
 * palette at each call, so they follow palette changes.
 */
#include "platform/vcl/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace vcl {

namespace {

QColor SystemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5:
        return pal.color(QPalette::Base);  // window background
    case 8:
        return pal.color(QPalette::Text);  // window text
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button);  // button face
    case 17:
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return pal.color(QPalette::ButtonText);
    case 16:
        return pal.color(QPalette::Dark);  // button shadow
    case 20:
        return pal.color(QPalette::Light);  // button highlight
    case 23:
        return pal.color(QPalette::ToolTipText);  // info text
    case 24:
        return pal.color(QPalette::ToolTipBase);  // info background
    default:
        // Any other index gets the palette's window colour.
        return pal.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(TColor color)
{
    // Checked first because neither special value has the high bit set, so both would otherwise
    // decode as plain RGB.
    if (color == clNone || color == clDefault)
        return QColor();
    const auto bits = static_cast<unsigned int>(color);
    if (bits & 0x80000000u)
        return SystemColor(static_cast<int>(bits & 0xFF));
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    // Alpha is dropped; for example, pure red gives 0x0000FF.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace vcl

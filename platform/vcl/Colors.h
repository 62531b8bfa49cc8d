#pragma once
// Colours as stored values and markup carry them: Delphi TColor integers, $00BBGGRR, with clNone and
// the system colours ($80000000 | index) as special values.
#include <QColor>

namespace vcl {

using TColor = int;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clNavy = 0x800000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);
constexpr TColor clGrayText = static_cast<TColor>(0x80000011);

// clNone and clDefault give an invalid QColor; system colours come from the application palette.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);  // an invalid colour gives clNone

}  // namespace vcl

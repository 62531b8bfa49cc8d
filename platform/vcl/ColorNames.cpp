/*
 * Maps colour names to TColor values through a fixed table searched from the top. The basic and
 * extra colours carry plain values, clNone and clDefault their special constants, and the system
 * colours come from sys, which sets the high bit over the index as the colour convention requires.
 */
#include "platform/vcl/ColorNames.h"

#include <array>
#include <utility>

namespace vcl {

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

constexpr TColor sys(unsigned index) { return static_cast<TColor>(0x80000000u | index); }

// The size must equal the number of entries. With too few initialisers the trailing entries would
// have a null name that IdentToColor still compares; with too many the code does not compile.
constexpr std::array<NamedColor, 52> kColors{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", sys(0)},
    {"clBackground", sys(1)},
    {"clActiveCaption", sys(2)},
    {"clInactiveCaption", sys(3)},
    {"clMenu", sys(4)},
    {"clWindow", sys(5)},
    {"clWindowFrame", sys(6)},
    {"clMenuText", sys(7)},
    {"clWindowText", sys(8)},
    {"clCaptionText", sys(9)},
    {"clActiveBorder", sys(10)},
    {"clInactiveBorder", sys(11)},
    {"clAppWorkSpace", sys(12)},
    {"clHighlight", sys(13)},
    {"clHighlightText", sys(14)},
    {"clBtnFace", sys(15)},
    {"clBtnShadow", sys(16)},
    {"clGrayText", sys(17)},
    {"clBtnText", sys(18)},
    {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)},
    {"cl3DDkShadow", sys(21)},
    {"cl3DLight", sys(22)},
    {"clInfoText", sys(23)},
    {"clInfoBk", sys(24)},
    {"clHotLight", sys(26)},
    {"clGradientActiveCaption", sys(27)},
    {"clMenuHighlight", sys(29)},
}};

}  // namespace

bool IdentToColor(const QString& Name, TColor& Color)
{
    // A linear scan in which the first name that matches without regard to case wins; several
    // names may share a value.
    for (const NamedColor& entry : kColors)
        if (Name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            Color = entry.color;
            return true;
        }
    return false;
}

}  // namespace vcl

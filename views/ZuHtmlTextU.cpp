/*
 * Lays out and draws the tree-cell markup one character at a time. LayoutHtmlText walks the text
 * once. It applies each tag to a MarkupState and places each printable character with the font and
 * colour then in force, wrapping when a character would pass the right edge. DrawHtmlText,
 * HtmlTextWidth and HtmlTextHeight all run that same layout, so drawing and measuring agree on
 * every position. Tags are uppercased before matching.
 */
#include "views/ZuHtmlTextU.h"

#include "platform/vcl/ColorNames.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The canvas state the markup changes, and the values its closers put back.
struct MarkupState {
    QFont font;
    QColor color;
    QColor brush;
    // A whole QFont rather than a number, so that CopySize can put the size back in the unit it
    // was set in.
    QFont rememberedSize;  // only its size is used
    QString rememberedFamily;
    QColor rememberedColor;
    QColor rememberedBrush;
};

void SetStyle(QFont& font, QChar style, bool on)
{
    if (style == u'B')
        font.setBold(on);
    else if (style == u'I')
        font.setItalic(on);
    else if (style == u'U')
        font.setUnderline(on);
}

// Qt reports a point size of -1 for a font sized in pixels, so the size is copied in whichever
// unit is set.
void CopySize(QFont& to, const QFont& from)
{
    if (from.pixelSize() > 0)
        to.setPixelSize(from.pixelSize());
    else
        to.setPointSizeF(from.pointSizeF());
}

// Each closer restores the single remembered value: <font-size=12>a<font-size=14>b</font-size>
// returns to 12, not to the size in force before the first opener.
void ApplyCloser(MarkupState& s, const QString& name)
{
    if (name.size() == 1)
        SetStyle(s.font, name.at(0), false);
    else if (name == u"FONT-SIZE")
        CopySize(s.font, s.rememberedSize);
    else if (name == u"FONT-FAMILY")
        s.font.setFamily(s.rememberedFamily);
    else if (name == u"FONT-COLOR")
        s.color = s.rememberedColor;
    else if (name == u"COLOUR")
        s.brush = s.rememberedBrush;
}

void ApplyValue(MarkupState& s, const QString& name, const QString& value)
{
    // An empty value leaves both the property and its remembered value untouched.
    if (value.isEmpty())
        return;
    if (name == u"FONT-SIZE") {
        // The current size is remembered before the value is read, so even a value that is not a
        // positive number overwrites the remembered size.
        CopySize(s.rememberedSize, s.font);
        bool ok = false;
        const int size = value.toInt(&ok);
        if (ok && size > 0)
            s.font.setPointSize(size);
    } else if (name == u"FONT-FAMILY") {
        s.rememberedFamily = s.font.family();
        s.font.setFamily(value);
    } else if (name == u"FONT-COLOR") {
        s.rememberedColor = s.color;
        // The result is ignored: an unreadable name or # form leaves the colour unchanged, but the
        // remembered colour is still overwritten.
        ReadMarkupColor(value, s.color);
    } else if (name == u"COLOUR") {
        s.rememberedBrush = s.brush;
        ReadMarkupColor(value, s.brush);
    }
}

void ApplyTag(MarkupState& s, const QString& tag, int& x, int& y, const QRect& rect, int lineHeight)
{
    if (tag.size() == 1)
        SetStyle(s.font, tag.at(0), true);
    else if (tag == u"BR") {
        x = rect.left();
        y += lineHeight;
    } else if (tag.startsWith(u'/'))
        ApplyCloser(s, tag.mid(1));
    else if (const int eq = tag.indexOf(u'='); eq >= 0)
        ApplyValue(s, tag.left(eq), tag.mid(eq + 1));
}

bool ReadHexPair(const QString& text, int at, int& value)
{
    bool ok = false;
    value = text.mid(at, 2).toInt(&ok, 16);
    // The length test rejects a pair cut off by the end of the text: for "#F", toInt reads 15 from
    // "F", but the check fails.
    return ok && text.mid(at, 2).size() == 2;
}

}  // namespace

bool ReadMarkupColor(const QString& Value, QColor& Color)
{
    if (Value.size() >= 2 && Value.left(2).toUpper() == u"CL") {
        vcl::TColor named = 0;
        if (!vcl::IdentToColor(Value, named))
            return false;
        Color = vcl::ToQColor(named);
        return true;
    }
    if (Value.startsWith(u'#')) {
        int r = 0, g = 0, b = 0;
        // Characters after the sixth digit are ignored, so "#102030FF" reads only its first three
        // pairs.
        if (!ReadHexPair(Value, 1, r) || !ReadHexPair(Value, 3, g) || !ReadHexPair(Value, 5, b))
            return false;
        Color = QColor(r, g, b);
        return true;
    }
    bool ok = false;
    // A number that fails to parse gives black and still returns true, so only a bad name or a bad
    // # form returns false.
    const qlonglong number = Value.startsWith(u'$') ? Value.mid(1).toLongLong(&ok, 16) : Value.toLongLong(&ok);
    Color = vcl::ToQColor(ok ? vcl::TColor(number) : vcl::clBlack);
    return true;
}

TZuHtmlLayout LayoutHtmlText(const QRect& Rect, const QFont& Font, const QColor& Color, const QString& Text)
{
    // The remembered values start as the entry state, so a closer with no opener before it returns
    // to Font and Color.
    MarkupState s{Font, Color, QColor(Qt::transparent), Font, Font.family(), Color, QColor(Qt::transparent)};
    // The line height comes from the entry font and stays fixed, so a larger font-size does not
    // make its line taller.
    const int lineHeight = QFontMetrics(Font).height();
    int x = Rect.left();
    int y = Rect.top() + 2;
    TZuHtmlLayout out;
    for (int i = 0; i < Text.size(); ++i) {
        const QChar ch = Text.at(i);
        if (ch == u'<') {
            int end = Text.indexOf(u'>', i + 1);
            // An unclosed "<" takes the rest of the text as its tag, so nothing after it is
            // placed.
            if (end < 0)
                end = int(Text.size());
            ApplyTag(s, Text.mid(i + 1, end - i - 1).toUpper(), x, y, Rect, lineHeight);
            i = end;
            continue;
        }
        // Control characters, line breaks included, are skipped without moving x; only <br> starts
        // a new line.
        if (ch.unicode() < 32)
            continue;
        QString glyph(ch);
        if (ch.isHighSurrogate() && i + 1 < Text.size())
            glyph += Text.at(++i);
        const int w = QFontMetrics(s.font).horizontalAdvance(glyph);
        // With Rect from x 0 to 99, a 10-pixel glyph at x 92 would end at 102, which is past 100,
        // so it wraps. A glyph wider than the whole rectangle is still placed at the start of the
        // next line.
        if (x + w > Rect.right() + 1) {
            x = Rect.left();
            y += lineHeight;
        }
        // A space that would start a line is dropped, whether the line starts by wrapping, at <br>
        // or at the very beginning.
        if (ch == u' ' && x == Rect.left())
            continue;
        // Drawn test with Rect top 0 and height 20 (bottom 19) and lineHeight 15: the first line
        // at y 2 ends at 17, which is below 20, so it is drawn; the second line at y 17 ends at
        // 32, so it is not.
        out.Glyphs.push_back({glyph, QPoint(x, y), s.font, s.color, y + lineHeight < Rect.bottom() + 1});
        x += w;
    }
    out.EndX = x;
    return out;
}

namespace {
constexpr int kUnbounded = 1 << 24;
}  // namespace

int HtmlTextWidth(const QFont& Font, const QString& Text)
{
    // This rectangle is large enough that ordinary text neither wraps nor is marked undrawn, so
    // only <br> starts new lines.
    const TZuHtmlLayout layout = LayoutHtmlText(QRect(0, 0, kUnbounded, kUnbounded), Font, Qt::black, Text);
    int width = 0;
    for (const TZuHtmlGlyph& g : layout.Glyphs)
        width = std::max(width, g.Pos.x() + QFontMetrics(g.Font).horizontalAdvance(g.Text));
    return width;
}

int HtmlTextHeight(const QFont& Font, const QString& Text, int Width)
{
    const TZuHtmlLayout layout = LayoutHtmlText(QRect(0, 0, Width, kUnbounded), Font, Qt::black, Text);
    if (layout.Glyphs.empty())
        return 0;
    // A character is drawn when its line ends above the rectangle's bottom edge.
    return layout.Glyphs.back().Pos.y() + QFontMetrics(Font).height() + 1;
}

int DrawHtmlText(const QRect& Rect, QPainter& Canvas, const QString& Text)
{
    // The painter's current state is the entry state, so markup left open by an earlier call
    // carries on into this one.
    const TZuHtmlLayout layout = LayoutHtmlText(Rect, Canvas.font(), Canvas.pen().color(), Text);
    for (const TZuHtmlGlyph& g : layout.Glyphs) {
        if (!g.Drawn)
            continue;
        Canvas.setFont(g.Font);
        Canvas.setPen(g.Color);
        Canvas.drawText(QRect(g.Pos, QSize(Rect.width(), Rect.height())), Qt::AlignLeft | Qt::AlignTop, g.Text);
    }
    if (!layout.Glyphs.empty()) {
        // The painter ends in the last glyph's font and colour, even when that glyph was not
        // drawn; with no glyphs, it keeps its entry state.
        Canvas.setFont(layout.Glyphs.back().Font);
        Canvas.setPen(layout.Glyphs.back().Color);
    }
    return layout.EndX;
}

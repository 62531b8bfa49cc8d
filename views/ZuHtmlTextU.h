#pragma once
// The small markup of tree cells: <b> <i> <u> and their closers, <br>, and font-size=, font-family=,
// font-color=, colour= with their closers. One remembered value per property (no stack): a closer
// puts back the value in force before the last opener of its kind. A "<" always starts a tag.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// One character as it is placed: drawn only when it lies wholly above the rectangle's bottom.
struct TZuHtmlGlyph {
    QString Text;
    QPoint Pos;  // top left
    QFont Font;
    QColor Color;
    bool Drawn = true;
};

struct TZuHtmlLayout {
    std::vector<TZuHtmlGlyph> Glyphs;
    int EndX = 0;  // x after the last character, counted also for characters not drawn
};

// Places Text inside Rect starting from Font and Color (the canvas's state at entry).
TZuHtmlLayout LayoutHtmlText(const QRect& Rect, const QFont& Font, const QColor& Color, const QString& Text);

// Draws Text inside Rect with the painter's font and pen colour as the entry state; returns the x
// after the last character. The painter keeps the state the markup left, as a canvas would.
int DrawHtmlText(const QRect& Rect, QPainter& Canvas, const QString& Text);

// The width of the widest line of Text laid out unwrapped from Font.
int HtmlTextWidth(const QFont& Font, const QString& Text);

// The height a rectangle Width wide needs to draw every character of Text from Font; 0 for no text.
int HtmlTextHeight(const QFont& Font, const QString& Text, int Width);

// A colour value of the markup: a colour name ("clRed", any case), "#RRGGBB", or a stored colour number
// (decimal or "$" hexadecimal; blue, green, red from high to low; anything else is black). False when
// the value cannot be read.
bool ReadMarkupColor(const QString& Value, QColor& Color);

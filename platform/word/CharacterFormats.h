#pragma once
// The character formats that Qt's text formats hold only in part, in the terms files and the object
// model use: Word's highlight colour indexes, character spacing in points, the double strike line.
// The object model and every codec go through these, so a format means the same everywhere.
#include <QColor>
#include <QTextCharFormat>

class QTextDocument;

namespace word {

// Word's highlight colours (WdColorIndex): 0 none, 1 black ... 16 light grey.
inline constexpr int NoHighlight = 0;
inline constexpr int HighlightColorCount = 16;

// The text's background is its highlight when it has one of the highlight colours; any other
// colour is shading, which files may bring and writers keep as it is.
int HighlightOf(const QTextCharFormat& format);      // NoHighlight without a highlight colour
int HighlightIndexOf(const QColor& color);           // likewise, for a colour
QColor BackgroundOf(const QTextCharFormat& format);  // invalid without a background
// Gives the text the background of that index (NoHighlight: the background goes). Throws
// OleError for an index outside 0..16.
void SetHighlight(QTextCharFormat& format, int index);
// The highlight index whose colour is nearest to a colour of a file (an invalid colour: none).
int NearestHighlight(const QColor& color);
QColor HighlightColor(int index);
// The name a .docx gives the highlight (w:highlight w:val), and back; unknown names: none.
const char* HighlightName(int index);
int HighlightFromName(const char* name);

// Character spacing: points to add after each character (negative condenses). Shown through Qt's
// letter spacing in pixels of the 96-an-inch layout.
double CharacterSpacing(const QTextCharFormat& format);
void SetCharacterSpacing(QTextCharFormat& format, double points);

// Lays the text's character spacing out for a device of that resolution in place of 96 dots an
// inch (Qt keeps letter spacing in the device's pixels); for a copy printed on that device.
void FitCharacterSpacing(QTextDocument& text, double dotsPerInch);

bool DoubleStrike(const QTextCharFormat& format);
void SetDoubleStrike(QTextCharFormat& format, bool on);

}  // namespace word

#pragma once
// A paragraph's border lines and shading in RTF: \brdrt, \brdrl, \brdrb, \brdrr (or \box) name a
// side, the words after them (\brdrs, \brdrw, \brsp, \brdrcf ...) describe its line; \cbpat is the
// shading's colour.
#include "platform/word/ParagraphBorders.h"

#include <QByteArray>

#include <functional>

namespace word::formats::rtf {

// The side that border words describe: -1 none (cell, row and character borders have other words
// for their sides and leave it there), 0 top, 1 left, 2 bottom, 3 right, 4 all four (\box).
struct BorderSide {
    int side = -1;
};

// Reads a paragraph border or shading word into the block format; false when it is not one.
bool ReadBorderWord(const QByteArray& word, int parameter, BorderSide& current, QTextBlockFormat& block,
                    const std::function<QColor(int)>& color);

// One line's words (\brdrs, \brdrw, \brsp, \brdrcf): whether the word is one, reading it into
// the line, and a line's words.
bool IsLineWord(const QByteArray& word);
void ReadLineWord(const QByteArray& word, int parameter, BorderLine& line, const std::function<QColor(int)>& color);
QByteArray LineWords(const BorderLine& line, const std::function<int(const QColor&)>& colorIndex);

// The words of those borders and that shading (an invalid colour: none), colours as numbered by
// colorIndex.
QByteArray BorderWords(const ParagraphBorders& borders, const std::function<int(const QColor&)>& colorIndex);
QByteArray ShadingWords(const QColor& shading, const std::function<int(const QColor&)>& colorIndex);

}  // namespace word::formats::rtf

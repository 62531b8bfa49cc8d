/*
 * Reads and writes the RTF words for a paragraph's borders and shading. The caller feeds in one
 * word at a time, and a BorderSide carries which side the line words that follow apply to. Writing
 * produces each side's words from a ParagraphBorders.
 */
#include "platform/word/formats/RtfBorders.h"

#include "platform/word/formats/TermTable.h"

namespace word::formats::rtf {

namespace {

// The values are the side indices of BorderSide and of Side below: 0 top, 1 left, 2 bottom, 3
// right, 4 all four.
constexpr Term kSideWords[] = {{0, "brdrt"}, {1, "brdrl"}, {2, "brdrb"}, {3, "brdrr"}, {4, "box"}};
// Line styles this program does not draw are read as the nearest one it draws (a hairline, waves,
// 3D lines as a single line; thin-thick pairs as a double line), so that no border is lost.
constexpr Term kStyleWords[] = {
    {int(BorderStyle::Single), "brdrs"},        {int(BorderStyle::Double), "brdrdb"},
    {int(BorderStyle::Dotted), "brdrdot"},      {int(BorderStyle::Dashed), "brdrdash"},
    {int(BorderStyle::Thick), "brdrth"},        {int(BorderStyle::None), "brdrnone"},
    {int(BorderStyle::Single), "brdrsh"},       {int(BorderStyle::Single), "brdrtriple"},
    {int(BorderStyle::Single), "brdrwavy"},     {int(BorderStyle::Dashed), "brdrdashsm"},
    {int(BorderStyle::Dotted), "brdrdashd"},    {int(BorderStyle::Single), "brdrhair"},
    {int(BorderStyle::Dashed), "brdrdashdd"},   {int(BorderStyle::Dashed), "brdrdashdotstr"},
    {int(BorderStyle::Double), "brdrwavydb"},   {int(BorderStyle::Single), "brdremboss"},
    {int(BorderStyle::Single), "brdrengrave"},  {int(BorderStyle::Single), "brdrinset"},
    {int(BorderStyle::Single), "brdroutset"},   {int(BorderStyle::Single), "brdrframe"},
    {int(BorderStyle::Double), "brdrtnthsg"},   {int(BorderStyle::Double), "brdrthtnsg"},
    {int(BorderStyle::Double), "brdrtnthtnsg"}, {int(BorderStyle::Double), "brdrtnthmg"},
    {int(BorderStyle::Double), "brdrthtnmg"},   {int(BorderStyle::Double), "brdrtnthtnmg"},
    {int(BorderStyle::Double), "brdrtnthlg"},   {int(BorderStyle::Double), "brdrthtnlg"},
    {int(BorderStyle::Double), "brdrtnthtnlg"}};

BorderLine& Side(ParagraphBorders& borders, int index)
{
    // Any index other than 0, 1 or 2 gives the right side; callers pass 0 to 3.
    return index == 0 ? borders.top : index == 1 ? borders.left : index == 2 ? borders.bottom : borders.right;
}

// Word("brdrw", 15) gives "\brdrw15".
QByteArray Word(const char* word, long long value) { return QByteArray("\\") + word + QByteArray::number(value); }

}  // namespace

bool ReadBorderWord(const QByteArray& word, int parameter, BorderSide& current, QTextBlockFormat& block,
                    const std::function<QColor(int)>& color)
{
    if (word == "cbpat") {
        const QColor c = color(parameter);
        // An invalid colour from the callback clears the shading rather than keeping the previous
        // one.
        c.isValid() ? block.setBackground(c) : block.setBackground(Qt::NoBrush);
        return true;
    }
    if (const int side = ValueFor(kSideWords, word.constData(), -1); side >= 0) {
        current.side = side;
        return true;
    }
    if (word.startsWith("clbrdr") || word.startsWith("trbrdr") || word == "chbrdr" || word.startsWith("pgbrdr")) {
        // Returning false leaves these words to the caller, and the reset keeps the line words
        // after them off the paragraph.
        current.side = -1;  // borders of something else follow
        return false;
    }
    if (current.side < 0 || !IsLineWord(word))
        return false;
    ParagraphBorders borders = BordersOf(block);
    // \box (side 4) writes the same line word into all four sides. The borders are read from the
    // block, changed, and set back as a whole.
    for (int i = 0; i < 4; ++i)
        if (current.side == i || current.side == 4)
            ReadLineWord(word, parameter, Side(borders, i), color);
    SetBorders(block, borders);
    return true;
}

bool IsLineWord(const QByteArray& word)
{
    return ValueFor(kStyleWords, word.constData(), -1) >= 0 || word == "brdrw" || word == "brsp" || word == "brdrcf";
}

void ReadLineWord(const QByteArray& word, int parameter, BorderLine& line, const std::function<QColor(int)>& color)
{
    if (ValueFor(kStyleWords, word.constData(), -1) >= 0)
        line.style = BorderStyle(ValueFor(kStyleWords, word.constData(), 0));
    else if (word == "brdrw")
        line.width = std::clamp(parameter, 0, 1440) / 20.0;
    else if (word == "brsp")
        line.space = std::clamp(parameter, 0, 31680) / 20.0;
    else if (word == "brdrcf")
        line.color = color(parameter);
}

QByteArray LineWords(const BorderLine& line, const std::function<int(const QColor&)>& colorIndex)
{
    // The style word is always written, so a none line is just its style word. Because several
    // words read as one style, only one of them can be written back out.
    QByteArray out = QByteArray("\\") + WordFor(kStyleWords, int(line.style));
    if (line.isNone())
        return out;
    // Points are turned back into rounded twips: 0.75 points gives \brdrw15, and no spacing gives
    // \brsp0.
    out += Word("brdrw", qRound(line.width * 20)) + Word("brsp", qRound(line.space * 20));
    if (line.color.isValid())
        out += Word("brdrcf", colorIndex(line.color));
    return out;
}

QByteArray BorderWords(const ParagraphBorders& borders, const std::function<int(const QColor&)>& colorIndex)
{
    QByteArray out;
    ParagraphBorders copy = borders;
    for (int i = 0; i < 4; ++i) {
        // Each of the four sides is written on its own, in the order top, left, bottom, right,
        // even when it has no line; \box is never written.
        out += QByteArray("\\") + WordFor(kSideWords, i) + LineWords(Side(copy, i), colorIndex);
    }
    return out;
}

QByteArray ShadingWords(const QColor& shading, const std::function<int(const QColor&)>& colorIndex)
{
    // An invalid colour is written as \cbpat0.
    return Word("cbpat", shading.isValid() ? colorIndex(shading) : 0);
}

}  // namespace word::formats::rtf

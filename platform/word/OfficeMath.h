#pragma once
// An equation (Office Math) is kept as its text in linear form (a/(b+1)), which the view shows,
// carrying the markup it came in unchanged: a .docx writes that markup back while the text is as it
// was read; a format without equations keeps the text alone.
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace word {

// char: QString, the equation's markup (an m:oMath or m:oMathPara element with its namespace).
inline constexpr int OfficeMathProperty = QTextFormat::UserProperty + 0x500;

// How many equations the text holds.
int EquationCount(const QTextDocument& text);
// Whether files of the save format keep equations as equations (others keep their text alone).
bool FormatKeepsEquations(int saveFormat);

}  // namespace word

#pragma once
// An equation (Office Math) is kept as its text, which the view shows, carrying the markup it came
// in unchanged: a .docx writes that markup back while the text is as it was read; a format without
// equations keeps the text alone.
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
// What a save of the text into saveFormat tells the writer when its equations became their text;
// empty when none did. Every path that writes such a file says it in these words.
QString EquationsSavedAsText(const QTextDocument& text, int saveFormat);

}  // namespace word

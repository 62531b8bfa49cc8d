#pragma once
// A horizontal rule (a scene break drawn across the page) is a paragraph marked with Qt's trailing
// ruler, so the view, the PDF and the web page draw it as a line; the codecs read and write it as
// the rule shape of their format.
#include <QTextBlockFormat>

namespace word {

bool IsHorizontalRule(const QTextBlockFormat& format);
// The paragraph ends in a rule across the whole width of the text.
void SetHorizontalRule(QTextBlockFormat& format, bool on);

}  // namespace word

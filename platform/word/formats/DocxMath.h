#pragma once
// Office Math in .docx: an equation is read as its text with its markup carried along (OfficeMath.h)
// and written back as that markup.
#include <QString>

#include <pugixml.hpp>

namespace word::formats::docx {

bool IsMath(pugi::xml_node node);  // m:oMath or m:oMathPara
// The equation as the view shows it: its linear form (MathLinearForm.h).
QString MathText(pugi::xml_node math);
// The element as markup that stands alone (its namespace declared on it).
QString MathMarkup(pugi::xml_node math);
// The text of the equation the markup holds; empty when it does not parse.
QString MarkupText(const QString& markup);
// Appends the equation to the paragraph.
void AppendMath(pugi::xml_node paragraph, const QString& markup);

}  // namespace word::formats::docx

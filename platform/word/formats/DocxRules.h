#pragma once
// Horizontal rules in .docx: the rule shape other word processors write for a scene break (a VML
// rectangle marked as a rule, a thin rectangle or a drawn line) is read as a rule, and a rule is
// written as the marked rectangle.
#include <pugixml.hpp>

namespace word::formats::docx {

// Whether the drawing (a w:pict, a w:drawing or the chosen content of an alternative) is a rule.
bool IsRuleDrawing(pugi::xml_node holder);
// Appends a run holding a rule to the paragraph.
void AppendRuleRun(pugi::xml_node paragraph);

}  // namespace word::formats::docx

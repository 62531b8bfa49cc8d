#pragma once
// An equation (Office Math markup) as one line of text a reader can follow: fractions as a/(b+1),
// scripts as x_i^2, sums and integrals as ∑_(k=1)^n k, roots as √(x), delimiters with their
// brackets, matrices as ■(a&b@c&d), in the manner of the linear format of equations. The text a
// document shows of an equation, and so what any file without equations gets of it.
#include <QString>

#include <pugixml.hpp>

namespace word::formats {

// The linear form of an m:oMath or m:oMathPara element (or of any part of one).
QString MathLinearForm(pugi::xml_node math);

}  // namespace word::formats

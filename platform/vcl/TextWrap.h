#pragma once
// Word wrap as the platform does it: breaks after one of breakChars so that no line is longer than
// maxCol where a break character allows, inserting lineBreak; blanks at the start of a new line are
// dropped; existing line breaks stay and start a new count; text inside single or double quotes is
// never broken.
#include <QString>

namespace vcl {

QString WrapText(const QString& text, const QString& lineBreak, const QString& breakChars, int maxCol);

}  // namespace vcl

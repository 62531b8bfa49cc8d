#pragma once
// The named colours of the colour table ("clRed", "clWindow", ...), as markup and stored values name them.
#include "platform/vcl/Colors.h"

#include <QString>

namespace vcl {

// Name is compared without regard to case; false, Color unchanged, for a name not in the table.
bool IdentToColor(const QString& Name, TColor& Color);

}  // namespace vcl

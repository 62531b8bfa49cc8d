#include "views/PrjMgrTreeU.h"

std::unique_ptr<IZuPrjMgrTree> CreatePrjMgrTree(QWidget* /*Owner*/, TZuProject* /*Project*/) { return nullptr; }

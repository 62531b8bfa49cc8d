#pragma once
// A dialog made at least as wide as its caption needs on a title bar, so that the window manager
// does not cut the caption short.
class QWidget;

namespace word::ui {

void KeepTitleWhole(QWidget& dialog);

}  // namespace word::ui

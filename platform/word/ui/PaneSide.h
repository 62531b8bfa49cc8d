#pragma once
// The four sides of a word-processor window where add-in panes dock.
namespace word::ui {

enum class PaneSide { Left, Top, Right, Bottom };

inline bool IsVerticalSide(PaneSide side) { return side == PaneSide::Left || side == PaneSide::Right; }

}  // namespace word::ui

#pragma once
// Numbers read from files, held to what a document can use, so a damaged or hostile value cannot
// reach the layout as a page miles wide or a letter taller than any page.
#include <algorithm>

namespace word::formats {

// The largest page there is, 22 inches, bounds every length either way.
inline constexpr double kMaxLengthPoints = 1584.0;
inline constexpr double kMinFontPoints = 1.0;
inline constexpr double kMaxFontPoints = 1638.0;

inline double FileLength(double points) { return std::clamp(points, -kMaxLengthPoints, kMaxLengthPoints); }
inline double FileFontSize(double points) { return std::clamp(points, kMinFontPoints, kMaxFontPoints); }

}  // namespace word::formats

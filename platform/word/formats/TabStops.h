#pragma once
// Tab stops are laid out in the layout's pixels and stored by files in twips; a right stop's leader
// rides in the tab's delimiter (platform/word/TabLeaders.h).
#include <QTextOption>

namespace word::formats {

inline constexpr double kTabPixelsPerPoint = 96.0 / 72.0;

inline QTextOption::Tab TabAtTwips(int twips, QTextOption::TabType type, QChar leader)
{
    return QTextOption::Tab(twips / 20.0 * kTabPixelsPerPoint, type, leader);
}

inline int TabTwips(const QTextOption::Tab& tab) { return qRound(tab.position / kTabPixelsPerPoint * 20.0); }

}  // namespace word::formats

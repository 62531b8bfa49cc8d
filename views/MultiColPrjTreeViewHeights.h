#pragma once
// The outline's row heights, measured once per change. A row keeps its height while what it was
// measured from stays: its texts, dates, child count and depth (the row's key), and the font and the
// widths of the wrapping columns and the day (the layout's key, common to all rows; a new one forgets
// every row: a date reads "Today" or "Yesterday" by the day it is drawn on).
// The tags of a title are not in the key: notices of changes forget the row (Forget).
#include "model/ZuDocU.h"

#include <QHash>
#include <QString>

#include <array>

class TOutlineRowHeights {
public:
    struct TRowKey {
        QString Title;
        QString Synopsis;
        QString Notes;
        TDateTime ModifiedTime = 0;
        TDateTime CreatedTime = 0;
        int ChildCount = -1;  // the count the title shows; -1 when it shows none
        int Depth = 0;
        bool operator==(const TRowKey&) const = default;
    };
    struct TLayoutKey {
        QString Font;
        std::array<int, 3> Widths{};  // title, synopsis, notes; -1 for a hidden column
        int Indentation = 0;
        int Day = 0;
        bool operator==(const TLayoutKey&) const = default;
    };

    // Doc's stored height for Row under Layout; -1 when it must be measured.
    int Find(const TZuDoc* Doc, const TRowKey& Row, const TLayoutKey& Layout);
    void Store(const TZuDoc* Doc, const TRowKey& Row, int Height);
    // Doc's stored height, forgotten; -1 when none was stored.
    int Forget(const TZuDoc* Doc);
    void Clear() { rows_.clear(); }

private:
    struct TEntry {
        TRowKey Key;
        int Height = 0;
    };
    TLayoutKey layout_;
    QHash<const TZuDoc*, TEntry> rows_;
};

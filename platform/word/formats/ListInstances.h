#pragma once
// The numberings a writer gives a text's lists: the lists of one group (the levels of a multilevel
// list and their runs) share one, every other list has its own. A numbering's levels come from its
// lists; a level none of them uses numbers as the nearest level above it that one does.
#include "platform/word/formats/ListLevels.h"

#include <QHash>
#include <QList>

#include <array>

class QTextList;

namespace word::formats {

using ListNumbering = std::array<ListLevel, 9>;

class ListInstances {
public:
    // The numbering (from 1) the list belongs to.
    int idOf(const QTextList* list);
    QList<ListNumbering> numberings() const;
    bool isEmpty() const { return instances_.isEmpty(); }

private:
    QHash<const QTextList*, int> byList_;
    QHash<QString, int> byGroup_;
    QList<QHash<int, ListLevel>> instances_;
};

}  // namespace word::formats

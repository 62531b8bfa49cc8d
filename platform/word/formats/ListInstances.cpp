/*
 * Gives each QTextList a 1-based numbering id: lists with the same group share an id, and each
 * ungrouped list gets a new one. Each id keeps, per level, the definition of the first list met at
 * that level. numberings() then expands every id into nine levels and fills the levels no list
 * used.
 */
#include "platform/word/formats/ListInstances.h"

#include <QTextList>

#include <algorithm>

namespace word::formats {

int ListInstances::idOf(const QTextList* list)
{
    // Ids start at 1, so the 0 that QHash returns for an unknown pointer means the list has not
    // been met yet.
    if (const int known = byList_.value(list))
        return known;
    const ListLevel level = ListLevelOf(list->format());
    // An ungrouped list skips the group lookup and always gets a new id.
    int id = level.group.isEmpty() ? 0 : byGroup_.value(level.group);
    if (id == 0) {
        instances_.append(QHash<int, ListLevel>());
        // The id is the size after appending, so id - 1 indexes instances_.
        id = int(instances_.size());
        if (!level.group.isEmpty())
            byGroup_.insert(level.group, id);
    }
    // The first list met at a level defines it.
    if (!instances_[id - 1].contains(level.level))
        instances_[id - 1].insert(level.level, level);
    byList_.insert(list, id);
    return id;
}

QList<ListNumbering> ListInstances::numberings() const
{
    QList<ListNumbering> all;
    for (const QHash<int, ListLevel>& levels : instances_) {
        ListNumbering numbering;
        // Levels above the lowest defined one copy its definition; for example, lists only at
        // level 2 make levels 0 and 1 look like level 2.
        ListLevel nearest = levels.value(*std::min_element(levels.keyBegin(), levels.keyEnd()));  // never empty
        for (int at = 0; at < 9; ++at) {
            if (levels.contains(at)) {
                nearest = levels.value(at);
                numbering[at] = nearest;
            } else {
                // A level of its own kind: the nearest one's look around its own number.
                numbering[at] = nearest;
                numbering[at].level = at;
                // The copied text names the nearest level's placeholders, so it is dropped. If
                // that text showed higher numbers in the prefix ("%1." of "%1.%2."), only the
                // suffix is kept.
                numbering[at].text.clear();
                if (!nearest.text.isEmpty()) {
                    numbering[at].prefix.clear();
                    numbering[at].suffix = nearest.suffix;
                }
            }
            numbering[at].level = at;
        }
        all.append(numbering);
    }
    return all;
}

}  // namespace word::formats

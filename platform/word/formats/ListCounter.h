#pragma once
// Numbers the items of multilevel lists as a reader meets them, as the word processor numbers them:
// a level starts at its start value, an item restarts every level below it, and a level's text
// shows the current numbers of the levels it names ("%1.%2." under item 3 of level 1 gives "3.1.",
// "3.2."). Each run of a level's items under one item of a higher level becomes a list of its own,
// whose prefix holds the higher levels' numbers, so the editor shows the labels the file means.
#include "platform/word/formats/ListLevels.h"

#include <QHash>
#include <QString>
#include <QTextListFormat>

#include <array>

class QTextBlock;

namespace word::formats {

// A number as a level shows it: 3 as "3", "c", "C", "iii" or "III".
QString NumberText(int number, QTextListFormat::Style style);
// The label of a list item as the word processor numbers it (its run's start value counted in); a
// bullet's character; empty outside lists.
QString ListLabel(const QTextBlock& block);

class ListCounter {
public:
    struct Item {
        QString key;             // of the run of items it belongs to
        QTextListFormat format;  // of that run
    };
    // The next item of the numbering `group` at the level; levels: the group's level definitions.
    Item next(const QString& group, const ListLevel& level, const QHash<int, ListLevel>& levels);
    // The group's next item at the level counts from that level's start again, in a run of its own.
    void restart(const QString& group, int level);

private:
    struct Counts {
        std::array<int, 9> numbers{};  // 0: no item of that level yet since a higher one
        std::array<int, 9> runs{};
    };
    QHash<QString, Counts> groups_;
};

}  // namespace word::formats

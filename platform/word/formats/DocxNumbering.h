#pragma once
// The numbering part of a .docx (word/numbering.xml): the lists paragraphs belong to.
#include "platform/word/formats/ListInstances.h"
#include "platform/word/formats/ListLevels.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <pugixml.hpp>

namespace word::formats::docx {

// Each numbering instance's levels: numId -> level (0..8) -> its format.
using Numbering = QHash<QString, QHash<int, ListLevel>>;
Numbering ReadNumbering(const pugi::xml_document& part);

// The counter a numbering instance counts on: instances of one abstract list share it; a level the
// instance gives its own start restarts it at the instance's first paragraph of that level.
struct NumberingCounter {
    QString group;        // the abstract list's id
    QList<int> restarts;  // levels with a start of the instance's own
};
QHash<QString, NumberingCounter> ReadNumberingCounters(const pugi::xml_document& part);  // by numId

// Where a paragraph style numbers its paragraphs: style id -> (numId, level), through basedOn.
struct StyleNumbering {
    QString numId;
    int level = 0;
};
QHash<QString, StyleNumbering> ReadStyleNumbering(const pugi::xml_document& styles);

// One numbering instance per numbering, numbered from 1 in that order.
QByteArray WriteNumbering(const QList<ListNumbering>& lists);

}  // namespace word::formats::docx

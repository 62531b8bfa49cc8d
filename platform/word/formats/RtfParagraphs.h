#pragma once
// Paragraphs and tables as the RTF reader collects them before they go into the content: a table's
// size is known only at its end, so its cells' paragraphs wait until then.
#include "platform/word/DocumentContent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>

namespace word::formats {

class ContentBuilder;

struct RtfRun {
    enum Kind { Text, PageBreak, Picture };
    Kind kind = Text;
    QString text;
    QTextCharFormat format;
    QString charStyle;
    QByteArray picture;
    double width = 0, height = 0;
};

struct RtfParagraph {
    QString style;
    QTextBlockFormat format;
    QList<RtfRun> runs;
    std::optional<TableOfContentsSettings> toc;
};

// How a cell of a row definition merges with its neighbours.
struct RtfCellDef {
    bool mergesLeft = false;   // \clmrg: part of the cell on its left
    bool mergesUp = false;     // \clvmrg: part of the cell above
};

struct RtfRow {
    QList<RtfCellDef> defs;
    QList<QList<RtfParagraph>> cells;
};

void EmitParagraph(const RtfParagraph& paragraph, ContentBuilder& builder);
// Puts the rows into the content as one table, merged cells merged.
void EmitTable(const QList<RtfRow>& rows, ContentBuilder& builder);

}  // namespace word::formats

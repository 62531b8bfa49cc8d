#pragma once
// A table's heading rows: the leading rows a file marks to repeat at the top of each page. Qt's
// pagination repeats them through the table format's headerRowCount(), but heading rows taller
// than a page overprint the rows below them on every later page; such rows repeat nowhere (as
// in other word processors) and are kept in HeadingRowsProperty, so the file's marks survive.
#include "platform/word/DocumentContent.h"

#include <QList>

class QTextTable;

namespace word::formats {

// The heading rows to write: the repeating ones, or those kept as too tall to repeat.
int HeadingRows(const QTextTable& table);

// For each of the tables (of content's main text): heading rows that do not fit on a page of the
// table's section stop repeating and are kept aside.
void KeepTallHeadingsFromRepeating(const DocumentContent& content, const QList<QTextTable*>& tables);

}  // namespace word::formats

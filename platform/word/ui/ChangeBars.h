#pragma once
// The bars in a page's outer margin beside lines with tracked changes (insertions, deletions and
// changes of formatting), in the colour of the change's author.
#include <QColor>
#include <QList>

class QTextDocument;

namespace word::ui {

struct ChangeBar {
    double top = 0, bottom = 0;  // in the layout
    QColor color;
};

// The bars of the paragraphs that lie in [top, bottom) of the laid-out text.
QList<ChangeBar> ChangeBarsIn(const QTextDocument& text, double top, double bottom);

}  // namespace word::ui

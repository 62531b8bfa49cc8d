#pragma once
// Hidden text (HiddenTextProperty) stays in the text and its files but is not shown: the window
// paints it in no colour, a printed copy leaves it out. Qt has no hidden characters of its own.
#include <QAbstractTextDocumentLayout>
#include <QList>

class QRectF;
class QTextDocument;

namespace word {

// Selections that paint the hidden characters of the paragraphs meeting clip (in the layout's
// coordinates) in no colour; put last in the paint context, over the user's selection.
QList<QAbstractTextDocumentLayout::Selection> HiddenTextSelections(const QTextDocument& document, const QRectF& clip);

// Takes the hidden characters out of a copy about to be printed.
void RemoveHiddenText(QTextDocument& copy);

}  // namespace word

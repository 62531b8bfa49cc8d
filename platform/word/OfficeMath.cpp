/*
 * Counts the equations in a text by their markup property, and names the save formats that keep
 * equations as equations.
 */
#include "platform/word/OfficeMath.h"

#include "platform/word/WordConstants.h"

#include <QTextBlock>
#include <QTextDocument>

namespace word {

int EquationCount(const QTextDocument& text)
{
    int count = 0;
    QString previous;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString markup = it.fragment().charFormat().stringProperty(OfficeMathProperty);
            // Neighbouring fragments carrying the same markup are one equation split by
            // formatting: markups A, A, B count 2. Because previous carries across blocks, equal
            // markup at the start of the next block still counts once.
            count += !markup.isEmpty() && markup != previous ? 1 : 0;
            previous = markup;
        }
    return count;
}

bool FormatKeepsEquations(int saveFormat) { return saveFormat == FormatXmlDocument || saveFormat == FormatDocument; }

}  // namespace word

#include "platform/word/OfficeMath.h"

#include "platform/word/WordConstants.h"

#include <QCoreApplication>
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
            count += !markup.isEmpty() && markup != previous ? 1 : 0;
            previous = markup;
        }
    return count;
}

bool FormatKeepsEquations(int saveFormat) { return saveFormat == FormatXmlDocument || saveFormat == FormatDocument; }

QString EquationsSavedAsText(const QTextDocument& text, int saveFormat)
{
    const int equations = FormatKeepsEquations(saveFormat) ? 0 : EquationCount(text);
    if (equations == 0)
        return {};
    return QCoreApplication::translate("word::OfficeMath",
                                       "This file format cannot hold equations: %1 equations were saved as their text.")
        .arg(equations);
}

}  // namespace word

/*
 * Turns a text into a name of only ASCII letters, digits and underscores: accents drop after NFKD,
 * other letters become u plus hex code, and each run of anything else becomes one underscore
 * between parts.
 */
#include "CaseNames.h"

namespace testutil {

std::string CaseName(const QString& text)
{
    std::string name;
    bool apart = false;  // a separator waits to be written before the next letter
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        const bool ascii = c.unicode() < 0x80 && c.isLetterOrNumber();
        if (!ascii && c.category() == QChar::Mark_NonSpacing)
            continue;
        if (!ascii && !c.isLetterOrNumber()) {
            apart = true;
            continue;
        }
        if (apart && !name.empty())
            name += '_';
        apart = false;
        name += ascii ? std::string(1, char(c.unicode())) : "u" + QString::number(c.unicode(), 16).toStdString();
    }
    // A text with no letter or digit, such as "...", gives Empty.
    return name.empty() ? "Empty" : name;
}

}  // namespace testutil

/*
 * Builds the messages that warn before, or report after, a save into a format that cannot keep
 * some content. Losses counts equations when the format does not keep them and, for RTF only,
 * pictures RTF cannot hold, giving one line per nonzero count. The two public functions wrap those
 * lines in a question or a note, or return empty text when there are none.
 */
#include "platform/word/SaveLosses.h"

#include "platform/word/OfficeMath.h"
#include "platform/word/WordConstants.h"
#include "platform/word/formats/RtfWriter.h"

#include <QCoreApplication>
#include <QStringList>

namespace word {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("word::SaveLosses", text); }

// One line per kind of change, in the future tense before the save, in the past after it.
QString Losses(const QTextDocument& text, int saveFormat, bool saved)
{
    QStringList lines;
    // Zero when the format keeps equations, so EquationCount is only called for formats that lose
    // them.
    if (const int equations = FormatKeepsEquations(saveFormat) ? 0 : EquationCount(text); equations > 0)
        lines.append((saved ? Tr("- %1 equations were saved as their text, in linear form (as a/(b+1))")
                            : Tr("- %1 equations will be saved as their text, in linear form (as a/(b+1))"))
                         .arg(equations));
    if (const int pictures = saveFormat == FormatRtf ? formats::PicturesRtfCannotHold(text) : 0; pictures > 0)
        lines.append((saved ? Tr("- %1 pictures whose data is not an image were saved as placeholders")
                            : Tr("- %1 pictures whose data is not an image will be saved as placeholders"))
                         .arg(pictures));
    // Joined with CR LF, the same line break the surrounding messages use; no lines give an empty
    // string, which both callers test.
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

QString SaveLossQuestion(const QTextDocument& text, int saveFormat, const QString& path)
{
    const QString losses = Losses(text, saveFormat, false);
    if (losses.isEmpty())
        return {};
    // %1 takes the loss lines and %2 the path, both filled in one arg call.
    return Tr("This file format cannot hold everything in the document:\r\n%1\r\nSave anyway, save as another "
              "file, or cancel?\r\n(%2)")
        .arg(losses, path);
}

QString SaveLossNote(const QTextDocument& text, int saveFormat)
{
    const QString losses = Losses(text, saveFormat, true);
    return losses.isEmpty() ? losses : Tr("This file format cannot hold everything in the document:\r\n%1").arg(losses);
}

}  // namespace word

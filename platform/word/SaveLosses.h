#pragma once
// What a save into a format that cannot hold the whole document turns into something else:
// equations become their text in linear form, pictures RTF cannot hold become placeholders. The
// writer is asked before such a save, and told after a conversion, in these words.
#include <QString>

class QTextDocument;

namespace word {

// The question asked before the text is saved into saveFormat at path; empty when nothing changes.
QString SaveLossQuestion(const QTextDocument& text, int saveFormat, const QString& path);
// What a conversion that wrote the text into saveFormat tells; empty when nothing changed.
QString SaveLossNote(const QTextDocument& text, int saveFormat);

}  // namespace word

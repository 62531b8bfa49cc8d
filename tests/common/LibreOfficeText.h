#pragma once
// What another word processor reads from our files: LibreOffice converts a file to text.
#include "common/TestFolder.h"
#include "platform/word/formats/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace testutil {

// LibreOffice's text of the file, its lines with blanks made single and without the empty ones;
// empty when it fails.
inline QStringList TextByLibreOffice(const QString& soffice, const TestFolder& folder, const QString& file)
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(soffice, {"--headless", "--norestore", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                            folder.path(), file});
    if (!process.waitForFinished(180000))
        process.kill();
    QFile text(folder.file(QFileInfo(file).completeBaseName() + ".txt"));
    if (!text.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : word::formats::DecodeTextFile(text.readAll()).split(QRegularExpression("\r\n|\n")))
        if (!line.simplified().isEmpty())
            lines.append(line.simplified());  // a web page's blanks are free to change
    return lines;
}

}  // namespace testutil

#pragma once
// What another word processor reads from our files: LibreOffice converts a file to text.
#include "common/TestFolder.h"
#include "platform/word/formats/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace testutil {

// Runs LibreOffice (a profile of the folder's own, as the conversion tests always had) until every
// output is there. Its first start on a freshly installed machine can end at once with nothing written
// (seen once in CI, 0.3 s): a run that wrote nothing is tried once more, and what it said is shown.
inline bool RunLibreOffice(const QString& soffice, const QStringList& arguments, const TestFolder& folder,
                           const QStringList& outputs)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder.file("lo-home"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(soffice, QStringList{"--headless", "--norestore"} + arguments);
        if (!process.waitForFinished(180000)) {
            process.kill();
            process.waitForFinished();
            return false;  // a hang is not tried again
        }
        if (std::all_of(outputs.begin(), outputs.end(), [](const QString& out) { return QFileInfo::exists(out); }))
            return true;
        qWarning("LibreOffice wrote nothing (exit %d): %s", process.exitCode(), process.readAll().constData());
    }
    return false;
}

// LibreOffice's text of the file, its lines with blanks made single and without the empty ones;
// empty when it fails.
inline QStringList TextByLibreOffice(const QString& soffice, const TestFolder& folder, const QString& file)
{
    const QString output = folder.file(QFileInfo(file).completeBaseName() + ".txt");
    RunLibreOffice(soffice, {"--convert-to", "txt:Text (encoded):UTF8", "--outdir", folder.path(), file}, folder,
                   {output});
    QFile text(output);
    if (!text.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : word::formats::DecodeTextFile(text.readAll()).split(QRegularExpression("\r\n|\n")))
        if (!line.simplified().isEmpty())
            lines.append(line.simplified());  // a web page's blanks are free to change
    return lines;
}

}  // namespace testutil

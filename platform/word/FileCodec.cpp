#include "platform/word/FileCodec.h"

#include "platform/word/OleError.h"
#include "platform/word/formats/TextLoss.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <QTextDocument>

#include <vector>

namespace word {
namespace {

std::vector<std::unique_ptr<FileCodec>>& Registry()
{
    static std::vector<std::unique_ptr<FileCodec>> codecs;
    return codecs;
}

struct FormatExtension {
    int format;
    const char* extension;
};
constexpr FormatExtension FormatExtensions[] = {
    {FormatDocument, "doc"}, {FormatRtf, "rtf"}, {FormatUnicodeText, "txt"}, {FormatHtml, "htm"},
    {FormatHtml, "html"}, {FormatXmlDocument, "docx"}, {FormatPdf, "pdf"}};

}  // namespace

QString ExtensionOfSaveFormat(int saveFormat)
{
    for (const auto& fe : FormatExtensions)
        if (fe.format == saveFormat)
            return QString::fromLatin1(fe.extension);
    return QString();
}

int SaveFormatOfExtension(const QString& extension)
{
    for (const auto& fe : FormatExtensions)
        if (extension.compare(QLatin1String(fe.extension), Qt::CaseInsensitive) == 0)
            return fe.format;
    return -1;
}

bool RegisterCodec(std::unique_ptr<FileCodec> codec)
{
    Registry().push_back(std::move(codec));
    return true;
}

QList<const FileCodec*> Codecs()
{
    QList<const FileCodec*> list;
    for (const auto& codec : Registry())
        list.append(codec.get());
    return list;
}

const FileCodec* CodecForFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray head = file.read(4096);
    const FileCodec* best = nullptr;
    int bestScore = 0;
    for (const auto& codec : Registry()) {
        if (!codec->canRead())
            continue;
        const int score = codec->recognition(path, head);
        if (score > bestScore) {
            best = codec.get();
            bestScore = score;
        }
    }
    return best;
}

const FileCodec* CodecForSaveFormat(int saveFormat)
{
    for (const auto& codec : Registry())
        if (codec->saveFormats().contains(saveFormat))
            return codec.get();
    return nullptr;
}

QString DocumentPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

DocumentContent ReadDocumentFile(const QString& path, const FileCodec** used)
{
    if (!QFileInfo(path).isFile())
        throw OleError(OleError::CannotOpen, QStringLiteral("This file could not be found.\r\n(%1)").arg(path));
    const FileCodec* codec = CodecForFile(path);
    if (!codec)
        throw OleError(OleError::CannotOpen,
                       QStringLiteral("The file %1 is not in a format that can be opened.").arg(path));
    DocumentContent content;
    try {
        codec->read(path, content);
    } catch (const OleError& e) {
        throw OleError(OleError::CannotOpen, e.message());
    } catch (const std::exception& e) {
        throw OleError(OleError::CannotOpen,
                       QStringLiteral("The file %1 could not be read: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    UseNormalAsDefaultFont(content);
    content.text->clearUndoRedoStacks();
    content.text->setModified(false);
    if (used)
        *used = codec;
    return content;
}

int WriteDocumentFile(const DocumentContent& content, const QString& path, int saveFormat)
{
    const FileCodec* codec = CodecForSaveFormat(saveFormat);
    if (!codec)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a file format that can be saved.").arg(saveFormat));
    // Written beside the target and renamed over it, so a failed save leaves the old file whole.
    const QFileInfo target(path);
    const QString temporary = target.dir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    formats::TextLossTally loss;
    try {
        codec->write(content, temporary, saveFormat);
    } catch (const OleError& e) {
        QFile::remove(temporary);
        throw OleError(OleError::CannotSave, e.message());
    } catch (const std::exception& e) {
        QFile::remove(temporary);
        throw OleError(OleError::CannotSave,
                       QStringLiteral("The file %1 could not be saved: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw OleError(OleError::CannotSave, QStringLiteral("The file %1 could not be saved.").arg(path));
    }
    return loss.dropped();
}

}  // namespace word

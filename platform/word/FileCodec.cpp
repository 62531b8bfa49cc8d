#include "platform/word/FileCodec.h"

#include "platform/vcl/DurableFile.h"
#include "platform/word/OleError.h"
#include "platform/word/formats/TextLoss.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    {FormatDocument, "doc"}, {FormatRtf, "rtf"},          {FormatUnicodeText, "txt"}, {FormatHtml, "htm"},
    {FormatHtml, "html"},    {FormatXmlDocument, "docx"}, {FormatPdf, "pdf"}};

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

bool CanReadExtension(const QString& extension)
{
    const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    for (const auto& codec : Registry())
        if (codec->readExtensions().contains(bare, Qt::CaseInsensitive))
            return true;
    return false;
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

namespace {

// The codec the file's name promises, or nullptr.
const FileCodec* PromisedCodec(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const auto& codec : Registry())
        if (codec->canRead() && codec->promisedExtensions().contains(suffix, Qt::CaseInsensitive))
            return codec.get();
    return nullptr;
}

// The codec that reads the file: the one that knows its content by a signature, else the one its
// name promises (a damaged file of that kind may still be read), else the one that takes anything.
const FileCodec* ReadingCodec(const QString& path)
{
    const FileCodec* codec = CodecForFile(path);
    const FileCodec* promised = PromisedCodec(path);
    if (!promised || codec == promised)
        return codec;
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
    return codec && codec->recognition(path, head) >= 2 ? codec : promised;
}

}  // namespace

DocumentContent ReadDocumentFile(const QString& path, const FileCodec** used)
{
    if (!QFileInfo(path).isFile())
        throw OleError(OleError::CannotOpen, QStringLiteral("This file could not be found.\r\n(%1)").arg(path));
    // A file that may not be read is no file of an unknown format: the system's reason is told.
    if (QFile probe(path); !probe.open(QIODevice::ReadOnly))
        throw OleError(OleError::CannotOpen,
                       QStringLiteral("The file %1 cannot be read: %2.").arg(path, probe.errorString()));
    const FileCodec* codec = ReadingCodec(path);
    if (!codec)
        throw OleError(OleError::CannotOpen,
                       QStringLiteral("The file %1 is not in a format that can be opened.").arg(path));
    DocumentContent content;
    try {
        codec->read(path, content);
    } catch (const OleError& e) {
        // A refused file is never taken for something else, so a save cannot write over it.
        if (codec == PromisedCodec(path) && codec != CodecForFile(path))
            throw OleError(OleError::CannotOpen,
                           QStringLiteral("The file %1 cannot be opened: its name says it is a %2 file, but its "
                                          "content cannot be read as one. %3")
                               .arg(path, codec->name(), e.message()));
        throw OleError(OleError::CannotOpen, QStringLiteral("%1\r\n(%2)").arg(e.message(), path));
    } catch (const std::exception& e) {
        throw OleError(OleError::CannotOpen,
                       QStringLiteral("The file %1 could not be read: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    UseNormalAsDefaultFont(content);
    // What was read is what the file holds: notes and comments were built as text too, and none of it
    // counts as an edit.
    QList<QTextDocument*> stories{content.text.get()};
    for (const NoteBody& note : content.notes)
        stories.append(note.text.get());
    for (const CommentBody& comment : content.comments)
        stories.append(comment.text.get());
    for (QTextDocument* story : stories) {
        if (!story)
            continue;
        story->clearUndoRedoStacks();
        story->setModified(false);
    }
    if (used)
        *used = codec;
    return content;
}

QByteArray DocumentFileBytes(const DocumentContent& content, int saveFormat)
{
    const FileCodec* codec = CodecForSaveFormat(saveFormat);
    QByteArray bytes;
    try {
        if (codec)
            bytes = codec->bytes(content, saveFormat);
    } catch (const OleError& e) {
        throw OleError(OleError::CannotSave, e.message());
    } catch (const std::exception& e) {
        throw OleError(OleError::CannotSave,
                       QStringLiteral("The document could not be saved: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    if (bytes.isEmpty())
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a format built in memory.").arg(saveFormat));
    return bytes;
}

int WriteDocumentFile(const DocumentContent& content, const QString& path, int saveFormat)
{
    const FileCodec* codec = CodecForSaveFormat(saveFormat);
    if (!codec)
        throw OleError(OleError::BadParameter,
                       QStringLiteral("%1 is not a file format that can be saved.").arg(saveFormat));
    // Written beside the target and renamed over it, so a failed save leaves the old file whole.
    const QString temporary = vcl::TemporaryNameBeside(path);
    formats::TextLossTally loss;
    try {
        codec->write(content, temporary, saveFormat);
    } catch (const OleError& e) {
        QFile::remove(temporary);
        // The user knows the file by the name they chose, not by the temporary one written first.
        throw OleError(OleError::CannotSave, QString(e.message()).replace(temporary, path));
    } catch (const std::exception& e) {
        QFile::remove(temporary);
        throw OleError(
            OleError::CannotSave,
            QStringLiteral("The file %1 could not be saved: %2").arg(path, QString::fromLocal8Bit(e.what())));
    }
    // Synced before it replaces the old file, and the folder after: a power cut leaves one whole file or
    // the other, never an empty one in its place.
    QString reason;
    if (!vcl::RenameDurably(temporary, path, reason)) {
        QFile::remove(temporary);
        throw OleError(OleError::CannotSave, QStringLiteral("The file %1 could not be saved: %2").arg(path, reason));
    }
    return loss.dropped();
}

}  // namespace word

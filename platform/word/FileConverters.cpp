#include "platform/word/FileConverters.h"

#include "platform/word/Application.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

namespace word {
namespace {

// The native format of the version and the two every version has. From version 12 on ".doc" is
// no longer native: its converter reads and writes it, as ".docx" has one before.
QStringList BuiltInExtensions(const QString& version)
{
    const QString native = VersionNumber(version) >= 12 ? QStringLiteral("docx") : QStringLiteral("doc");
    return {native, QStringLiteral("rtf"), QStringLiteral("txt")};
}

QStringList ConverterExtensions(const FileCodec& codec, const QStringList& builtIn)
{
    QStringList own;
    for (const QString& ext : codec.extensions())
        if (!builtIn.contains(ext, Qt::CaseInsensitive))
            own.append(ext);
    return own;
}

}  // namespace

QString FileConverter::formatName() const { return codec_->name(); }

QString FileConverter::extensions() const { return extensions_.join(u' '); }

bool FileConverter::canOpen() const
{
    for (const QString& ext : extensions_)
        if (codec_->readExtensions().contains(ext, Qt::CaseInsensitive))
            return true;
    return false;
}

bool FileConverter::canSave() const { return !codec_->saveFormats().isEmpty(); }

int FileConverters::count()
{
    app_->enter("FileConverters.count");
    return int(list().size());
}

FileConverter FileConverters::item(int index)
{
    app_->enter("FileConverters.item");
    const QList<FileConverter> converters = list();
    CheckIndex(index, converters.size());
    return converters[index - 1];
}

QList<FileConverter> FileConverters::list()
{
    const QStringList builtIn = BuiltInExtensions(app_->version_);
    QList<FileConverter> converters;
    for (const FileCodec* codec : Codecs()) {
        const QStringList own = ConverterExtensions(*codec, builtIn);
        if (own.isEmpty())
            continue;
        // The save format of the converter's own extension, else the codec's first.
        int saveFormat = codec->saveFormats().value(0, 0);
        for (const QString& ext : own)
            if (codec->saveFormats().contains(SaveFormatOfExtension(ext))) {
                saveFormat = SaveFormatOfExtension(ext);
                break;
            }
        converters.append(FileConverter(*codec, own, saveFormat));
    }
    return converters;
}

}  // namespace word

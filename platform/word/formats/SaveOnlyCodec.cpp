/*
 * Turns a writer function into a file codec that saves one format and refuses to open it; a codec
 * that cannot read never claims a file.
 */
#include "platform/word/formats/SaveOnlyCodec.h"

#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/FormatError.h"

namespace word::formats {

SaveOnlyCodec::SaveOnlyCodec(QString name, QStringList extensions, int saveFormat, Writer writer)
    : name_(std::move(name)),
      extensions_(std::move(extensions)),
      saveFormat_(saveFormat),
      writer_(std::move(writer))
{}

void SaveOnlyCodec::read(const QString& path, DocumentContent&) const
{
    // Opening the format throws a read error that names the file and the format, rather than
    // leaving the content empty.
    ThrowReadError(
        QStringLiteral("The file \"%1\" is in a format (%2) that is saved here but not opened.").arg(path, name_));
}

void SaveOnlyCodec::write(const DocumentContent& content, const QString& path, int) const
{
    // The save format argument is ignored, since the codec has only the one it was built with.
    WriteFileAtomically(path, writer_(content));
}

}  // namespace word::formats

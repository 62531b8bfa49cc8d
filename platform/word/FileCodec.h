#pragma once
// File formats: a codec reads a file into a DocumentContent and writes one in the save formats it
// offers. Files are recognised by their content, never by their extension. Codecs register
// themselves at static initialisation:
//     namespace { const bool registered = word::RegisterCodec(std::make_unique<DocxCodec>()); }
#include "platform/word/DocumentContent.h"
#include "platform/word/WordConstants.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace word {

class FileCodec {
public:
    virtual ~FileCodec() = default;

    // Shown as the converter's format name ("Web Page").
    virtual QString name() const = 0;
    // Lower case, without dots, the first one the usual one: {"htm", "html"}.
    virtual QStringList extensions() const = 0;
    // The save formats this codec writes; empty for a codec that only reads.
    virtual QList<int> saveFormats() const = 0;
    virtual bool canRead() const = 0;
    // The extensions of the files it reads (a codec may write under a name whose usual files it
    // cannot read: OOXML as ".doc", where binary documents are usual).
    virtual QStringList readExtensions() const { return canRead() ? extensions() : QStringList(); }
    // Extensions that promise this codec's format: a file so named is read by this codec or refused,
    // never taken for another kind of file.
    virtual QStringList promisedExtensions() const { return {}; }
    // How sure the codec is that the file is in its format, from the path and the file's first
    // bytes (up to 4096): 0 not its format, 1 it can take it (plain text), 2 its signature.
    virtual int recognition(const QString& path, const QByteArray& head) const = 0;
    // Reads the file into content (a blank DocumentContent). Throws OleError when it cannot.
    virtual void read(const QString& path, DocumentContent& content) const = 0;
    // Writes content to path in saveFormat, one of saveFormats(). Throws OleError when it cannot.
    virtual void write(const DocumentContent& content, const QString& path, int saveFormat) const = 0;
    // What write() puts into the file, for a caller that keeps the bytes itself; empty from a codec
    // that builds no file in memory. Throws OleError when it cannot.
    virtual QByteArray bytes(const DocumentContent&, int /*saveFormat*/) const { return {}; }
};

// The usual extension of a save format ("docx" for 12), empty for an unknown one; and back, -1 for an
// extension no save format has.
QString ExtensionOfSaveFormat(int saveFormat);
int SaveFormatOfExtension(const QString& extension);

// Adds a codec to the process-wide list; returns true so that it can initialise a static.
bool RegisterCodec(std::unique_ptr<FileCodec> codec);
// Every registered codec, in registration order.
QList<const FileCodec*> Codecs();
// The codec that recognises the file best among those that read, or nullptr.
const FileCodec* CodecForFile(const QString& path);
// Whether some codec reads files with that extension (with or without its dot).
bool CanReadExtension(const QString& extension);
// The codec that writes that save format, or nullptr.
const FileCodec* CodecForSaveFormat(int saveFormat);

// The path a document is known by: absolute, with links and "." or ".." resolved as far as the
// folders exist, so that one file always has one name.
QString DocumentPath(const QString& path);

// Reads a file with the codec that recognises it (returned through `used` when given); a file whose
// name promises a format is read as that format or refused. Every failure (a missing file, no codec,
// a codec's error) is OleError(CannotOpen) and says which file.
DocumentContent ReadDocumentFile(const QString& path, const FileCodec** used = nullptr);
// Writes content with the codec of that save format; every failure is OleError(CannotSave) or, for
// a format no codec writes, OleError(BadParameter).
// Gives the number of characters left out because the format cannot hold them (0 for a faithful save).
int WriteDocumentFile(const DocumentContent& content, const QString& path, int saveFormat);
// The bytes WriteDocumentFile would write, with no file written; OleError(BadParameter) for a format
// no codec builds in memory, OleError(CannotSave) when the codec fails.
QByteArray DocumentFileBytes(const DocumentContent& content, int saveFormat);

}  // namespace word

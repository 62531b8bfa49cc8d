// The .docx codec: our own OOXML reader and writer. Save format 0 (".doc") writes OOXML as well,
// since binary documents are not written here; files are told apart by their content.
#include "platform/word/FileCodec.h"
#include "platform/word/formats/DocxReader.h"
#include "platform/word/formats/DocxWriter.h"
#include "platform/word/formats/FileBytes.h"

namespace word::formats {

namespace {

class DocxCodec : public FileCodec {
public:
    QString name() const override { return QStringLiteral("Word Document"); }
    QStringList extensions() const override { return {QStringLiteral("docx"), QStringLiteral("doc")}; }
    QList<int> saveFormats() const override { return {FormatXmlDocument, FormatDocument}; }
    bool canRead() const override { return true; }
    QStringList readExtensions() const override { return {QStringLiteral("docx")}; }
    QStringList promisedExtensions() const override { return {QStringLiteral("docx")}; }

    // Any zip is taken, so that a damaged package is reported rather than shown as text.
    int recognition(const QString&, const QByteArray& head) const override
    {
        return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06") ? 2 : 0;
    }

    void read(const QString& path, DocumentContent& content) const override { ReadDocx(ReadFileBytes(path), content); }

    void write(const DocumentContent& content, const QString& path, int format) const override
    {
        WriteFileAtomically(path, bytes(content, format));
    }
    QByteArray bytes(const DocumentContent& content, int) const override { return WriteDocx(content); }
};

const bool registered = RegisterCodec(std::make_unique<DocxCodec>());

}  // namespace

}  // namespace word::formats

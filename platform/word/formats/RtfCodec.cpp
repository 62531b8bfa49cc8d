// The RTF codec: our own reader and writer of the RTF subset that holds what the content model keeps.
#include "platform/word/FileCodec.h"
#include "platform/word/formats/FileBytes.h"
#include "platform/word/formats/RtfReader.h"
#include "platform/word/formats/RtfWriter.h"

namespace word::formats {

namespace {

class RtfCodec : public FileCodec {
public:
    QString name() const override { return QStringLiteral("Rich Text Format"); }
    QStringList extensions() const override { return {QStringLiteral("rtf")}; }
    QStringList promisedExtensions() const override { return {QStringLiteral("rtf")}; }
    QList<int> saveFormats() const override { return {FormatRtf}; }
    bool canRead() const override { return true; }

    // Any head in which RtfStart finds the RTF opening scores 2; any other head scores 0, and the
    // codec declines it.
    int recognition(const QString&, const QByteArray& head) const override { return RtfStart(head) >= 0 ? 2 : 0; }

    void read(const QString& path, DocumentContent& content) const override { ReadRtf(ReadFileBytes(path), content); }

    void write(const DocumentContent& content, const QString& path, int format) const override
    {
        // The format number is ignored: bytes() always returns WriteRtf's output, which
        // WriteFileAtomically then writes to the path.
        WriteFileAtomically(path, bytes(content, format));
    }
    QByteArray bytes(const DocumentContent& content, int) const override { return WriteRtf(content); }
};

// The codec is registered as a side effect of initialising this namespace-scope constant during
// static initialisation.
const bool registered = RegisterCodec(std::make_unique<RtfCodec>());

}  // namespace

}  // namespace word::formats

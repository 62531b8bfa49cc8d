// One reader under the fuzzer: each input is written to a file of the reader's extension and read
// through the codec. A clean refusal (OleError) is a pass; a crash, a sanitizer report, a hang or a
// runaway allocation is a finding. TAMBLOR_FUZZ_EXTENSION names the reader ("docx", "rtf", "txt").
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const word::FileCodec* Reader()
{
    static const word::FileCodec* codec = [] {
        for (const word::FileCodec* c : word::Codecs())
            if (c->canRead() && c->extensions().contains(QStringLiteral(TAMBLOR_FUZZ_EXTENSION)))
                return c;
        std::abort();  // a reader that is not registered is a broken build, not a finding
    }();
    return codec;
}

QString InputPath()
{
    static const QString path = QDir::temp().filePath(
        QStringLiteral("tamblor-fuzz-%1.%2").arg(QCoreApplication::applicationPid()).arg(TAMBLOR_FUZZ_EXTENSION));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(InputPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    word::DocumentContent content;
    try {
        Reader()->read(InputPath(), content);
    } catch (const word::OleError&) {
        // refused with the automation error: what a damaged file must give
    }
    return 0;
}

// Writes the fuzzers' seed corpus: for each reader, a sample document with everything the formats
// carry, saved by our own writer, and the hostile inputs of the tests in that format.
#include "common/HostileInputs.h"
#include "SampleContent.h"  // tests/platform/wordformats

#include "platform/word/FileCodec.h"
#include "platform/word/WordConstants.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// As large as scripts/fuzz.sh lets an input grow (-max_len).
constexpr qsizetype kMaxSeedBytes = 16 * 1024;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, int> formats[] = {{"docx", word::FormatXmlDocument},
                                                   {"rtf", word::FormatRtf},
                                                   {"txt", word::FormatUnicodeText},
                                                   {"htm", word::FormatHtml}};
    for (const auto& [extension, format] : formats) {
        root.mkpath(extension);
        word::WriteDocumentFile(formattest::SampleContent(),
                                root.filePath(QStringLiteral("%1/sample.%1").arg(extension)), format);
    }
    int n = 0;
    for (const testutil::HostileInput& input : testutil::HostileInputs()) {
        const QByteArray bytes = input.make();
        // The fuzzer mutates small inputs fast; the big ones (made to exhaust a reader) stay in the tests.
        if (bytes.size() <= kMaxSeedBytes)
            Write(root.filePath(QStringLiteral("%1/hostile-%2.%1").arg(input.extension).arg(++n)), bytes);
    }
    return 0;
}

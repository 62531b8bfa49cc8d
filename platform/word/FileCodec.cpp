#include "platform/word/FileCodec.h"

#include <QFile>

#include <vector>

namespace word {
namespace {

std::vector<std::unique_ptr<FileCodec>>& Registry()
{
    static std::vector<std::unique_ptr<FileCodec>> codecs;
    return codecs;
}

}  // namespace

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

}  // namespace word

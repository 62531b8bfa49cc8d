#include "platform/word/formats/DocxChunks.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>

namespace word::formats::docx {

QStringList ChunkParagraphs(const QString& partName, const QByteArray& bytes)
{
    // Only formats that hold no further chunks: a package inside a package could nest without end.
    const QString extension = QFileInfo(partName).suffix().toLower();
    if (!QStringList{"htm", "html", "rtf", "txt"}.contains(extension))
        return {};
    // Through the readers' own checks for hostile input, which read files.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chunk.") + extension);
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    QStringList paragraphs;
    try {
        const DocumentContent content = ReadDocumentFile(path);
        for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
            if (!block.text().trimmed().isEmpty())
                paragraphs.append(block.text());
    } catch (const std::exception&) {
        return {};  // a chunk that cannot be read is named as one left out
    }
    return paragraphs;
}

}  // namespace word::formats::docx

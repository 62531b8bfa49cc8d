/*
 * Maps a file, or a stored extension, onto one of four extensions. ContentFileExt asks the word
 * codec which format the bytes are and passes the codec's first extension through SafeDocExt,
 * which turns anything unlisted into ".txt".
 */
#include "model/ZuContentExtU.h"

#include "platform/word/FileCodec.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString kText = QStringLiteral(".txt");

}  // namespace

QString ContentFileExt(const QString& File)
{
    if (!QFileInfo(File).isFile())
        return kText;
    const word::FileCodec* codec = word::CodecForFile(File);
    if (!codec || codec->extensions().isEmpty())
        return kText;
    const QString ext = u'.' + codec->extensions().first();
    return SafeDocExt(ext);
}

QString SafeDocExt(const QString& StoredExt)
{
    static const QStringList kept{QStringLiteral(".docx"), QStringLiteral(".rtf"), QStringLiteral(".htm"), kText};
    // The extension is lowercased first, so ".DOC" gives ".docx" and ".Htm" gives ".htm".
    const QString ext = StoredExt.toLower();
    if (ext == QLatin1String(".doc"))
        return QStringLiteral(".docx");
    if (ext == QLatin1String(".html"))
        return QStringLiteral(".htm");
    return kept.contains(ext) ? ext : kText;
}

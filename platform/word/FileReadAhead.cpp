/*
 * Keeps at most one background read of a .docx file, in a single slot used only from the GUI
 * thread. ReadFileAhead replaces whatever the slot held and runs ReadDocumentFile on a new thread.
 * TakeFileReadAhead empties the slot and hands back the result only when the path, modification
 * time and size still match what was recorded when the read began.
 */
#include "platform/word/FileReadAhead.h"

#include "platform/word/ContentTexts.h"
#include "platform/word/FileCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>

#include <future>
#include <system_error>
#include <utility>

namespace word {
namespace {

struct Pending {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    std::future<DocumentContent> content;
};

std::optional<Pending>& Slot()
{
    static std::optional<Pending> slot;  // GUI thread only
    return slot;
}

// The texts of a read no one took go before the application does.
void DropAtExit()
{
    static const bool registered = [] {
        qAddPostRoutine(DropFileReadAhead);
        return true;
    }();
    Q_UNUSED(registered);
}

bool Unchanged(const Pending& read, const QString& path)
{
    const QFileInfo file(path);
    return read.path == path && file.lastModified() == read.modified && file.size() == read.size;
}

}  // namespace

void ReadFileAhead(const QString& path)
{
    DropFileReadAhead();
    const QFileInfo file(path);
    if (file.suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) != 0 || !file.isFile())
        return;
    DropAtExit();
    QThread* home = QThread::currentThread();
    try {
        std::future<DocumentContent> content = std::async(std::launch::async, [path, home] {
            ContentTextsMadeHere made;
            DocumentContent read = ReadDocumentFile(path);
            made.handTo(home);
            return read;
        });
        // Time and size are recorded as the read starts, so a file changed during or after the
        // read no longer matches and is not taken.
        Slot() = Pending{path, file.lastModified(), file.size(), std::move(content)};
    } catch (const std::system_error&) {
        // No thread to spare: the file is read when it is inserted.
    }
}

std::optional<DocumentContent> TakeFileReadAhead(const QString& path)
{
    std::optional<Pending> read = std::exchange(Slot(), std::nullopt);
    if (!read || !Unchanged(*read, path))
        return std::nullopt;
    return read->content.get();
}

// Resetting destroys the std::async future, whose destructor waits for the read to end.
void DropFileReadAhead() { Slot().reset(); }

}  // namespace word

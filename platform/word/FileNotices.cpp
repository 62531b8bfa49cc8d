/*
 * Gathers what a read file lost into a FileNotice, then either shows it as a warning or merges it
 * into the innermost hold on the calling thread. Holds form a per-thread stack: each constructor
 * pushes itself over the current one and its destructor restores the one it covered, so holds must
 * end in the reverse order of their start.
 */
#include "platform/word/FileNotices.h"

#include "platform/vcl/Ui.h"
#include "platform/word/DocumentContent.h"

namespace word {

namespace {

// Top of this thread's stack of holds; null when none is in force, which makes Tell show a notice
// at once.
thread_local FileNoticeHold* current = nullptr;

}  // namespace

void FileNotice::merge(const FileNotice& other)
{
    // A repair note already present is kept once.
    for (const QString& note : other.repairNotes)
        if (!repairNotes.contains(note))
            repairNotes.append(note);
    unkept.merge(other.unkept);
}

QString FileNotice::text(const QString& name) const
{
    QStringList parts;
    for (const QString& note : repairNotes)
        parts.append(QStringLiteral("%1\r\n(%2)").arg(note, name));
    if (!unkept.isEmpty())
        parts.append(unkept.notice(name));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

FileNotice NoticeOf(const DocumentContent& content)
{
    FileNotice notice;
    if (!content.repairNote.isEmpty())
        notice.repairNotes.append(content.repairNote);
    notice.unkept = content.unkept;
    return notice;
}

FileNoticeHold::FileNoticeHold() : outer_(current) { current = this; }

FileNoticeHold::~FileNoticeHold() { current = outer_; }

bool FileNoticeHold::Tell(const FileNotice& notice, const QString& name)
{
    if (notice.isEmpty())
        return false;
    if (current != nullptr) {
        current->held_.merge(notice);
        return false;
    }
    TellNow(notice, name);
    return true;
}

void FileNoticeHold::TellNow(const FileNotice& notice, const QString& name)
{
    vcl::GetUi().showWarning(notice.text(name));
}

}  // namespace word

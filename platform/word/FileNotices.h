#pragma once
// What a file opened or inserted could not keep, and what a repair of it lost: shown to the writer at
// once, or held while a caller that tells it its own way is at work (the add-in names a project's
// document by its title and tells it once; a compile lists what its output could not carry at the end).
#include "platform/word/UnkeptContent.h"

#include <QStringList>

namespace word {

struct DocumentContent;

struct FileNotice {
    QStringList repairNotes;
    UnkeptContent unkept;

    bool isEmpty() const { return repairNotes.isEmpty() && unkept.isEmpty(); }
    void merge(const FileNotice& other);
    // The notice, naming the file or document as name.
    QString text(const QString& name) const;
};

FileNotice NoticeOf(const DocumentContent& content);

class FileNoticeHold {
public:
    FileNoticeHold();   // notices told on this thread are held here until it ends
    ~FileNoticeHold();  // the hold before it holds them again
    FileNoticeHold(const FileNoticeHold&) = delete;
    FileNoticeHold& operator=(const FileNoticeHold&) = delete;

    const FileNotice& held() const { return held_; }

    // Adds the notice to the innermost hold, or shows it naming name when none is in force; true when
    // it was shown.
    static bool Tell(const FileNotice& notice, const QString& name);
    // Shows the notice naming name even while a hold is in force: for content about to be lost, which
    // a telling after the hold would come too late for.
    static void TellNow(const FileNotice& notice, const QString& name);

private:
    FileNotice held_;
    FileNoticeHold* outer_;
};

}  // namespace word

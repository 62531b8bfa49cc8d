#include "host/word/DocFileNoticeU.h"

#include "model/ZuDocU.h"
#include "platform/word/FileNotices.h"

void TellDocFileNotice(TZuDoc& Doc, const word::FileNotice& Notice)
{
    if (Notice.isEmpty() || Doc.FileNoticeTold)
        return;
    // Held by a compile or a replace: told when the document is next shown by itself.
    Doc.FileNoticeTold = word::FileNoticeHold::Tell(Notice, Doc.Title);
}

void TellDocFileNoticeBeforeSavingOver(TZuDoc& Doc, const word::FileNotice& Notice)
{
    if (Notice.isEmpty() || Doc.FileNoticeTold)
        return;
    word::FileNoticeHold::TellNow(Notice, Doc.Title);
    Doc.FileNoticeTold = true;
}

#pragma once
// TZuFileTypeMgr: the file types one project document can be written out as, the save dialog's
// filter of those the word processor can save, and converting a content file into another type.
#include <QList>
#include <QString>

struct TFileTypeRec {
    QString Description;
    QString Ext;  // with its dot
};

class TZuFileTypeMgr {
public:
    // Every known type, in the order the save dialog offers them.
    static const QList<TFileTypeRec>& FileTypes();

    // "Description (*.ext)|*.ext" for each type the word processor saves, joined by "|"; may be empty.
    void GetSaveFilter(QString& Filter);
    bool CanSaveFileType(const QString& Ext);
    // Same type: a copy that never overwrites Dest. Otherwise a conversion through the word processor.
    // False when nothing was written.
    bool ConvertFile(const QString& Src, const QString& Dest);
};

// The one manager of the process, made on first use.
TZuFileTypeMgr& FileTypeMgr();

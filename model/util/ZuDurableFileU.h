#pragma once
// Project files put in place whole. The durable rename itself is the platform's (a word processor's save
// goes through it too); here a project file is made beside its target under a name of its own, held in
// use while it is made, and renamed into place only when complete, so that neither a failure nor a power
// cut leaves half a file (or an empty one) at the name the writer chose.
#include "platform/vcl/DurableFile.h"
#include "platform/vcl/FileLock.h"

#include <QString>

using vcl::RenameDurably;
using vcl::SyncFile;
using vcl::SyncFolderOf;

// How a file in making is named: "<target>" and one of these. Copies and rescued copies are
// ".copying", new projects ".creating".
inline const QString kZuCopyingSuffix = QStringLiteral(".copying");
inline const QString kZuCreatingSuffix = QStringLiteral(".creating");

class TZuFileInMaking {
public:
    // Makes "<Target><Suffix>" empty and holds it in use; a leftover of that name (and its journal) goes
    // first, with whatever else a killed maker left beside Target.
    TZuFileInMaking(const QString& Target, const QString& Suffix);
    // A file that was not put in place goes, with its journal.
    ~TZuFileInMaking();
    TZuFileInMaking(const TZuFileInMaking&) = delete;
    TZuFileInMaking& operator=(const TZuFileInMaking&) = delete;

    const QString& Path() const { return Path_; }
    // Renames the file, synced, over the target and syncs the folder; no connection may still hold it.
    // False with the system's reason in Error.
    bool Place(QString& Error);

private:
    QString Target_;
    QString Path_;
    vcl::FileLock Making_;
    bool Placed_ = false;
};

// Removes what makers killed midway left in Folder: project files in making that nobody holds in use,
// with their journals. Only names made here ("*.zuprj.copying", "*.zuprj.creating") are looked at.
void RemoveFilesLeftInMaking(const QString& Folder);

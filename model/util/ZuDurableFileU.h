#pragma once
// Putting a file in place so that a power cut leaves either the old file or the new one, whole: the new
// file's data is synced before it is renamed over the old one, and the folder after, so that the rename
// itself is kept. A test may take the syncs over to record what a cut would keep.
#include <QString>

#include <functional>

enum class TDurableStep { FileSynced, FolderSynced, Renamed };
// Called in place of each real sync (and after each rename) with the file or folder concerned.
using TDurableHook = std::function<void(TDurableStep Step, const QString& Path)>;
// Installs Hook (an empty one: real syncs again); gives back the hook installed before.
TDurableHook SetDurableHook(TDurableHook Hook);

// Each is true when the data (or the folder's list of names) is on the disk.
bool SyncFile(const QString& FileName);
bool SyncFolderOf(const QString& FileName);
// Syncs From, renames it over To and syncs To's folder. False with the system's reason in Error.
bool RenameDurably(const QString& From, const QString& To, QString& Error);

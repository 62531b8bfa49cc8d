#pragma once
// Putting a file in place so that a power cut leaves either the old file or the new one, whole: the new
// file's data is synced before it is renamed over the old one, and the folder after, so that the rename
// itself is kept. Every rename into place goes through here, the word processor's saves as the project's
// copies. A test may take the syncs over to record what a cut would keep.
#include <QString>

#include <functional>

namespace vcl {

enum class DurableStep { FileSynced, FolderSynced, Renamed };
// Called in place of each real sync (and after each rename) with the file or folder concerned.
using DurableHook = std::function<void(DurableStep step, const QString& path)>;
// Installs hook (an empty one: real syncs again); gives back the hook installed before.
DurableHook SetDurableHook(DurableHook hook);

// Each is true when the data (or the folder's list of names) is on the disk.
bool SyncFile(const QString& fileName);
bool SyncFolderOf(const QString& fileName);
// Syncs from, renames it over to and syncs to's folder. False with the system's reason in error. In the
// scratch folder it only renames.
bool RenameDurably(const QString& from, const QString& to, QString& error);
// The process's own temporary folder, which the next start removes: a file there outlives no restart, so
// syncing it (some milliseconds at each save of a working copy) would buy nothing. Empty: none.
void SetScratchFolder(const QString& folder);
// A new name beside path for a file to be renamed over it: ".<name>.<random>.tmp".
QString TemporaryNameBeside(const QString& path);
// Writes bytes beside path under a name of its own and puts them in place with RenameDurably; nothing
// is left of a write that failed. False with the system's reason in error.
bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace vcl

#pragma once
// What a power cut keeps of one folder: at every write, sync, file creation and deletion there (by
// SQLite, through the recording file system installed as SQLite's default, or by our own durable
// renames, whose syncs it takes over), the folder's names and the data last synced of each file are
// noted. A cut keeps of each file only what was synced, and of the folder's names either those of
// its last sync or those of the moment (every creation, deletion and rename since kept or lost
// together). restore() puts the folder into the state of one cut, so the program can open it again.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <sys/types.h>

#include <vector>

struct sqlite3_vfs;

namespace testutil {

// SQLite's default file system for its life: the one that tells a PowerCutDisk what happens. Connections
// a recording should see must be opened while it is installed.
class RecordingFileSystem {
public:
    RecordingFileSystem();
    ~RecordingFileSystem();
    RecordingFileSystem(const RecordingFileSystem&) = delete;
    RecordingFileSystem& operator=(const RecordingFileSystem&) = delete;

private:
    sqlite3_vfs* previous_;
};

class PowerCutDisk {
public:
    // Starts recording; whatever the folder holds now counts as synced.
    explicit PowerCutDisk(const QString& folder);
    ~PowerCutDisk();  // stops recording
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // One more cut at this moment (say right after an operation reported its success).
    void cutNow();
    int cuts() const { return int(cuts_.size()); }
    // Stops recording (nothing after counts) and puts the folder into the state cut Cut leaves.
    void restore(int cut, bool keepUnsyncedNames);

    // Called by the recording file system and the durable-file hook.
    void fileSynced(const QString& path);
    void folderSynced();
    bool watches(const QString& path) const;

private:
    using Names = QMap<QString, int>;  // file name -> file identity
    struct Cut {
        Names now;
        Names synced;
        QMap<int, QByteArray> data;  // identity -> data last synced
    };
    Names scan();

    QString folder_;
    bool recording_ = true;
    QMap<ino_t, int> identities_;  // the identity of each inode present at the last scan
    int nextIdentity_ = 0;
    Names synced_;
    QMap<int, QByteArray> data_;
    std::vector<Cut> cuts_;
};

}  // namespace testutil

#pragma once
// What a power cut keeps of one folder: at every write, sync, file creation and deletion there (by
// SQLite, through the recording file system installed as SQLite's default, or by our own durable
// renames and writes, whose syncs it takes over), the folder's names, the data last synced of each file
// and what was written since are noted. A cut keeps of each file what was synced and, as a disk may
// write its cache out in any order, any part of the sectors written since: none, all, or a random
// part drawn from a seed. Of the folder's names it keeps either those of its last sync or those of
// the moment (every creation, deletion and rename since kept or lost together). restore() puts the
// folder into the state of one cut, so the program can open it again.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <utility>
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
    // Seeds of each cut: 0 keeps no sector written since the last sync, 1 keeps every one, the others a
    // random part.
    static constexpr int Seeds = 5;

    // Starts recording; whatever the folder holds now counts as synced.
    explicit PowerCutDisk(const QString& folder);
    ~PowerCutDisk();  // stops recording
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // One more cut at this moment (say right after an operation reported its success).
    void cutNow();
    int cuts() const { return int(cuts_.size()); }
    // Stops recording (nothing after counts) and puts the folder into the state cut Cut leaves with
    // Seed; gives back a digest of that state.
    QByteArray restore(int cut, bool keepUnsyncedNames, int seed);

    // Lays every state the cuts can leave on the folder, each once, and asks Check what is wrong with it
    // (empty: nothing); Reported tells it whether the cut came at or after cut Reported. Each problem is
    // a test failure naming the state.
    using Check = std::function<QString(bool reported)>;
    void checkEveryState(int reported, const Check& check);

    // Called by the recording file system and the durable-file hook.
    void fileSynced(const QString& path);
    void folderSynced();
    bool watches(const QString& path) const;

private:
    using Names = QMap<QString, int>;  // file name -> file identity
    // What a file holds beyond its synced data: its size now and the sectors that differ.
    struct Unsynced {
        qint64 size = 0;
        QMap<qint64, QByteArray> sectors;  // sector number -> its bytes now
        bool operator==(const Unsynced&) const = default;
    };
    struct Cut {
        Names now;
        Names synced;
        QMap<int, QByteArray> data;    // identity -> data last synced
        QMap<int, Unsynced> unsynced;  // identity -> written since, where it differs
    };
    Names scan();
    QMap<int, Unsynced> unsyncedNow(const Names& names) const;
    QByteArray kept(const Cut& cut, int id, int seed, unsigned draw) const;

    QString folder_;
    bool recording_ = true;
    using FileKey = std::pair<quint64, qint64>;  // inode, birth time
    QMap<FileKey, int> identities_;              // the identity of each file present at the last scan
    int nextIdentity_ = 0;
    Names synced_;
    QMap<int, QByteArray> data_;
    std::vector<Cut> cuts_;
};

}  // namespace testutil

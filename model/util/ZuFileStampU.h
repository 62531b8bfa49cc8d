#pragma once
// What tells one state of a project file from another without reading it through SQLite: the file
// change counter in its header (raised by every commit of every program that writes it through
// SQLite), its size and its modification time. A file another program changed, or a copy put in its
// place, differs from the stamp taken after this connection's last write in at least one of them.
#include <QString>

#include <cstdint>

struct sqlite3;

struct TZuFileStamp {
    int64_t ChangeCounter = -1;
    int64_t Size = -1;
    int64_t ModifiedMs = -1;  // milliseconds since the epoch, as file copies that keep the time keep it
    bool operator==(const TZuFileStamp&) const = default;
};

// The stamp of the file at Path now; an empty one when it is missing. With Connection, the change
// counter is read through that connection's own handle of the same file: closing a descriptor of
// its file of our own would drop the connection's locks. Without, the file is opened, which is safe
// only for a file no connection of this process has open.
TZuFileStamp ReadFileStamp(const QString& Path, sqlite3* Connection = nullptr);

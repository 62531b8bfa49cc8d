#pragma once
// The archive file as libzip's source, for archives that are written: reading goes to libzip's own
// file source; a write goes to a temporary file beside the archive ("<archive>.XXXXXX"), which is
// synced before it is renamed over the archive, and the folder after (libzip's own source syncs
// neither, so a power cut could leave an empty or partial archive in place of every revision).
#include <QString>

struct zip_source;
struct zip_error;

// A new source over FileName (which need not exist yet), or nullptr with Error set.
zip_source* NewZuZipFileSource(const QString& FileName, zip_error* Error);

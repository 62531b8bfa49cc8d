#pragma once
// Tests write thousands of small SQLite transactions; each commit's fsync would cost far more than the
// test itself, so the test main makes SQLite's default file system skip syncing. Journals, locks and
// busy handling work as they always do. What a power cut would keep is tested where the syncs are
// recorded instead (PowerCutDisk.h).

namespace testutil {

// Registers the non-syncing file system as SQLite's default (called once by the test main).
void InstallNoSyncSqlite();
// Our own durable renames and writes (a save, a recovery copy, a backup) skip their syncs the same way.
void SkipDurableSyncs();

}  // namespace testutil

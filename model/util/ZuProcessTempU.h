#pragma once
// Every temporary file of this process lives in a folder of its own under the user's temporary
// folder, named with the process id ("tamblor-<pid>") and held by a lock for the process's life. A
// process that is killed leaves its folder behind; the next start removes the folders whose lock no
// process holds.
#include <QString>

// This process's folder (made on first use, and again when something removed it), without a
// trailing separator.
QString ProcessTempFolder();

// Removes the folders of processes that no longer run from TempRoot (the user's temporary folder
// when empty); the number removed. The folders of running processes, this one's included, stay.
int RemoveDeadProcessTempFolders(const QString& TempRoot = QString());

#pragma once
// The temporary archive a backup writes beside its archive ("<archive>.XXXXXX") until it renames it
// over the archive; a backup killed meanwhile leaves it there, whole or cut short. A file beside an
// archive is not known to be ours by its name (a stored target may name "data", beside a user's
// "data.sqlite"), so each temporary name is recorded in the per-user options before the file is made,
// and forgotten once it is renamed or removed: the next backup into that archive removes the file a
// killed one left, and never a file it did not make.
#include <QString>

// Makes a new, empty temporary file for Archive under a recorded name; its open descriptor, with
// Name set, or -1 with errno set.
int CreateRecordedPartial(const QString& Archive, QString& Name);

// Forgets the temporary file Name of Archive once it is renamed or removed.
void ForgetPartial(const QString& Archive, const QString& Name);

// Removes the temporary files that killed backups into Archive left (plain files at recorded names,
// never links) and forgets them. Only while no other backup writes into that folder.
void RemoveKilledPartials(const QString& Archive);

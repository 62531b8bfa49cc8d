#pragma once
// Where a backup may go without asking. A project file stores its backup target, but a project may
// come from someone else: its target is only a proposal. An automatic backup goes only to a target
// this user chose or confirmed on this computer (kept in the per-user options), or to one beside the
// project file.
#include <QString>

class IDocsDb;

// The archive a stored target names, with every link and ".." of its folder resolved as the system
// resolves them when the archive is written. A relative target lies in the project file's folder,
// never in the folder the program was started from. Empty when Target is empty or names no file (it
// ends in a separator, "." or "..", or climbs out of a folder that does not exist yet).
QString ResolveBakTarget(const QString& ProjectFile, const QString& Target);

// The project's stored target ("bak.target") resolved against the file Db holds.
QString ProjectBakTarget(IDocsDb& Db);

// True when Target (resolved first) was confirmed by this user, or lies in the project file's own
// folder.
bool IsBakTargetTrusted(const QString& ProjectFile, const QString& Target);

// Records that this user chose or confirmed Target (resolved first).
void TrustBakTarget(const QString& ProjectFile, const QString& Target);

#pragma once
// Where a backup may go without asking. A project file stores its backup target, but a project may
// come from someone else: its target is only a proposal. An automatic backup goes only to a target
// this user chose or confirmed on this computer (kept in the per-user options), or to one beside the
// project file.
#include <QString>

// True when Target was confirmed by this user, or lies in the project file's own folder.
bool IsBakTargetTrusted(const QString& ProjectFile, const QString& Target);

// Records that this user chose or confirmed Target.
void TrustBakTarget(const QString& Target);

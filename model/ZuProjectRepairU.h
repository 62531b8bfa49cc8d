#pragma once
// What loading does about files that earlier versions, damage or a kill left behind: the compiled-output
// rows that piled up, a damaged file opened read-only, and files cut off while they were made.
#include <QFileInfo>
#include <QString>

class IDocsDb;
class TZuProject;

// "<name> (rescued).zuprj" beside File, numbered when that name is taken.
QString RescuedCopyName(const QFileInfo& File);

// Removes what a kill or a power cut left beside the project file: copies and new projects in making
// that nobody is writing, and empty rescued copies of this project.
void RemoveLeftoversBeside(const QString& ProjectFile);

// One compiled output is kept at the top of the tree; the others (the same generated output) are
// removed from the tree and, unless the file is read-only, from the file.
void KeepOneExportFolder(TZuProject* Project, IDocsDb& Db);

// Tells the writer that the file is damaged and open read-only, and on their word saves what it still
// holds into a new file beside it ("<name> (rescued).zuprj").
void OfferRescuedCopy(IDocsDb& Db);

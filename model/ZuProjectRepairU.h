#pragma once
// What loading does about files that earlier versions or damage left behind: the compiled-output rows
// that piled up, and a damaged file opened read-only.
class IDocsDb;
class TZuProject;

// One compiled output is kept at the top of the tree; the others (the same generated output) are
// removed from the tree and, unless the file is read-only, from the file.
void KeepOneExportFolder(TZuProject* Project, IDocsDb& Db);

// Tells the writer that the file is damaged and open read-only, and on their word saves what it still
// holds into a new file beside it ("<name> (rescued).zuprj").
void OfferRescuedCopy(IDocsDb& Db);

#pragma once
// Writing what documents' marks say waits: one document inside a transaction (the save of the changed
// documents), or many whose content waits (a replace across the project), a batch of documents per
// transaction, so that the whole costs what its writes cost while each document is stored whole or not
// at all.
#include "model/ZuDocU.h"

class IDocsDb;
class TZuProject;

// Writes what Doc's marks say waits (index text, content, row, tags) inside the caller's transaction,
// clearing each mark as its write succeeds; SaveFtsText writes the index text whatever its mark. True
// when tags were written (the project's tag list is then to be read again).
bool WriteMarkedDoc(TZuProject* Project, IDocsDb& Db, TZuDoc* Doc, bool SaveFtsText);

// Writes Docs BatchSize per transaction. A file that takes no write now (read-only, damaged or gone)
// gets nothing: the documents stay marked for the save that deals with it. A transaction that fails is
// rolled back, its documents and those after it stay marked for the next save, and the error is raised.
void WriteDocsInBatches(TZuProject* Project, const TZuDocList& Docs, int BatchSize);

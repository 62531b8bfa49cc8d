#pragma once
// Writing many documents whose content waits (a replace across the project): content, index text and
// row, a batch of documents per transaction, so that the whole costs what its writes cost while each
// document is stored whole or not at all.
#include "model/ZuDocU.h"

class TZuProject;

// Writes Docs BatchSize per transaction. A file that takes no write now (read-only, damaged or gone)
// gets nothing: the documents stay marked for the save that deals with it. A transaction that fails is
// rolled back, its documents and those after it stay marked for the next save, and the error is raised.
void WriteDocsInBatches(TZuProject* Project, const TZuDocList& Docs, int BatchSize);

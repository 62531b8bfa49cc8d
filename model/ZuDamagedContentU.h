#pragma once
// A document's stored content that cannot be read. Its plain text is still in the search index, so
// the writer is offered that text back as a new content; and a content file that cannot be read is
// never saved over the one the project holds.
#include <QString>

class IDocsDb;
class TZuDoc;

// A content in the word processor's own (zip) format is sound when its directory reads and every
// entry reads to its end with the checksum it was stored with. Other formats, and an empty file, are
// taken as they are.
bool IsContentSound(const QString& FileName);

// Called when Doc's extracted content file is not sound: says so and, on the writer's word, makes
// the text the index holds the document's new content (to be saved with the next save).
void OfferContentFromIndex(IDocsDb& Db, TZuDoc* Doc);

#pragma once
// Replacing the hits of many documents with one text. The document the Word editor shows (it may hold
// edits not saved yet) is replaced there, hit by hit, as the writer sees it; every other document in its
// stored content, without loading it into the editor, and written a batch of documents per transaction.
// What the changed documents' files held that cannot be kept is told once, before the first of them is
// written.
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"

#include <QList>
#include <QString>

// Documents written per transaction.
inline constexpr int kReplaceBatchSize = 250;

// Replaces the hits of Docs (those that have any) with ReplaceWith; EditorDoc is the one the Word editor
// shows, loaded, or null. Returns every hit asked for, with what became of it. The project is saved by
// the caller afterwards, the editor's document with it.
QList<TZuSearchReplaceInfo> ReplaceAllHits(TZuProject* Project, const TZuDocList& Docs, const QString& ReplaceWith,
                                           TZuDoc* EditorDoc, TZuSelectSource Source);

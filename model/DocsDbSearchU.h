#pragma once
// The project search's side of the full-text index: the query as SQLite must see it, and the hits
// with their snippets made from offsets() of one document.
#include "model/ZuDocU.h"
#include "model/util/DiSqliteUtils.h"

#include <QString>

// The DocsFTS column that holds the document text, the only one hits are made for.
constexpr int FtsTextColumn = 2;

// Debian's SQLite reads full-text queries in the enhanced syntax, where "-term" does not exclude and
// the implicit AND binds closer than OR. A query in the standard syntax is written over into the
// enhanced one with the same meaning ("-term" becomes "NOT term" after what it excludes from, OR
// groups get parentheses); a query that uses groups, AND or NOT only gets its "-term"s as "NOT term".
QString RewriteFtsQuery(const QString& MatchExpr);

// The hits of one document: one per Text-column match, or for a quoted phrase one per occurrence
// of the whole phrase, each with the text it matched. Index numbers the hits from 0.
TZuSearchResultArray BuildSearchHits(const QString& FtsText, const TFtsOffsets& Offsets, bool Phrase);

// The snippet of Hits[Index] cut from Text, the text the hits were made from, with bold marks: on
// the hit's own spelling, or for a phrase on every hit's.
QString SearchHitSnippet(const QString& Text, const TZuSearchResultArray& Hits, int Index, bool Phrase);

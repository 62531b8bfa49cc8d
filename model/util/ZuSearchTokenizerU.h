#pragma once
// The project index keeps its FTS3 table with the porter tokenizer; on each of our connections that
// tokenizer is wrapped so that it reads text through the search-text normaliser first and reports
// every word's place in the original text. Stored texts stay as written, offsets() stays exact.
#include <QByteArray>

struct sqlite3;
struct TZuSearchTokens;

// Installs the wrapper as "porter" on the connection, before any statement touches the index, and
// the SQL function SearchIndexOwnerFunction, which the index's guard calls: only connections that
// read the index so may write it. Raises sqlite::Error when SQLite refuses.
void InstallSearchTokenizer(sqlite3* Db);
constexpr const char* SearchIndexOwnerFunction = "zu_search_index_owner";

// Every word of a UTF-8 text as the installed tokenizer reports it to the index (for tokenising ahead,
// ZuSearchTokensAheadU); callable from any thread once a connection installed it. Raises
// sqlite::Error when the tokenizer fails, std::logic_error before it is installed.
TZuSearchTokens TokeniseSearchText(const QByteArray& Utf8);

// The index built with an older tokenizer must be built again: this names the version of ours
// (from 4 on, the index carries the guard against other programs' writes, from 5 on its canary
// against their tokenizers, DocsDbSchemaU; from 6 on an emoji is a word and a zero-width space
// separates words).
constexpr int SearchTokenizerVersion = 6;

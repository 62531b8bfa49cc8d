#pragma once
// Texts the index is about to take in or give up, tokenised ahead on threads of their own: a switch
// knows the text it will index (and the one that text replaces) before the next document loads, so
// their words are found while it loads and the index takes them as found. Kept by the texts' exact
// bytes: any other text is tokenised as always.
#include <QByteArray>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One word as the tokenizer reports it: its term (in Terms), its place in the text in bytes and its
// number among the text's words.
struct TZuSearchToken {
    int TermStart = 0;
    int TermBytes = 0;
    int Start = 0;
    int End = 0;
    int Position = 0;
};

struct TZuSearchTokens {
    std::string Terms;
    std::vector<TZuSearchToken> Tokens;
};

// Starts tokenising the UTF-8 Texts that are long enough to gain from it, the first
// MostSearchTokensAhead of them (a thread each); what was prepared before is dropped.
void PrepareSearchTokens(std::vector<QByteArray> Texts);
constexpr std::size_t MostSearchTokensAhead = 8;

// The tokens of exactly this text, once they are found (waits for them); null when the text was not
// prepared or its tokenising failed.
std::shared_ptr<const TZuSearchTokens> PreparedSearchTokens(const char* Text, int Bytes);

// Drops what was prepared, after waiting for tokenising still under way.
void ReleaseSearchTokens();

// How often prepared tokens stood in for tokenising, since the program started.
int PreparedSearchTokensUsed();

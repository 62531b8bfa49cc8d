/*
 * Puts the search normaliser in front of SQLite's porter tokenizer. InstallSearchTokenizer fetches
 * porter's module through fts3_tokenizer, keeps it in porter and registers wrapped under the same
 * name, so tables that use porter call Create, Open, Next, Close and Destroy. Open serves a cursor
 * either from words found ahead or by normalising the input and opening porter's own cursor on the
 * result; Next maps porter's offsets, which count bytes of the normalised text, back to bytes of
 * the input. TokeniseSearchText runs the same path outside SQLite. Installing must come first, as
 * every call reads porter.
 */
#include "model/util/ZuSearchTokenizerU.h"

#include "model/util/SqliteDb.h"
#include "model/util/ZuSearchTextU.h"
#include "model/util/ZuSearchTokensAheadU.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// SQLite's full-text tokenizer interface (a stable C ABI, version 0 suffices).
struct Tokenizer;
struct TokenizerCursor;
// Member order and types must match SQLite's version 0 tokenizer module, since SQLite calls
// through this table by position.
struct TokenizerModule {
    int iVersion;
    int (*xCreate)(int argc, const char* const* argv, Tokenizer** ppTokenizer);
    int (*xDestroy)(Tokenizer* pTokenizer);
    int (*xOpen)(Tokenizer* pTokenizer, const char* pInput, int nBytes, TokenizerCursor** ppCursor);
    int (*xClose)(TokenizerCursor* pCursor);
    int (*xNext)(TokenizerCursor* pCursor, const char** ppToken, int* pnBytes, int* piStartOffset, int* piEndOffset,
                 int* piPosition);
};
struct Tokenizer {
    const TokenizerModule* pModule;
};
// SQLite only relies on this first member; Wrapper and Cursor derive from these bases to carry
// their own state.
struct TokenizerCursor {
    Tokenizer* pTokenizer;
};

// SQLite's own, wrapped; the same for every connection. Read by threads tokenising ahead.
std::atomic<const TokenizerModule*> porter = nullptr;

struct Wrapper : Tokenizer {
    Tokenizer* inner = nullptr;
};

// Byte offsets of UTF-8 text and unit positions of the same text, both ways.
std::vector<int> UnitStartsOfBytes(const QString& text, int bytes)
{
    // Filled with text.size(), so a byte past every unit maps to the end. Each byte of a unit gets
    // that unit's index, and a surrogate pair's four bytes go to its high unit: for "aé", bytes 0,
    // 1, 2 and 3 map to 0, 1, 1 and 2.
    std::vector<int> unitOf(size_t(bytes) + 1, int(text.size()));
    int b = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int width = c < 0x80                    ? 1
                          : c < 0x800                 ? 2
                          : QChar::isHighSurrogate(c) ? 4
                          : QChar::isLowSurrogate(c)  ? 0
                                                      : 3;
        for (int k = 0; k < width && b + k < bytes; ++k)
            unitOf[size_t(b + k)] = int(QChar::isLowSurrogate(c) ? i - 1 : i);
        b += width;
    }
    return unitOf;
}

// Byte offset at which each unit starts, with the total at the end. A low surrogate adds nothing,
// since its high unit counted all four bytes of the pair: for "aé" the result is {0, 1, 3}.
std::vector<int> BytesOfUnits(const QString& text)
{
    std::vector<int> byteOf(size_t(text.size()) + 1, 0);
    int b = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        byteOf[size_t(i)] = b;
        const char16_t c = text.at(i).unicode();
        b += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : 3;
    }
    byteOf[size_t(text.size())] = b;
    return byteOf;
}

struct Cursor : TokenizerCursor {
    TokenizerCursor* inner = nullptr;  // null when the words were found ahead
    std::shared_ptr<const TZuSearchTokens> ahead;
    size_t nextAhead = 0;
    std::string aligned;  // the normalised text when it is aligned with the input byte for byte
    // Otherwise, for text that needs the general normaliser:
    QByteArray normalisedUtf8;
    TZuSearchText normalised;
    std::vector<int> normalisedUnitOfByte;
    std::vector<int> originalByteOfUnit;
};

// What the stemmer reads of the input: the input itself or the cursor's normalised copy of it.
std::string_view Normalise(Cursor& cursor, const char* input, int bytes)
{
    const std::string_view utf8(input, size_t(bytes));
    if (NormaliseSearchUtf8Aligned(utf8, cursor.aligned))
        return cursor.aligned.empty() ? utf8 : std::string_view(cursor.aligned);
    // Offsets are reported in bytes of the input as SQLite passed it; invalid UTF-8 is read as
    // replacement characters, which keeps the byte count per unit only for valid text, so such
    // input is tokenised as it stands.
    const QString original = QString::fromUtf8(input, bytes);
    std::vector<int> originalBytes = BytesOfUnits(original);
    if (originalBytes.back() != bytes)
        return utf8;
    cursor.normalised = NormaliseSearchText(original);
    // These fields are filled only on this path, so an empty originalByteOfUnit tells Next that
    // offsets need no mapping.
    cursor.originalByteOfUnit = std::move(originalBytes);
    cursor.normalisedUtf8 = cursor.normalised.Text.toUtf8();
    // Indexed by porter's byte offsets into normalisedUtf8; gives the normalised unit that holds
    // each byte.
    cursor.normalisedUnitOfByte = UnitStartsOfBytes(cursor.normalised.Text, int(cursor.normalisedUtf8.size()));
    return std::string_view(cursor.normalisedUtf8.constData(), size_t(cursor.normalisedUtf8.size()));
}

int Create(int argc, const char* const* argv, Tokenizer** ppTokenizer)
{
    auto* wrapper = new (std::nothrow) Wrapper;
    if (wrapper == nullptr)
        return SQLITE_NOMEM;
    // Needs InstallSearchTokenizer to have stored porter already.
    const int rc = porter.load()->xCreate(argc, argv, &wrapper->inner);
    if (rc != SQLITE_OK) {
        delete wrapper;
        return rc;
    }
    // SQLite sets pModule on the tokenizer it gets back, here the wrapper, so the inner one is
    // filled in by hand.
    wrapper->inner->pModule = porter;
    *ppTokenizer = wrapper;
    return SQLITE_OK;
}

int Destroy(Tokenizer* pTokenizer)
{
    auto* wrapper = static_cast<Wrapper*>(pTokenizer);
    porter.load()->xDestroy(wrapper->inner);
    delete wrapper;
    return SQLITE_OK;
}

// Starts tokenising the text with the cursor given, which it deletes when it fails.
int OpenText(Tokenizer* pTokenizer, const char* pInput, int nBytes, Cursor* cursor)
{
    auto* wrapper = static_cast<Wrapper*>(pTokenizer);
    std::string_view text;
    try {
        // Normalise allocates strings and vectors. bad_alloc becomes SQLITE_NOMEM because SQLite
        // calls this through a C table.
        text = Normalise(*cursor, pInput, nBytes);
    } catch (const std::bad_alloc&) {
        delete cursor;
        return SQLITE_NOMEM;
    }
    // The text points into the cursor (aligned or normalisedUtf8) or into the input. That is why
    // Close frees porter's cursor before its own.
    const int rc = porter.load()->xOpen(wrapper->inner, text.data(), int(text.size()), &cursor->inner);
    if (rc != SQLITE_OK) {
        delete cursor;
        return rc;
    }
    // Set here for the same reason as pModule in Create.
    cursor->inner->pTokenizer = wrapper->inner;
    return SQLITE_OK;
}

// Words found ahead (TokeniseSearchText) are taken as they are; other texts are tokenised here.
int Open(Tokenizer* pTokenizer, const char* pInput, int nBytes, TokenizerCursor** ppCursor)
{
    // A negative length means a NUL-terminated string, and a null input is read as empty text.
    if (pInput == nullptr)
        pInput = "";
    if (nBytes < 0)
        nBytes = int(std::strlen(pInput));
    auto* cursor = new (std::nothrow) Cursor;
    if (cursor == nullptr)
        return SQLITE_NOMEM;
    // Text tokenised ahead is replayed by NextAhead. Porter's cursor is then never opened and
    // inner stays null.
    cursor->ahead = PreparedSearchTokens(pInput, nBytes);
    if (!cursor->ahead) {
        // OpenText has already deleted the cursor when it fails.
        const int rc = OpenText(pTokenizer, pInput, nBytes, cursor);
        if (rc != SQLITE_OK)
            return rc;
    }
    *ppCursor = cursor;
    return SQLITE_OK;
}

int Close(TokenizerCursor* pCursor)
{
    auto* cursor = static_cast<Cursor*>(pCursor);
    if (cursor->inner != nullptr)
        porter.load()->xClose(cursor->inner);
    delete cursor;
    return SQLITE_OK;
}

// Offsets and positions come back exactly as TokeniseSearchText recorded them. TermStart indexes
// Terms, which the shared pointer keeps alive for as long as the cursor lives.
int NextAhead(Cursor& cursor, const char** ppToken, int* pnBytes, int* piStartOffset, int* piEndOffset, int* piPosition)
{
    const TZuSearchTokens& ahead = *cursor.ahead;
    if (cursor.nextAhead >= ahead.Tokens.size())
        return SQLITE_DONE;
    const TZuSearchToken& token = ahead.Tokens[cursor.nextAhead++];
    *ppToken = ahead.Terms.data() + token.TermStart;
    *pnBytes = token.TermBytes;
    *piStartOffset = token.Start;
    *piEndOffset = token.End;
    *piPosition = token.Position;
    return SQLITE_OK;
}

int Next(TokenizerCursor* pCursor, const char** ppToken, int* pnBytes, int* piStartOffset, int* piEndOffset,
         int* piPosition)
{
    auto* cursor = static_cast<Cursor*>(pCursor);
    if (cursor->ahead)
        return NextAhead(*cursor, ppToken, pnBytes, piStartOffset, piEndOffset, piPosition);
    int start = 0;
    int end = 0;
    const int rc = porter.load()->xNext(cursor->inner, ppToken, pnBytes, &start, &end, piPosition);
    if (rc != SQLITE_OK)
        return rc;
    if (cursor->originalByteOfUnit.empty()) {  // aligned with the input
        *piStartOffset = start;
        *piEndOffset = end;
        return SQLITE_OK;
    }
    // Example: the input "ﬁx" is 4 bytes and normalises to "fix". Porter reports bytes [0,3),
    // which become units [0,3); OriginalEnd(3) gives unit 2, and originalByteOfUnit maps that to
    // byte 4, so the token spans input bytes [0,4).
    const TZuSearchText& n = cursor->normalised;
    const int firstUnit = cursor->normalisedUnitOfByte[size_t(start)];
    const int endUnit = end >= int(cursor->normalisedUtf8.size()) ? int(n.Text.size())
                                                                  : cursor->normalisedUnitOfByte[size_t(end)];
    *piStartOffset = cursor->originalByteOfUnit[size_t(n.OriginalStart(firstUnit))];
    *piEndOffset = cursor->originalByteOfUnit[size_t(n.OriginalEnd(endUnit))];
    return SQLITE_OK;
}

// Version 0, so SQLite uses only these five entry points.
const TokenizerModule wrapped = {0, Create, Destroy, Open, Close, Next};

void Check(int rc)
{
    if (rc != SQLITE_OK)
        throw sqlite::Error(rc, QStringLiteral("The text cannot be tokenised."));
}

// fts3_tokenizer(name) returns the module as a blob the size of a pointer; any other result counts
// as not found.
const TokenizerModule* QueryTokenizer(sqlite3* db, const char* name)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select fts3_tokenizer(?)", -1, &st, nullptr) != SQLITE_OK)
        throw sqlite::Error(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const TokenizerModule* module = nullptr;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_bytes(st, 0) == int(sizeof(module)))
        std::memcpy(&module, sqlite3_column_blob(st, 0), sizeof(module));
    const int rc = sqlite3_finalize(st);
    // finalize can return SQLITE_OK when the step gave no usable row, so SQLITE_ERROR is raised in
    // that case.
    if (module == nullptr)
        throw sqlite::Error(rc == SQLITE_OK ? SQLITE_ERROR : rc, QString::fromUtf8(sqlite3_errmsg(db)));
    return module;
}

// Does nothing: the index's guard triggers call it, so that they fail on connections without it.
void IndexOwner(sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); }

}  // namespace

TZuSearchTokens TokeniseSearchText(const QByteArray& Utf8)
{
    // Create reads porter, so an install on some connection must have happened first.
    if (porter == nullptr)
        throw std::logic_error("the search tokenizer is not installed");
    Tokenizer* tokenizer = nullptr;
    Check(Create(0, nullptr, &tokenizer));
    const std::unique_ptr<Tokenizer, int (*)(Tokenizer*)> ownTokenizer(tokenizer, Destroy);
    // OpenText deletes the cursor itself when it fails, so ownCursor takes the cursor only after
    // that call succeeds.
    auto* cursor = new Cursor;
    Check(OpenText(tokenizer, Utf8.constData(), int(Utf8.size()), cursor));
    const std::unique_ptr<TokenizerCursor, int (*)(TokenizerCursor*)> ownCursor(cursor, Close);
    TZuSearchTokens found;
    const char* term = nullptr;
    TZuSearchToken token;
    int rc = SQLITE_OK;
    while ((rc = Next(cursor, &term, &token.TermBytes, &token.Start, &token.End, &token.Position)) == SQLITE_OK) {
        // Terms grows as one string, so each token keeps an offset into it, because pointers would
        // move when the string reallocates.
        token.TermStart = int(found.Terms.size());
        found.Terms.append(term, size_t(token.TermBytes));
        found.Tokens.push_back(token);
    }
    if (rc != SQLITE_DONE)
        Check(rc);
    return found;
}

void InstallSearchTokenizer(sqlite3* Db)
{
    if (sqlite3_create_function(Db, SearchIndexOwnerFunction, 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                IndexOwner, nullptr, nullptr) != SQLITE_OK)
        throw sqlite::Error(sqlite3_errcode(Db), QString::fromUtf8(sqlite3_errmsg(Db)));
    // Without this setting, fts3_tokenizer refuses the two-argument form used below.
    if (sqlite3_db_config(Db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 1, nullptr) != SQLITE_OK)
        throw sqlite::Error(SQLITE_ERROR, QStringLiteral("The full-text tokenizer cannot be installed."));
    // Tokenizers given by SQL text could run any code: that door is shut again once ours is in.
    struct TShutAgain {
        sqlite3* db;
        ~TShutAgain() { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr); }
    } shut{Db};
    const TokenizerModule* current = QueryTokenizer(Db, "porter");
    // If porter already resolves to wrapped, storing it would make wrapped call itself, so nothing
    // changes.
    if (current == &wrapped)
        return;
    porter = current;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Db, "select fts3_tokenizer('porter', ?)", -1, &st, nullptr) != SQLITE_OK)
        throw sqlite::Error(sqlite3_errcode(Db), QString::fromUtf8(sqlite3_errmsg(Db)));
    const TokenizerModule* mine = &wrapped;
    // The blob holds the address of wrapped, which fts3_tokenizer reads back as the module
    // pointer. SQLITE_TRANSIENT copies the local pointer's bytes.
    sqlite3_bind_blob(st, 1, &mine, int(sizeof(mine)), SQLITE_TRANSIENT);
    // The step's result is not tested here; any error it had is returned by sqlite3_finalize.
    sqlite3_step(st);
    const int rc = sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        throw sqlite::Error(rc, QString::fromUtf8(sqlite3_errmsg(Db)));
}

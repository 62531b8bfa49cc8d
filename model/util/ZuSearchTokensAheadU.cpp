#include "model/util/ZuSearchTokensAheadU.h"

#include "model/util/ZuSearchTokenizerU.h"

#include <atomic>
#include <cstring>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

// Below this a thread costs about what it saves.
constexpr qsizetype kWorthTokenisingAhead = 8 * 1024;

using TTokensJob = std::shared_future<std::shared_ptr<const TZuSearchTokens>>;

struct TPrepared {
    QByteArray Text;
    TTokensJob Tokens;
};

std::mutex preparedMutex;
std::vector<TPrepared> prepared;  // guarded by preparedMutex
std::atomic<int> used = 0;

// Swaps in the new list; the old one is dropped by the caller, outside the lock, as it may wait.
std::vector<TPrepared> Replace(std::vector<TPrepared> next)
{
    const std::lock_guard lock(preparedMutex);
    std::swap(prepared, next);
    return next;
}

}  // namespace

void PrepareSearchTokens(std::vector<QByteArray> Texts)
{
    std::vector<TPrepared> next;
    for (QByteArray& text : Texts) {
        if (text.size() < kWorthTokenisingAhead)
            continue;
        if (next.size() == MostSearchTokensAhead)
            break;  // many edited documents at once: the rest are tokenised as always
        try {
            // The thread reads its own reference to the bytes; nobody writes them.
            TTokensJob job = std::async(std::launch::async, [text] {
                                 return std::make_shared<const TZuSearchTokens>(TokeniseSearchText(text));
                             }).share();
            next.push_back({std::move(text), std::move(job)});
        } catch (const std::system_error&) {
            // No thread to spare: the text is tokenised as always when the index reads it.
        }
    }
    Replace(std::move(next));
}

std::shared_ptr<const TZuSearchTokens> PreparedSearchTokens(const char* Text, int Bytes)
{
    TTokensJob job;
    {
        const std::lock_guard lock(preparedMutex);
        for (const TPrepared& p : prepared)
            if (p.Text.size() == Bytes && std::memcmp(p.Text.constData(), Text, size_t(Bytes)) == 0) {
                job = p.Tokens;
                break;
            }
    }
    if (!job.valid())
        return nullptr;
    try {
        std::shared_ptr<const TZuSearchTokens> tokens = job.get();
        ++used;
        return tokens;
    } catch (const std::exception&) {
        return nullptr;  // the text is tokenised as always, which reports its own failure
    }
}

void ReleaseSearchTokens() { Replace({}); }

int PreparedSearchTokensUsed() { return used; }

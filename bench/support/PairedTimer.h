#pragma once
// A benchmark timed against its floor in the same iteration: the floor (what SQLite, zlib or the
// word processor alone would spend on the same work) runs right before the subject, so the ratio
// holds on any machine. Register the benchmark with UseManualTime(): the reported time is the
// subject's; the counters floor_ms and ratio (subject over floor, summed over the iterations) go
// beside it. A second floor (Beside) reports NAME_ms and NAME_ratio the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchsupport {

class TPairedTimer {
public:
    explicit TPairedTimer(benchmark::State& State) : state_(State) {}
    ~TPairedTimer()
    {
        state_.counters["floor_ms"] = benchmark::Counter(floor_ * 1e3, benchmark::Counter::kAvgIterations);
        state_.counters["ratio"] = floor_ > 0 ? subject_ / floor_ : 0.0;
        if (!besideName_.empty()) {
            state_.counters[besideName_ + "_ms"] = benchmark::Counter(beside_ * 1e3,
                                                                      benchmark::Counter::kAvgIterations);
            state_.counters[besideName_ + "_ratio"] = beside_ > 0 ? subject_ / beside_ : 0.0;
        }
    }
    TPairedTimer(const TPairedTimer&) = delete;
    TPairedTimer& operator=(const TPairedTimer&) = delete;

    template <typename Work>
    void Floor(Work&& work)
    {
        floor_ += Seconds(work);
    }
    template <typename Work>
    void Beside(const std::string& name, Work&& work)
    {
        besideName_ = name;
        beside_ += Seconds(work);
    }
    template <typename Work>
    void Subject(Work&& work)
    {
        const double seconds = Seconds(work);
        subject_ += seconds;
        state_.SetIterationTime(seconds);
    }

private:
    template <typename Work>
    static double Seconds(Work& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    benchmark::State& state_;
    double floor_ = 0;
    double subject_ = 0;
    std::string besideName_;
    double beside_ = 0;
};

}  // namespace benchsupport

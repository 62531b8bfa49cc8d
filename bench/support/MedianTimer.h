#pragma once
// Times each iteration, and the steps in it, and reports their medians (a frame budget holds at the
// median): the counter median_ms for the whole iteration, NAME_ms for each step ended by Lap(NAME).
// Only what lies between Start() and Stop() is timed.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class TMedianTimer {
public:
    explicit TMedianTimer(benchmark::State& State) : state_(State) {}
    ~TMedianTimer()
    {
        state_.counters["median_ms"] = Median(totals_);
        for (auto& [name, times] : laps_)
            state_.counters[name + "_ms"] = Median(times);
    }
    TMedianTimer(const TMedianTimer&) = delete;
    TMedianTimer& operator=(const TMedianTimer&) = delete;

    void Start()
    {
        lapStart_ = 0;
        clock_.start();
    }
    // Ends a step: the time since Start() or the previous step goes to Name.
    void Lap(const std::string& Name)
    {
        const double now = Elapsed();
        laps_[Name].push_back(now - lapStart_);
        lapStart_ = now;
    }
    void Stop() { totals_.push_back(Elapsed()); }

private:
    double Elapsed() const { return clock_.nsecsElapsed() / 1e6; }
    static double Median(std::vector<double> Values)
    {
        std::sort(Values.begin(), Values.end());
        return Values.empty() ? 0 : Values[Values.size() / 2];
    }

    benchmark::State& state_;
    QElapsedTimer clock_;
    double lapStart_ = 0;
    std::vector<double> totals_;
    std::map<std::string, std::vector<double>> laps_;
};

}  // namespace benchsupport

#pragma once
// Each benchmark of the module runs right after its raw baseline (the same work without the
// module) and reports `ratio`: its mean real time per iteration over the baseline's, so that
// `zd_bench --benchmark_format=json` shows every ratio beside the times it comes from.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace zd::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline std::map<std::string, double>& baselineSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// Keeps a baseline's mean seconds per iteration (and shows it as `us_per_iteration`).
inline void recordBaseline(benchmark::State& state, const std::string& name, double seconds) {
    if (state.iterations() == 0) return;
    const double mean = seconds / static_cast<double>(state.iterations());
    baselineSeconds()[name] = mean;
    state.counters["us_per_iteration"] = mean * 1e6;
}

// Sets `ratio` on the module's benchmark from its total seconds and its baseline's mean.
inline void reportRatio(benchmark::State& state, const std::string& baseline, double seconds) {
    if (state.iterations() == 0) return;
    const double mean = seconds / static_cast<double>(state.iterations());
    state.counters["us_per_iteration"] = mean * 1e6;
    const auto found = baselineSeconds().find(baseline);
    if (found != baselineSeconds().end() && found->second > 0)
        state.counters["ratio"] = mean / found->second;
}

}  // namespace zd::bench

#pragma once
// Shared by the benchmarks that compare a measured operation with its limit in the same run:
// the fastest-repetition statistic, a reporter that keeps each benchmark's time, and the
// comparison that prints each ratio beside the limit and fails the run when one is over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace twbench {

// With repetitions, each benchmark also reports its fastest repetition: on a busy machine noise only
// ever adds time, so the minimum is the fairest figure to compare.
inline double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Prints as usual and keeps each benchmark's time for the comparison: the fastest repetition when
// the run has repetitions, else the single run's time.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "min") fastest[name] = run.GetAdjustedRealTime();
            } else {
                singles[name] = run.GetAdjustedRealTime();
            }
        }
    }
    double Time(const std::string& name) const {
        if (auto it = fastest.find(name); it != fastest.end()) return it->second;
        auto it = singles.find(name);
        return it == singles.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> fastest, singles;
};

// Runs the registered benchmarks and prints measured / limit for each pair; 0 when every ratio is
// within `limit`, 1 otherwise.
inline int RunAndCompare(int argc, char** argv, const std::vector<std::pair<const char*, const char*>>& pairs,
                         double limit, const char* title) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool withinLimit = true;
    std::printf("\n%s (limit %.2f)\n", title, limit);
    for (const auto& [measured, raw] : pairs) {
        double m = reporter.Time(measured), r = reporter.Time(raw);
        if (m <= 0 || r <= 0) continue;
        double ratio = m / r;
        bool ok = ratio <= limit;
        withinLimit = withinLimit && ok;
        std::printf("  %-36s / %-28s = %.2f  %s\n", measured, raw, ratio, ok ? "ok" : "OVER LIMIT");
    }
    return withinLimit ? 0 : 1;
}

// One comparison with its own limit: measured / (limit benchmark x scale). A scale other than 1
// compares per-item costs of runs over different counts (100,000 objects against 1,000: 100).
struct Comparison {
    const char* measured;
    const char* against;
    double scale;
    double limit;
};

inline int RunAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons, const char* title) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool withinLimit = true;
    std::printf("\n%s\n", title);
    for (const auto& c : comparisons) {
        double m = reporter.Time(c.measured), r = reporter.Time(c.against);
        if (m <= 0 || r <= 0) continue;
        double ratio = m / (r * c.scale);
        bool ok = ratio <= c.limit;
        withinLimit = withinLimit && ok;
        std::printf("  %-24s / %-22s%s = %.2f  (limit %.2f)  %s\n", c.measured, c.against,
                    c.scale == 1 ? "" : (" x " + std::to_string(static_cast<int>(c.scale))).c_str(), ratio, c.limit,
                    ok ? "ok" : "OVER LIMIT");
    }
    return withinLimit ? 0 : 1;
}

}  // namespace twbench

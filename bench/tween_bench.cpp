// Cost of the tweening package's frame against the work it does:
//  - 10,000 float tweens with an ease (OutQuad, looping so they never end), advanced for one frame
//    by the scheduler, vs. a tight loop that evaluates the same ease and writes the same 10,000 floats.
// Limit: at most 2x the tight loop. The program prints the ratio beside the limit and exits non-zero
// when it is over.
#include <benchmark/benchmark.h>

#include "bench/RatioReport.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kLimit = 2.0;
constexpr float kDt = 1.0f / 60;

void BM_TightLoopEaseAndWrite(benchmark::State& state) {
    std::vector<float> values(kTweens), starts(kTweens), ends(kTweens);
    for (int i = 0; i < kTweens; ++i) ends[i] = static_cast<float>(i);
    double time = 0;
    for (auto _ : state) {
        time += kDt;
        double local = time - static_cast<double>(static_cast<int64_t>(time));  // a 1 s loop
        for (int i = 0; i < kTweens; ++i) {
            float e = tw::EaseValue(tw::Ease::OutQuad, static_cast<float>(local));
            values[i] = starts[i] + (ends[i] - starts[i]) * e;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_SchedulerAdvancesFloatTweens(benchmark::State& state) {
    tw::Runtime runtime;
    tw::TweenScheduler& scheduler = tw::TweenScheduler::Of(runtime);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        tw::Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, static_cast<float>(i), 1)
            .SetEase(tw::Ease::OutQuad)
            .SetLoops(-1);
    }
    scheduler.Advance(0, 0);  // every tween started
    for (auto _ : state) {
        scheduler.Advance(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

BENCHMARK(BM_TightLoopEaseAndWrite)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_SchedulerAdvancesFloatTweens)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    return twbench::RunAndCompare(argc, argv, {{"BM_SchedulerAdvancesFloatTweens", "BM_TightLoopEaseAndWrite"}},
                                  kLimit, "tweens / tight loop");
}

// Cost of a script callback run by a tween against a raw call of the same function:
//  - a tween made by a script (Tween.Float) with an OnUpdate script function, advanced one step,
//    vs. lua_pcall of that function through the raw Lua C API (1000 tweens per iteration).
// Limit: at most 1.5x the raw call. The program prints the ratio beside the limit and exits
// non-zero when it is over.
#include <benchmark/benchmark.h>

#include "bench/RatioReport.h"

#include <cstdio>

#include "engine/core/ModuleRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/lua/EngineModule.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Log.h"
#include "engine/tween/LuaTween.h"
#include "engine/tween/TweenScheduler.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kLimit = 1.5;

struct Fixture {
    Fixture() {
        // Only the tweening package's script classes join the engine table here.
        tw::ModuleRegistry::Instance().Add("engine/tween", nullptr, &tw::BindTweenScripts);
        tw::RegisterEngineModule(lua);
        if (!lua.DoString("count = 0\n"
                          "function OnStep() count = count + 1 end\n"
                          "for i = 1, " + std::to_string(kTweens) + " do\n"
                          "  Tween.Float(0, 1, 1, nil):SetLoops(-1):OnUpdate(OnStep)\n"
                          "end",
                          "bench"))
            std::fprintf(stderr, "bench script failed\n");
        scheduler.Advance(0, 0);
    }
    tw::Runtime runtime;
    tw::TweenScheduler& scheduler = tw::TweenScheduler::Of(runtime);
    tw::LuaState lua;
};

void BM_RawPcallOfTheCallback(benchmark::State& state) {
    Fixture f;
    lua_State* L = f.lua.Raw();
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            lua_getglobal(L, "OnStep");
            if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenStepWithScriptOnUpdate(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.scheduler.Advance(1.0 / 60, 1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

BENCHMARK(BM_RawPcallOfTheCallback)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_TweenStepWithScriptOnUpdate)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    return twbench::RunAndCompare(argc, argv, {{"BM_TweenStepWithScriptOnUpdate", "BM_RawPcallOfTheCallback"}},
                                  kLimit, "tween callback / raw pcall");
}

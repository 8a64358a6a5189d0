// Cost of the Lua binding layer against the raw Lua C API doing the same work:
//  - a script calling a registered static function vs. a raw lua_CFunction (both reached through a
//    table field, 1000 calls per iteration);
//  - a protected call of an empty global from C++ through LuaState::CallGlobal (dotted lookup,
//    traceback handler, error logging) vs. lua_getglobal + lua_pcall, and through a held LuaFunction.
// Limit: the binding adds at most 50% over raw. The program prints each ratio beside the limit and
// exits non-zero when one is over. On a shared machine run it with repetitions, e.g.
//   bench_lua_binding --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// and the comparison takes each benchmark's fastest repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/lua/LuaBinder.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kCallsPerIteration = 1000;
constexpr double kLimit = 1.5;

struct BenchMath {};

int RawAdd(lua_State* L) {
    lua_Number a = luaL_checknumber(L, 1);
    lua_Number b = luaL_checknumber(L, 2);
    lua_pushnumber(L, a + b);
    return 1;
}

// A state with both adders and an empty global, and a Lua loop calling one adder n times.
struct Fixture {
    Fixture() {
        tw::LuaBinder(lua).Class<BenchMath>("Bound").StaticMethod("Add",
                                                                  [](double a, double b) { return a + b; });
        lua_State* L = lua.Raw();
        lua_newtable(L);
        lua_pushcfunction(L, RawAdd);
        lua_setfield(L, -2, "Add");
        lua_setglobal(L, "Raw");
        lua.DoString(
            "function Empty() end\n"
            "function LoopRaw(n) local s = 0 for i = 1, n do s = s + Raw.Add(i, 1) end return s end\n"
            "function LoopBound(n) local s = 0 for i = 1, n do s = s + Bound.Add(i, 1) end return s end",
            "bench");
    }
    void RunLoop(const char* loop) {
        lua_State* L = lua.Raw();
        lua_getglobal(L, loop);
        lua_pushinteger(L, kCallsPerIteration);
        if (lua_pcall(L, 1, 1, 0) != 0) std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    tw::LuaState lua;
};

void BM_ScriptCallsRawCFunction(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.RunLoop("LoopRaw");
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

void BM_ScriptCallsBoundStatic(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.RunLoop("LoopBound");
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

void BM_RawPcallEmptyGlobal(benchmark::State& state) {
    Fixture f;
    lua_State* L = f.lua.Raw();
    for (auto _ : state) {
        lua_getglobal(L, "Empty");
        if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
    }
}

void BM_CallGlobalEmpty(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.lua.CallGlobal("Empty"));
}

void BM_HeldFunctionCallEmpty(benchmark::State& state) {
    Fixture f;
    tw::LuaFunction empty = f.lua.GetFunction("Empty");
    for (auto _ : state) benchmark::DoNotOptimize(empty.Call());
}

// With repetitions, each benchmark also reports its fastest repetition: on a busy machine noise only
// ever adds time, so the minimum is the fairest figure to compare.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_ScriptCallsRawCFunction)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ScriptCallsBoundStatic)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RawPcallEmptyGlobal)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_CallGlobalEmpty)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_HeldFunctionCallEmpty)->ComputeStatistics("min", Fastest);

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

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    tw::ScriptLogSwitch::Set(false);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::pair<const char*, const char*> pairs[] = {
        {"BM_ScriptCallsBoundStatic", "BM_ScriptCallsRawCFunction"},
        {"BM_CallGlobalEmpty", "BM_RawPcallEmptyGlobal"},
        {"BM_HeldFunctionCallEmpty", "BM_RawPcallEmptyGlobal"},
    };
    bool withinLimit = true;
    std::printf("\nbinding / raw (limit %.2f)\n", kLimit);
    for (const auto& [bound, raw] : pairs) {
        double b = reporter.Time(bound), r = reporter.Time(raw);
        if (b <= 0 || r <= 0) continue;
        double ratio = b / r;
        bool ok = ratio <= kLimit;
        withinLimit = withinLimit && ok;
        std::printf("  %-28s / %-28s = %.2f  %s\n", bound, raw, ratio, ok ? "ok" : "OVER LIMIT");
    }
    return withinLimit ? 0 : 1;
}

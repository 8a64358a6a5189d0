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

#include "bench/RatioReport.h"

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

BENCHMARK(BM_ScriptCallsRawCFunction)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_ScriptCallsBoundStatic)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_RawPcallEmptyGlobal)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_CallGlobalEmpty)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_HeldFunctionCallEmpty)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    tw::ScriptLogSwitch::Set(false);
    return twbench::RunAndCompare(argc, argv,
                                  {
                                      {"BM_ScriptCallsBoundStatic", "BM_ScriptCallsRawCFunction"},
                                      {"BM_CallGlobalEmpty", "BM_RawPcallEmptyGlobal"},
                                      {"BM_HeldFunctionCallEmpty", "BM_RawPcallEmptyGlobal"},
                                  },
                                  kLimit, "binding / raw");
}

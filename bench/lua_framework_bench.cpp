// Cost of the framework's Lua door and helpers against the raw Lua C API doing the same work:
//  - LuaMgr.CallFunction of an empty global (client check, dotted lookup, traceback handler, error
//    logging) vs. lua_getglobal + lua_pcall;
//  - a script calling M_Logic.LuaUtilHandler.GetText(obj) on a scene object with a text element vs. a
//    raw lua_CFunction that reads the object from its handle, finds the text element and pushes its
//    text (1000 calls per iteration).
// Limit: the binding adds at most 50% over raw. The program prints each ratio beside the limit and
// exits non-zero when one is over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/lua/LuaNative.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/app/G.h"
#include "framework/luabridge/LuaMgr.h"

namespace {

constexpr int kCallsPerIteration = 1000;
constexpr double kLimit = 1.5;

const std::string kEmpty;

// The same work as LuaUtilHandler.GetText, written against the raw API.
int RawGetText(lua_State* L) {
    tw::LuaBox* box = tw::LuaToBox(L, 1);
    auto* object = box ? dynamic_cast<tw::SceneObject*>(box->object.Get()) : nullptr;
    auto* text = object ? object->GetComponent<tw::Text>() : nullptr;
    const std::string& value = text ? text->text : kEmpty;
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

// A running Lua manager (loose-file mode, no main script) and a labelled UI object in Lua as `label`.
struct Fixture {
    Fixture() {
        tw::SceneObject* manager = runtime.ActiveScene().CreateObject("LuaMgr");
        luaMgr = manager->AddComponent<M_Logic::LuaMgr>();
        _G::luaMgr = luaMgr;
        luaMgr->Driver();
        tw::SceneObject* label = runtime.ActiveScene().CreateObject("Label");
        label->AddComponent<tw::RectTransform>();
        label->AddComponent<tw::Text>()->text = "Tidewell";
        tw::LuaState& lua = *luaMgr->State();
        lua.Set("label", tw::Ref<tw::SceneObject>(label));
        lua_State* L = lua.Raw();
        lua_newtable(L);
        lua_pushcfunction(L, RawGetText);
        lua_setfield(L, -2, "GetText");
        lua_setglobal(L, "Raw");
        lua.DoString(
            "function Empty() end\n"
            "function LoopRaw(n) local R, o, s = Raw, label for i = 1, n do s = R.GetText(o) end return s "
            "end\n"
            "function LoopBound(n)\n"
            "  local U, o, s = M_Logic.LuaUtilHandler, label\n"
            "  for i = 1, n do s = U.GetText(o) end\n"
            "  return s\n"
            "end",
            "bench");
    }
    ~Fixture() { _G::Reset(); }

    void RunLoop(const char* loop) {
        lua_State* L = luaMgr->State()->Raw();
        lua_getglobal(L, loop);
        lua_pushinteger(L, kCallsPerIteration);
        if (lua_pcall(L, 1, 1, 0) != 0) std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        benchmark::DoNotOptimize(lua_tostring(L, -1));
        lua_pop(L, 1);
    }

    tw::Runtime runtime;
    M_Logic::LuaMgr* luaMgr = nullptr;
};

void BM_RawPcallEmptyGlobal(benchmark::State& state) {
    Fixture f;
    lua_State* L = f.luaMgr->State()->Raw();
    for (auto _ : state) {
        lua_getglobal(L, "Empty");
        if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
    }
}

void BM_LuaMgrCallFunctionEmpty(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.luaMgr->CallFunction("Empty");
}

void BM_ScriptCallsRawGetText(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.RunLoop("LoopRaw");
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

void BM_ScriptCallsLuaUtilHandlerGetText(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.RunLoop("LoopBound");
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

// With repetitions, each benchmark also reports its fastest repetition: on a busy machine noise only
// ever adds time, so the minimum is the fairest figure to compare.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_RawPcallEmptyGlobal)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_LuaMgrCallFunctionEmpty)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ScriptCallsRawGetText)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ScriptCallsLuaUtilHandlerGetText)->ComputeStatistics("min", Fastest);

// Prints as usual and keeps each benchmark's time: the fastest repetition when the run has
// repetitions, else the single run's time.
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
        {"BM_LuaMgrCallFunctionEmpty", "BM_RawPcallEmptyGlobal"},
        {"BM_ScriptCallsLuaUtilHandlerGetText", "BM_ScriptCallsRawGetText"},
    };
    bool withinLimit = true;
    std::printf("\nframework / raw (limit %.2f)\n", kLimit);
    for (const auto& [bound, raw] : pairs) {
        double b = reporter.Time(bound), r = reporter.Time(raw);
        if (b <= 0 || r <= 0) continue;
        double ratio = b / r;
        bool ok = ratio <= kLimit;
        withinLimit = withinLimit && ok;
        std::printf("  %-36s / %-26s = %.2f  %s\n", bound, raw, ratio, ok ? "ok" : "OVER LIMIT");
    }
    return withinLimit ? 0 : 1;
}

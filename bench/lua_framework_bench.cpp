// Cost of the framework's Lua door and helpers against the raw Lua C API doing the same work:
//  - LuaMgr.CallFunction of an empty global (client check, dotted lookup, traceback handler, error
//    logging) vs. lua_getglobal + lua_pcall; the same through a held name (LuaMgr.HoldFunction),
//    against raw and against the named call;
//  - a script calling M_Logic.LuaUtilHandler.GetText(obj) on a scene object with a text element vs. a
//    raw lua_CFunction that reads the object from its handle, finds the text element and pushes its
//    text (1000 calls per iteration).
// Limits: the named calls at most 20% over raw, the helper at most 50%. The program prints each ratio beside the limit and
// exits non-zero when one is over.
#include <benchmark/benchmark.h>

#include "bench/RatioReport.h"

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
#include "framework/core/G.h"
#include "framework/luabridge/LuaMgr.h"

namespace {

constexpr int kCallsPerIteration = 1000;
constexpr double kLimit = 1.5;
// Named calls from C++ (LuaMgr.CallFunction).
constexpr double kCallLimit = 1.2;
// A held name is kept only while it is cheaper than the named call.
constexpr double kHeldLimit = 1.0;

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

void BM_LuaMgrCallHeldEmpty(benchmark::State& state) {
    Fixture f;
    tw::LuaHeldGlobal empty = f.luaMgr->HoldFunction("Empty");
    for (auto _ : state) f.luaMgr->CallFunction(empty);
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

BENCHMARK(BM_RawPcallEmptyGlobal)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_LuaMgrCallFunctionEmpty)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_LuaMgrCallHeldEmpty)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_ScriptCallsRawGetText)->ComputeStatistics("min", twbench::Fastest);
BENCHMARK(BM_ScriptCallsLuaUtilHandlerGetText)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    tw::EngineLog::SetEcho(false);
    tw::ScriptLogSwitch::Set(false);
    return twbench::RunAndCompare(
        argc, argv,
        {
            {"BM_LuaMgrCallFunctionEmpty", "BM_RawPcallEmptyGlobal", 1.0, kCallLimit},
            {"BM_LuaMgrCallHeldEmpty", "BM_RawPcallEmptyGlobal", 1.0, kCallLimit},
            {"BM_LuaMgrCallHeldEmpty", "BM_LuaMgrCallFunctionEmpty", 1.0, kHeldLimit},
            {"BM_ScriptCallsLuaUtilHandlerGetText", "BM_ScriptCallsRawGetText", 1.0, kLimit},
        },
        "framework / raw");
}

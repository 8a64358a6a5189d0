// Frames and destruction over many components, each beside its limit in the same run:
// - a frame over 100,000 idle components (each overriding the physics-step, every-frame and late
//   hooks) against a tight loop making the same 300,000 virtual calls; limit 3x;
// - the per-object cost of a frame over 100,000 components against over 1,000; limit 1.5x;
// - a frame over a 4,000-deep chain of objects against 4,000 objects side by side; limit 1x
//   (plus noise: 1.1);
// - destroying 100,000 root objects at the end of a frame, per object, against 50,000; limit 1.5x
//   (a search per object, as before, would double it);
// - building, loading (activating) and unloading a scene that is a 4,000-deep chain against one
//   of 4,000 objects side by side; limit 1.5x.
// The program prints each ratio and fails when one is over its limit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace {

// An idle component: its hooks do nothing.
class Idle : public tw::Behaviour {
public:
    TW_TYPE_NAME("Bench.Idle")
    void OnFixedUpdate() override {}
    void OnUpdate() override {}
    void OnLateUpdate() override {}
    // The same calls in a tight loop, as real virtual calls (no speculative inlining).
    [[gnu::optimize("no-devirtualize-speculatively", "no-devirtualize")]] void CallHooks() {
        OnFixedUpdate();
        OnUpdate();
        OnLateUpdate();
    }
};

// The first and the last component of each world count their calls, to show the hooks ran.
class Counting : public Idle {
public:
    long calls = 0;
    void OnFixedUpdate() override { ++calls; }
    void OnUpdate() override { ++calls; }
    void OnLateUpdate() override { ++calls; }
};

// fixedDeltaTime is 0.02: a step of 0.02 runs one physics step, so each component gets three calls.
constexpr float kStep = 0.02f;

struct World {
    tw::Runtime rt;
    std::vector<Idle*> idle;
};

std::unique_ptr<World> Flat(int count) {
    auto w = std::make_unique<World>();
    auto& scene = w->rt.ActiveScene();
    for (int i = 0; i < count; ++i) {
        auto* o = scene.CreateObject("o");
        w->idle.push_back(i == 0 || i == count - 1 ? o->AddComponent<Counting>() : o->AddComponent<Idle>());
    }
    w->rt.Step(kStep);  // first frame: creation and start
    return w;
}

std::unique_ptr<World> Chain(int depth) {
    auto w = std::make_unique<World>();
    tw::SceneObject* at = w->rt.ActiveScene().CreateObject("o");
    w->idle.push_back(at->AddComponent<Counting>());
    for (int i = 1; i < depth; ++i) {
        at = at->CreateChild("o");
        w->idle.push_back(i == depth - 1 ? at->AddComponent<Counting>() : at->AddComponent<Idle>());
    }
    w->rt.Step(kStep);
    return w;
}

void Frames(benchmark::State& state, World& w) {
    for (auto _ : state) w.rt.Step(kStep);
    if (static_cast<Counting*>(w.idle.front())->calls < 3 || static_cast<Counting*>(w.idle.back())->calls < 3)
        state.SkipWithError("hooks did not run");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * w.idle.size()));
}

void BM_Frame_1k(benchmark::State& state) {
    auto w = Flat(1000);
    Frames(state, *w);
}
void BM_Frame_100k(benchmark::State& state) {
    auto w = Flat(100000);
    Frames(state, *w);
}
void LimitCalls(benchmark::State& state, int count) {
    auto w = Flat(count);
    for (auto _ : state)
        for (Idle* c : w->idle) c->CallHooks();
    benchmark::DoNotOptimize(static_cast<Counting*>(w->idle.back())->calls);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * w->idle.size()));
}
void BM_Limit_Calls_1k(benchmark::State& state) { LimitCalls(state, 1000); }
void BM_Limit_Calls_100k(benchmark::State& state) { LimitCalls(state, 100000); }
void BM_Frame_Chain4000(benchmark::State& state) {
    auto w = Chain(4000);
    Frames(state, *w);
}
void BM_Frame_Flat4000(benchmark::State& state) {
    auto w = Flat(4000);
    Frames(state, *w);
}

// Destroying every root at the end of one frame.
void DestroyRoots(benchmark::State& state, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = Flat(count);
        std::vector<tw::SceneObject*> roots;
        for (Idle* c : w->idle) roots.push_back(c->Owner());
        state.ResumeTiming();
        for (auto* o : roots) tw::Destroy(o);
        w->rt.Step(kStep);
        state.PauseTiming();
        if (w->rt.ActiveScene().RootCount() != 0) state.SkipWithError("roots left");
        w.reset();
        state.ResumeTiming();
    }
}
void BM_Destroy_50k(benchmark::State& state) { DestroyRoots(state, 50000); }
void BM_Destroy_100k(benchmark::State& state) { DestroyRoots(state, 100000); }

// Building a scene of `count` objects with a component each, nested or side by side, outside
// the runtime, then loading it (every object's activation) and unloading it.
void LoadScene(benchmark::State& state, bool deep) {
    const int count = 4000;
    tw::Runtime rt;
    for (auto _ : state) {
        auto scene = std::make_unique<tw::Scene>("s");
        tw::SceneObject* at = scene->CreateObject("o");
        at->AddComponent<Idle>();
        for (int i = 1; i < count; ++i) {
            at = deep ? at->CreateChild("o") : scene->CreateObject("o");
            at->AddComponent<Idle>();
        }
        tw::Scene* loaded = rt.AddScene(std::move(scene), tw::LoadSceneMode::Single);
        if (!loaded || !at->GetComponent<Idle>()->IsActiveAndEnabled()) {
            state.SkipWithError("scene did not activate");
            return;
        }
        rt.UnloadScene(loaded);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
void BM_LoadScene_Chain4000(benchmark::State& state) { LoadScene(state, true); }
void BM_LoadScene_Flat4000(benchmark::State& state) { LoadScene(state, false); }

#define TW_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", twbench::Fastest)
TW_BENCH(BM_Frame_1k);
TW_BENCH(BM_Limit_Calls_1k);
TW_BENCH(BM_Frame_100k);
TW_BENCH(BM_Limit_Calls_100k);
TW_BENCH(BM_Frame_Chain4000);
TW_BENCH(BM_Frame_Flat4000);
TW_BENCH(BM_Destroy_50k)->Iterations(3);
TW_BENCH(BM_Destroy_100k)->Iterations(3);
TW_BENCH(BM_LoadScene_Chain4000);
TW_BENCH(BM_LoadScene_Flat4000);

}  // namespace

int main(int argc, char** argv) {
    tw::TypeRegistry::Instance().Register<Idle>("Bench.Idle", "Behaviour");
    return twbench::RunAndCompare(argc, argv,
                                  {
                                      {"BM_Frame_100k", "BM_Limit_Calls_100k", 1.0, 3.0},
                                      {"BM_Frame_100k", "BM_Frame_1k", 100.0, 1.5},
                                      {"BM_Limit_Calls_100k", "BM_Limit_Calls_1k", 100.0, 1.5},
                                      {"BM_Frame_Chain4000", "BM_Frame_Flat4000", 1.0, 1.1},
                                      {"BM_Destroy_100k", "BM_Destroy_50k", 2.0, 1.5},
                                      {"BM_LoadScene_Chain4000", "BM_LoadScene_Flat4000", 1.0, 1.5},
                                  },
                                  "frames and destruction / limit");
}

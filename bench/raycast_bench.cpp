// Ray casts against their limit, in one run: the nearest hit among 10,000 colliders against the
// same cast among 100, the colliders spread at the same density through a cube that grows with
// their number, the rays (1,024, cycled, 10 units long as the camera components' casts) from random points in
// random directions. The broad phase
// must keep the cost growing far slower than the count: limit 4. The per-frame refit of 10,000
// colliders (done once a frame, before the first cast) is measured beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/RatioReport.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"

namespace {

// As long as the camera components' casts: a follow camera's offset, a few metres.
constexpr float kLength = 10;

struct Field {
    explicit Field(int count) {
        tw::Random::Seed(static_cast<uint64_t>(count));
        float side = 4.0f * std::cbrt(static_cast<float>(count));
        auto at = [side] {
            return tw::Vector3{tw::Random::Range(0.f, side), tw::Random::Range(0.f, side), tw::Random::Range(0.f, side)};
        };
        for (int i = 0; i < count; ++i) {
            tw::SceneObject* o = runtime.ActiveScene().CreateObject("C");
            o->GetTransform()->localPosition = at();
            if (i % 2)
                o->AddComponent<tw::SphereCollider>();
            else
                o->AddComponent<tw::BoxCollider>();
        }
        for (int i = 0; i < 1024; ++i) {
            tw::Vector3 d{tw::Random::Range(-1.f, 1.f), tw::Random::Range(-1.f, 1.f), tw::Random::Range(-1.f, 1.f)};
            rays.emplace_back(at(), d.Length() > 0 ? d : tw::Vector3{0, 0, 1});
        }
        world = tw::Physics::World();
        world->SyncTransforms();
    }
    tw::Runtime runtime;
    tw::PhysicsWorld* world = nullptr;
    std::vector<tw::Ray> rays;
};

void Cast(benchmark::State& state, int count) {
    Field field(count);
    size_t i = 0, hits = 0;
    tw::RaycastHit hit;
    for (auto _ : state) {
        hits += field.world->Raycast(field.rays[i++ & 1023], hit, {.maxDistance = kLength});
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Raycast_Among_10000(benchmark::State& state) {
    Cast(state, 10000);
}
BENCHMARK(BM_Raycast_Among_10000);

void BM_Raycast_Among_100(benchmark::State& state) {
    Cast(state, 100);
}
BENCHMARK(BM_Raycast_Among_100);

void BM_Refit_10000_OncePerFrame(benchmark::State& state) {
    Field field(10000);
    for (auto _ : state) field.world->SyncTransforms();
}
BENCHMARK(BM_Refit_10000_OncePerFrame);

}  // namespace

int main(int argc, char** argv) {
    return twbench::RunAndCompare(argc, argv, {{"BM_Raycast_Among_10000", "BM_Raycast_Among_100"}}, 4.0,
                                  "ray cast among 10,000 colliders / among 100");
}

// Fish swimming AI against its limit, in one run: 10,000 FishAICom fish advanced one frame (clocks,
// changes, swimming, on their rectangles, groups and flip-book frames) against a tight loop doing
// the same arithmetic on plain arrays (the same draws, crossing and area tests, rotation blend and
// mirroring). Limit: the fish at most 2 times the loop. The program prints the ratio beside the
// limit and exits non-zero when it is over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/RatioReport.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Util.h"
#include "framework/scene/fish/FishAICom.h"

namespace {

constexpr int kFish = 10000;
constexpr float kDt = 1.0f / 60;
// A diamond 800 wide and 600 high around the origin. Both sides draw their points from it and test
// positions against it, so they face the same crossing and area work.
const std::vector<tw::Vector2> kArea{{0, -300}, {400, 0}, {0, 300}, {-400, 0}};

M_Logic::FishAILimit Limits() {
    M_Logic::FishAILimit l;
    l.limitSwimSpeed = {20, 60};
    l.limitSwimScale = {0.5f, 1};
    l.limitSwimAlpha = {0.6f, 1};
    l.limitChangeSpeedTime = l.limitChangeScaleTime = l.limitChangeAlphaTime = {1, 3};
    l.limitChangeAngleTime = {2, 4};
    return l;
}

// The component's per-frame step, reachable from here.
struct Fish : M_Logic::FishAICom {
    // Calls the hook directly, so the measured time leaves out the runtime's own walk over objects
    // and components.
    void Advance() { OnUpdate(); }
};

// The measured side: real scene objects, each with a rectangle, a canvas group and three child
// frames. The fish component goes on last, and its area and limits are set before the first step.
struct Pond {
    Pond() {
        tw::EngineLog::SetEcho(false);
        tw::Random::Seed(1);
        tw::SceneObject* root = runtime.ActiveScene().CreateObject("Pond");
        root->AddComponent<tw::RectTransform>();
        for (int i = 0; i < kFish; ++i) {
            tw::SceneObject* o = root->CreateChild("Fish");
            o->AddComponent<tw::RectTransform>();
            o->AddComponent<tw::CanvasGroup>();
            for (const char* frame : {"img_dz0", "img_dz1", "img_dz2"}) o->CreateChild(frame)->AddComponent<tw::RectTransform>();
            Fish* f = o->AddComponent<Fish>();
            f->swimArea->points = kArea;
            *f->limitFish = Limits();
            fish.push_back(f);
        }
        runtime.Step(kDt);  // first frames: births
    }
    tw::Runtime runtime;
    std::vector<Fish*> fish;
};

// The same state and arithmetic as plain arrays.
struct Plain {
    // Reseeds with the same number as the pond, so the starting draws repeat from run to run,
    // whichever benchmark is built first.
    explicit Plain(int n) : limit(Limits()) {
        tw::Random::Seed(1);
        pos.resize(n);
        angle.resize(n);
        speed.resize(n);
        scale.resize(n);
        alpha.resize(n);
        rot.resize(n);
        outScale.resize(n);
        outAlpha.resize(n);
        dic.resize(n);
        spd.resize(n);
        scl.resize(n);
        alp.resize(n);
        img.resize(n);
        upSpeed.assign(n, 0);
        upScale.assign(n, 0);
        upAlpha.assign(n, 0);
        frame.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            // The point comes back as an optional; when none is found the fish starts at the
            // default vector.
            pos[i] = M_Logic::FishAICom::__GetRandomBornPos(kArea).value_or(tw::Vector2{});
            speed[i] = limit.GetInitSwimSpeed();
            scale[i] = limit.GetInitSwimScale();
            alpha[i] = limit.GetInitSwimAlpha();
            angle[i] = static_cast<float>(Util::Random(-180, 180));
            dic[i] = limit.GetRandomChangeTime(limit.limitChangeAngleTime);
            spd[i] = limit.GetRandomChangeTime(limit.limitChangeSpeedTime);
            scl[i] = limit.GetRandomChangeTime(limit.limitChangeScaleTime);
            alp[i] = limit.GetRandomChangeTime(limit.limitChangeAlphaTime);
            img[i] = 0.2f;
        }
    }
    void Frame(float dt) {
        const size_t n = pos.size();
        for (size_t i = 0; i < n; ++i) {
            dic[i] -= dt;
            spd[i] -= dt;
            scl[i] -= dt;
            alp[i] -= dt;
            img[i] -= dt;
            // At 1/60 s a frame, 0.2 s lasts about 12 frames. The clock is reset, not topped up,
            // so any overshoot is dropped.
            if (img[i] <= 0) {
                ++frame[i];
                visible[0] = frame[i] % 3 == 0;
                img[i] = 0.2f;
            }
            if (dic[i] <= 0) {
                dic[i] = limit.GetRandomChangeTime(limit.limitChangeAngleTime);
                // The new heading is worked out from a fresh point in the area and the current
                // position. Without a point the old heading stays until the clock, already
                // rearmed, runs out again.
                if (auto p = M_Logic::FishAICom::__GetRandomBornPos(kArea))
                    angle[i] = Util::Get2DAngle({p->x, p->y, 0}, {pos[i].x, pos[i].y, 0});
            }
            // Applied before the clock check, so a newly drawn speed change first acts on the next
            // frame; scale and alpha are applied after their checks and change in the same frame.
            if (upSpeed[i] != 0) speed[i] += upSpeed[i];
            if (spd[i] <= 0) {
                float t = spd[i] = limit.GetRandomChangeTime(limit.limitChangeSpeedTime);
                // Spreads the change over the time until the next draw: from 20 to 50 in 2 s at
                // 1/60 s is 0.25 a frame. It divides by t, so the time ranges must stay above
                // zero.
                upSpeed[i] = dt * (limit.GetInitSwimSpeed() - speed[i]) / t;
            }
            if (scl[i] <= 0) {
                float t = scl[i] = limit.GetRandomChangeTime(limit.limitChangeScaleTime);
                upScale[i] = dt * (limit.GetInitSwimScale() - scale[i]) / t;
            }
            if (alp[i] <= 0) {
                float t = alp[i] = limit.GetRandomChangeTime(limit.limitChangeAlphaTime);
                upAlpha[i] = dt * (limit.GetInitSwimAlpha() - alpha[i]) / t;
            }
            if (upScale[i] != 0) scale[i] = std::max(0.0f, scale[i] + upScale[i]);
            if (upAlpha[i] != 0) alpha[i] += upAlpha[i];

            tw::Vector2 next = pos[i] + Util::Get2DVectorBySpace(dt * speed[i], angle[i]);
            // A step that would leave the area is dropped and the fish stays put, trying again
            // each frame until a new heading or a shorter step keeps it inside.
            if (M_Logic::FishAICom::__InsidePolygon(kArea, next)) pos[i] = next;
            outAlpha[i] = alpha[i];
            // At 1/60 s the blend factor is 1.67, cut to 1, so the rotation reaches its target at
            // once; only frames shorter than 0.01 s blend partly.
            rot[i] = tw::Quaternion::Slerp(rot[i], tw::Quaternion::AngleAxis(angle[i], {0, 0, 1}),
                                           std::min(1.0f, dt * 100));
            float r = std::fmod(angle[i], 360.0f);
            // Flips y for headings that would turn the picture upside down: 480 wraps to 120 and
            // is mirrored, while exactly 90 or 270 is not.
            bool mirrored = r > 90 && r < 270;
            outScale[i] = {scale[i], mirrored ? -scale[i] : scale[i], scale[i]};
        }
    }
    M_Logic::FishAILimit limit;
    std::vector<tw::Vector2> pos;
    // Parallel arrays, one slot per fish. dic, spd, scl, alp and img count down seconds to the
    // next change; the up arrays hold amounts per frame, with dt already multiplied in.
    std::vector<float> angle, speed, scale, alpha, outAlpha, dic, spd, scl, alp, img, upSpeed, upScale, upAlpha;
    std::vector<int32_t> frame;
    std::vector<tw::Quaternion> rot;
    std::vector<tw::Vector3> outScale;
    bool visible[3] = {};
};

void BM_FishAICom_10000_OneFrame(benchmark::State& state) {
    // Static because the library may call this function several times while choosing an iteration
    // count; the pond is built once and the fish swim on from where they were.
    static Pond pond;
    for (auto _ : state) {
        for (Fish* f : pond.fish) f->Advance();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFish);
}
BENCHMARK(BM_FishAICom_10000_OneFrame);

void BM_Limit_PlainArrays_10000_OneFrame(benchmark::State& state) {
    static Plain plain(kFish);
    for (auto _ : state) {
        plain.Frame(kDt);
        benchmark::DoNotOptimize(plain.pos.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFish);
}
BENCHMARK(BM_Limit_PlainArrays_10000_OneFrame);

}  // namespace

int main(int argc, char** argv) {
    // These names must match the registered functions: an unknown or filtered-out one reads as
    // time 0, and its pair is skipped without failing the run.
    return twbench::RunAndCompare(argc, argv, {{"BM_FishAICom_10000_OneFrame", "BM_Limit_PlainArrays_10000_OneFrame"}},
                                  2.0, "FishAICom frame / plain arrays");
}

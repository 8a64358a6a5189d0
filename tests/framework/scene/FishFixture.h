#pragma once
// A pond for the fish tests: a running runtime with a UI parent and fish built as the scene
// builds them (rectangle, group, the three flip-book frames, the component), stepped with a
// fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/scene/fish/FishAICom.h"

namespace fishtest {

inline const std::vector<tw::Vector2> kDiamond{{0, -100}, {100, 0}, {0, 100}, {-100, 0}};
inline const std::vector<tw::Vector2> kSquare{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};

class PondTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::EngineLog::SetEcho(false);
        tw::Random::Seed(20261224);
        pond = rt.ActiveScene().CreateObject("Pond");
        pond->AddComponent<tw::RectTransform>();
    }
    void TearDown() override { tw::EngineLog::SetEcho(true); }

    // A fish with constant ranges unless a test changes them before its first frame.
    M_Logic::FishAICom* AddFish(const std::vector<tw::Vector2>& area = kDiamond) {
        tw::SceneObject* o = pond->CreateChild("Fish" + std::to_string(pond->ChildCount()));
        o->AddComponent<tw::RectTransform>();
        o->AddComponent<tw::CanvasGroup>();
        for (const char* frame : {"img_dz0", "img_dz1", "img_dz2"})
            o->CreateChild(frame)->AddComponent<tw::RectTransform>();
        auto* fish = o->AddComponent<M_Logic::FishAICom>();
        fish->swimArea->points = area;
        auto& l = *fish->limitFish;
        l.limitSwimSpeed = {20, 40};
        l.limitSwimScale = {0.5f, 1};
        l.limitSwimAlpha = {0.5f, 1};
        l.limitChangeSpeedTime = l.limitChangeScaleTime = l.limitChangeAlphaTime = {1, 2};
        l.limitChangeAngleTime = {0.5f, 1};
        return fish;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    static tw::Vector2 Pos(const M_Logic::FishAICom* f) { return f->_rtf->AnchoredPosition(); }
    // Which flip-book frame is showing ("img_dz0"...), or "" when not exactly one.
    static std::string Frame(const M_Logic::FishAICom* f) {
        std::string shown;
        int count = 0;
        for (auto& c : f->Owner()->Children())
            if (c->ActiveSelf()) {
                shown = c->Name();
                ++count;
            }
        return count == 1 ? shown : "";
    }

    float dt = 0.05f;
    tw::Runtime rt;
    tw::SceneObject* pond = nullptr;
};

}  // namespace fishtest

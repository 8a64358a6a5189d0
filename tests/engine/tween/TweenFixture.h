#pragma once
// A runtime stepped by a fixed 1/8 s (exact in binary, so times add up without drift), and a
// journal of "time event" lines written by tween callbacks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

namespace twtest {

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.125f;

    // Linear unless a test says otherwise, so expected values read off the timeline.
    // Engine log lines are collected in `logs` (kept off the console).
    TweenTest() {
        Scheduler().defaults.ease = tw::Ease::Linear;
        tw::EngineLog::SetEcho(false);
        _logId = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { logs.push_back(m.text); });
    }
    ~TweenTest() override {
        tw::EngineLog::Unsubscribe(_logId);
        tw::EngineLog::SetEcho(true);
    }

    void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            now += dt;  // the time the frame's callbacks see
            rt.Step(dt);
        }
    }
    // Writes "<time> <event>" to the journal (time in seconds since the test started stepping).
    tw::TweenCallback Note(std::string event) {
        return [this, event] {
            std::ostringstream s;
            s << now << " " << event;
            journal.push_back(s.str());
        };
    }
    tw::Tweener<float>& FloatTween(float& value, float to, float duration) {
        return tw::Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, to, duration);
    }
    tw::TweenScheduler& Scheduler() { return tw::TweenScheduler::Of(rt); }

    tw::Runtime rt;
    float now = 0;
    std::vector<std::string> journal;
    std::vector<std::string> logs;

private:
    int _logId = 0;
};

}  // namespace twtest

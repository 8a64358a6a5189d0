// The animator: states and transitions on parameters, clip curves on fields, clip events.
#include <gmock/gmock.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

using ::testing::ElementsAre;

namespace {

// Writes every event it receives, with the animator's state time.
class Listener : public tw::Behaviour {
public:
    static constexpr const char* kTypeName = "Test.AnimListener";
    std::string TypeName() const override { return kTypeName; }
    // Set by the fixture right after the component is added and not owned; OnHit writes through it
    // without a check.
    std::vector<std::string>* seen = nullptr;
    void OnHit(const std::string& text) { seen->push_back(text); }
    // The name given here is what a clip event's "function" must say for the event to arrive.
    static void Reflect(tw::TypeBuilder<Listener>& t) { t.TextOperation("OnHit", &Listener::OnHit); }
};

// Gives each test a fresh runtime with one object, "hero", that carries a Listener. Events end up
// in seen and log messages in logs, so a test plays a controller, steps the runtime and compares
// the two lists.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        tw::RegisterUiTypes();
        tw::RegisterAnimTypes();
        tw::TypeRegistry::Instance().Register<Listener>(Listener::kTypeName, "Behaviour");
        // The echo setting is static and outlives the fixture, so the destructor turns it on
        // again.
        tw::EngineLog::SetEcho(false);
        // Messages of every kind are kept, so a test that compares the whole list also proves that
        // nothing else was logged.
        _log = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { logs.push_back(m.text); });
        obj = rt.ActiveScene().CreateObject("hero");
        obj->AddComponent<Listener>()->seen = &seen;
    }
    ~AnimatorTest() override {
        // Has to happen before the members go: logs is destroyed before rt, and a line logged
        // while the runtime is torn down would otherwise be pushed into a dead vector.
        tw::EngineLog::Unsubscribe(_log);
        tw::EngineLog::SetEcho(true);
    }
    // Loads a controller from its file text and plays it on the object.
    tw::Animator* Play(const std::string& json) {
        std::string error;
        controller = tw::AnimatorController::Parse("ctl", json, error);
        EXPECT_TRUE(controller) << error;
        auto* a = obj->AddComponent<tw::Animator>();
        // The animator gets a handle to the raw pointer; the fixture's unique_ptr stays the owner,
        // so the controller must be kept for as long as the test steps.
        a->controller = tw::Ref<tw::AnimatorController>(controller.get());
        return a;
    }
    // The default step of 1/8 second is exact in binary, so sums such as 0.25 and 0.5 hit key and
    // event times without rounding, and eight steps make one second.
    void Step(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }

    tw::Runtime rt;
    tw::SceneObject* obj;
    std::unique_ptr<tw::AnimatorController> controller;
    std::vector<std::string> seen, logs;

private:
    int _log = 0;
};

TEST_F(AnimatorTest, EventsFireOnceWhenCrossedAlsoSeveralInOneLongFrameAndAtTheEnd) {
    Play(R"({"clips": [{"name": "attack", "length": 1, "events": [
        {"time": 0, "function": "OnHit", "string": "start"},
        {"time": 0.25, "function": "OnHit", "string": "a"},
        {"time": 0.5, "function": "OnHit", "string": "b"},
        {"time": 1, "function": "OnHit", "string": "end"}]}]})");
    // Time goes from 0 to 0.125. The event at 0 fires too, although no earlier frame lies before
    // it.
    Step(1);
    EXPECT_THAT(seen, ElementsAre("start"));
    Step(1, 0.5f);  // crosses 0.25 and 0.5 at once
    EXPECT_THAT(seen, ElementsAre("start", "a", "b"));
    // Runs from 0.625 past the length of 1, so the event exactly at the end must fire although the
    // time stops there.
    Step(4);
    EXPECT_THAT(seen, ElementsAre("start", "a", "b", "end"));
    Step(4);  // a clip that plays once stays at its end
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoop) {
    Play(R"({"clips": [{"name": "walk", "length": 0.5, "loop": true, "events": [
        {"time": 0.25, "function": "OnHit", "string": "step"}]}]})");
    // The event is due at 0.25, 0.75, 1.25 and 1.75. The fourth falls exactly on the end of the
    // step, so the end counts as crossed.
    Step(1, 1.75f);  // loops 0, 1, 2 and half of 3
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(AnimatorTest, CurvesMoveTransformsReflectedFieldsAndTheActiveFlag) {
    auto* child = obj->CreateChild("Body");
    child->AddComponent<tw::RectTransform>();
    auto* img = child->AddComponent<tw::Image>();
    auto* flag = obj->CreateChild("Flag");
    // Equal tangents at both keys, matching the slope between them, make the first three curves
    // straight lines, so the expected values are simple products. The first curve has no path and
    // moves the animator's own object; the others name a child.
    Play(R"({"clips": [{"name": "show", "length": 1, "curves": [
        {"property": "localPosition.y", "keys": [{"time": 0, "value": 0, "outTangent": 10}, {"time": 1, "value": 10, "inTangent": 10}]},
        {"path": "Body", "component": "Image", "property": "color.a", "keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]},
        {"path": "Body", "component": "Image", "property": "fillAmount", "keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]},
        {"path": "Flag", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]}]})");
    // At 0.125 the flag's curve is still between its keys at 0 and 0.5.
    Step(1);
    EXPECT_TRUE(flag->ActiveSelf());
    Step(1);
    // Two steps give a time of 0.25: y is 10 * 0.25 = 2.5, alpha 1 - 0.25 = 0.75 and the fill
    // 0.25.
    EXPECT_FLOAT_EQ(obj->GetTransform()->localPosition.y, 2.5f);
    EXPECT_FLOAT_EQ(img->color.a, 0.75f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
    // Time 0.625 is past the last key, whose value 0 holds on.
    Step(3);
    EXPECT_FALSE(flag->ActiveSelf());
}

TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTimes) {
    // The transition to Jump has no "from" and is taken here out of Run, so it isn't bound to one
    // source state. The trigger shares its name with a clip, which must not confuse the lookup.
    auto* a = Play(R"({"clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "run", "length": 1, "loop": true},
                                  {"name": "jump", "length": 0.5}],
        "parameters": [{"name": "speed", "type": "Float"}, {"name": "jump", "type": "Trigger"}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run", "speed": 2}, {"name": "Jump", "clip": "jump"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
            {"to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]},
            {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetFloat("speed", 1);
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Run");
    // Run was entered at time 0 in the step before; this step adds 0.125 * 2.
    Step(1);
    EXPECT_FLOAT_EQ(a->StateTime(), 0.25f);  // state speed 2
    a->SetTrigger("jump");
    Step(1);
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    EXPECT_FALSE(a->GetBool("jump"));  // used up
    // Four steps cover Jump's 0.5 seconds, which is normalized time 1, its exit time.
    Step(4);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    // Takes effect at once, without a step. The second argument is a normalized time, half of the
    // clip.
    EXPECT_TRUE(a->Play("Run", 0.5f));
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);
    // An unknown state gives false and a log line, while SetBool on an unknown parameter just
    // logs.
    EXPECT_FALSE(a->Play("Fly"));
    a->SetBool("nothing", true);
    EXPECT_THAT(logs, ElementsAre("Animator on 'hero' has no state 'Fly' in controller 'ctl'",
                                  "Animator.SetBool: parameter 'nothing' does not exist"));
}

// A state that leaves at its exit time 1 has played to its end first: an event at the clip's end
// fires, also at frame steps whose sum stops a rounding error short of the length.
TEST_F(AnimatorTest, AnEventAtTheEndFiresBeforeTheExitTimeTransition) {
    Play(R"({"clips": [{"name": "cast", "length": 0.5, "events": [{"time": 0.5, "function": "OnHit", "string": "landed"}]},
                      {"name": "idle", "length": 1, "loop": true}],
             "states": [{"name": "Idle", "clip": "idle"}, {"name": "Cast", "clip": "cast"}],
             "defaultState": "Idle",
             "transitions": [{"from": "Cast", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})")
        ->Play("Cast");
    for (float dt : {0.02f, 0.125f, 1.0f / 60}) {
        SCOPED_TRACE(dt);
        // The three rounds share one animator and one list, so each clears the list and restarts
        // Cast.
        seen.clear();
        auto* a = obj->GetComponent<tw::Animator>();
        a->Play("Cast");
        // The division gives the steps for the clip's half second, 4 for a dt of 0.125. Three more
        // make up for truncation and leave time for the transition, and would also expose an event
        // that fires twice.
        Step(static_cast<int>(0.5f / dt) + 3, dt);
        EXPECT_THAT(seen, ElementsAre("landed"));
        EXPECT_TRUE(a->IsInState("Idle"));
    }
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsReported) {
    Play(R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.1, "function": "Nobody"}]}]})");
    // One step of 0.125 crosses 0.1. The object has a Listener, but that offers no operation named
    // "Nobody".
    Step(1);
    EXPECT_THAT(logs, ElementsAre("Animation event 'Nobody' on 'hero' has no receiver"));
}

TEST(AnimatorControllerFileTest, BadContentNamesThePlaceAndLimitsAreKept) {
    struct Case {
        std::string json;
        std::string error;
    };
    // One event too many: the loop runs from 0 up to and including the limit, so a limit of 1024
    // gives 1025 entries.
    std::string many = R"({"clips": [{"name": "a", "length": 1, "events": [)";
    for (size_t i = 0; i <= tw::kMaxClipItems; ++i) many += std::string(i ? "," : "") + R"({"time": 0, "function": "f"})";
    many += "]}]}";
    const Case cases[] = {
        {R"({"clips": [{"name": "a", "length": 1, "loop": 1}]})", "/clips/0/loop: expected true or false"},
        {R"({"clips": [{"name": "a", "length": 1}], "states": [{"name": "S", "clip": "b"}]})",
         "/states/0/clip: no clip named 'b'"},
        {R"({"clips": [{"name": "a", "length": 1}], "defaultState": "X"})", "/defaultState: no state named 'X'"},
        {R"({"clips": [{"name": "a", "length": 1}], "transitions": [{"to": "a", "conditions": [{"parameter": "p", "mode": "If"}]}]})",
         "/transitions/0/conditions/0/parameter: no parameter named 'p'"},
        {R"({"clips": [{"name": "a", "length": 1}], "parameters": [{"name": "p", "type": "Long"}]})",
         "/parameters/0/type: unknown value 'Long' (expected one of Float, Int, Bool, Trigger)"},
        {R"({"clips": [{"name": "a", "length": 1, "curves": [{"property": "x"}]}]})", "/clips/0/curves/0: missing \"keys\""},
        {many, "/clips/0/events: 1025 entries, more than the limit of 1024"},
    };
    // Messages are compared whole, so the JSON path, the wording and the listed choices are all
    // fixed by these cases.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(tw::AnimatorController::Parse("c", c.json, error)) << c.json;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace

/*
 * Covers the event type behind the controls' callbacks: persistent calls, which name a method on a
 * component, and runtime listeners, which are callables added by code. The first tests fix the
 * order of calls, what removal affects, and what happens when a listener throws or a target is
 * gone. The later ones let a listener destroy the control that is raising the event, and the same
 * table of controls runs once inside a runtime and once without one.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Counter.h"
#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace tw::test {
namespace {

class UiEventTest : public UiFixture {
protected:
    // Registers the component type before a test adds it or refers to its "Hit" method by name.
    UiEventTest() { Counter::Register(); }
};

TEST_F(UiEventTest, CodeRemovesOnlyTheListenersCodeAdded) {
    auto* o = rt.ActiveScene().CreateObject("Button");
    auto* counter = o->AddComponent<Counter>();
    auto* button = o->AddComponent<Button>();
    button->onClick.AddPersistentCall(counter, "Hit");
    std::vector<std::string> calls;
    auto first =
        button->onClick.AddListener([&] { calls.push_back("first sees " + std::to_string(counter->hits)); });
    button->onClick.AddListener([&] { calls.push_back("second"); });

    button->Click();
    // The persistent call runs before the runtime listeners, which run in the order added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first sees 1", "second"}));

    // The id is valid for one removal; a second attempt reports false and changes nothing.
    EXPECT_TRUE(button->onClick.RemoveListener(first));
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    button->Click();
    EXPECT_EQ(calls.back(), "second");
    EXPECT_EQ(calls.size(), 3u);

    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.RuntimeListenerCount(), 0u);
    button->Click();
    EXPECT_EQ(calls.size(), 3u);
    // All three clicks reached the counter, while the runtime list received two calls, then one,
    // then none.
    EXPECT_EQ(counter->hits, 3);  // the scene's listener stays through every removal
    EXPECT_EQ(button->onClick.PersistentCalls().size(), 1u);
}

TEST_F(UiEventTest, ChangesToTheListenersDuringADispatchApplyFromTheNextOne) {
    UiEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures both ids by reference, and
    // they get their values only when AddListener returns.
    ListenerId second = 0, self = 0;
    self = ev.AddListener([&](int v) {
        calls.push_back("self " + std::to_string(v));
        // The listener goes on using its captures after removing itself, so the event must keep
        // the running callable alive until it returns.
        ev.RemoveListener(self);
        ev.RemoveListener(second);
        ev.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.AddListener([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    // Removal counts at once: "second" had not run yet and is skipped. The listener added
    // meanwhile waits for the next dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1"}));
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "added 2"}));
}

TEST_F(UiEventTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> errors;
    int sub = EngineLog::Subscribe([&](const LogMessage& m) {
        if (m.kind == LogKind::Error) errors.push_back(m.text);
    });
    UiEvent<> ev;
    bool after = false;
    ev.AddListener([] { throw std::runtime_error("boom"); });
    ev.AddListener([&] { after = true; });
    ev.Invoke();
    // The subscriber holds a reference to the local list, so it must be gone before the test
    // returns.
    EngineLog::Unsubscribe(sub);
    EXPECT_TRUE(after);
    ASSERT_EQ(errors.size(), 1u);
    // The exception does not leave Invoke. Its message ends up inside the logged error text.
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(UiEventTest, PersistentCallsToDestroyedTargetsAreSkipped) {
    auto* o = rt.ActiveScene().CreateObject("Button");
    auto* button = o->AddComponent<Button>();
    auto* other = rt.ActiveScene().CreateObject("Other");
    auto* counter = other->AddComponent<Counter>();
    button->onClick.AddPersistentCall(counter, "Hit");
    bool ran = false;
    button->onClick.AddListener([&] { ran = true; });
    // The button still holds a persistent call to the counter destroyed here. The click must pass
    // over it and go on to the runtime listener.
    DestroyImmediate(other);
    button->Click();
    EXPECT_TRUE(ran);
}

// Each case builds a control on `o` whose first listener destroys `o`, then raises the event.
struct DestroyCase {
    const char* name;
    std::function<void(SceneObject* o, const std::function<void()>& destroy,
                       const std::function<void()>& after)>
        run;
};

// Adds the destroying listener first, so the second one runs when the control is already gone. The
// variadic lambdas fit events with any arguments, and the callables are copied into the listeners
// rather than referenced.
template <class Ev>
void Wire(Ev& ev, const std::function<void()>& destroy, const std::function<void()>& after) {
    ev.AddListener([destroy](auto&&...) { destroy(); });
    ev.AddListener([after](auto&&...) { after(); });
}

// In each entry the call that raises the event comes last, because the control pointer is dangling
// once it returns.
const DestroyCase kDestroyCases[] = {
    {"Button",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<Button>();
         Wire(c->onClick, destroy, after);
         c->Click();
     }},
    {"Toggle",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<Toggle>();
         Wire(c->onValueChanged, destroy, after);
         c->SetIsOn(true);
     }},
    {"Slider",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<Slider>();
         Wire(c->onValueChanged, destroy, after);
         c->SetValue(0.5f);
     }},
    {"InputFieldTyping",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<InputField>();
         Wire(c->onValueChanged, destroy, after);
         c->Type("abc");  // stops after the first character: the field is gone
     }},
    {"InputFieldEndEdit",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<InputField>();
         Wire(c->onEndEdit, destroy, after);
         // The newline ends the edit and so raises onEndEdit. The preceding "x" changes the value,
         // but nothing listens to that here.
         c->Type("x\n");
     }},
    {"Dropdown",
     [](SceneObject* o, auto& destroy, auto& after) {
         auto* c = o->AddComponent<Dropdown>();
         // Index 1 needs an option to point at, so the options go in before the value is set.
         c->AddOptions({"a", "b"});
         Wire(c->onValueChanged, destroy, after);
         c->SetValue(1);
     }},
};

class DestroyDuringDispatch : public UiEventTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringDispatch, InALoadedScene) {
    auto* o = rt.ActiveScene().CreateObject("Control");
    // Tracks the object without owning it, so it turns false once the object is destroyed. The raw
    // pointer could not be asked.
    Ref<SceneObject> ref(o);
    int after = 0;
    GetParam().run(
        o, [o] { DestroyImmediate(o); }, [&] { ++after; });
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 1);  // later listeners of the same dispatch still run, once
    Frame();              // the buried memory is released here
}

// Without a runtime, a destroyed root of a scene that was never loaded is freed at once, in
// the middle of the dispatch; the sanitizer build checks that nothing touches it afterwards.
class DestroyDuringDispatchNoRuntime : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyDuringDispatchNoRuntime, FreesTheControlMidDispatch) {
    // The immediate release depends on there being no current runtime. If one were left over, this
    // test would take the same path as the previous one, so it stops here.
    ASSERT_EQ(Runtime::Current(), nullptr);
    Scene loose("Loose");
    auto* o = loose.CreateObject("Control");
    Ref<SceneObject> ref(o);
    int after = 0;
    GetParam().run(
        o, [o] { DestroyImmediate(o); }, [&] { ++after; });
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 1);
    // The scene must also have dropped the root from its own list, or it would still refer to
    // freed memory when it is destroyed.
    EXPECT_EQ(loose.RootCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controls, DestroyDuringDispatch, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Controls, DestroyDuringDispatchNoRuntime, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test

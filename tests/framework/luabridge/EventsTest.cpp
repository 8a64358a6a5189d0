// Script bindings of UI control events: the Lua-side cases in events_cases.lua, and what only the
// native side shows (errors in callbacks, unknown classes, references outliving the state).
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/G.h"
#include "framework/luabridge/LuaEventHandler.h"
#include "framework/luabridge/LuaMgr.h"
#include "framework/ui/LayerMgr.h"

namespace twtest {
namespace {

// Boots the framework afresh for each test. Most tests hand over to a function of the same name in
// events_cases.lua; the others need native pointers, direct clicks or the log.
class EventsTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }

    // The Panel template's instance under the first layer.
    tw::SceneObject* Panel() {
        // The script keeps the instance in the Lua global panel and the native side fetches it by
        // name, so both work on the same object. Callers check the result for null before using
        // it.
        Run("M_Logic.LuaResHandler.AddUIPrefab('Panel', _GLayer.First, function(p) panel = p end)");
        return _G::layerMgr->GetUIPrefab("Panel");
    }
};

TEST_F(EventsTest, BindingAgainReplacesTheFirst) {
    Case("events", "BindingAgainReplacesTheFirst");
}
TEST_F(EventsTest, ControlsPassTheirValues) {
    Case("events", "ControlsPassTheirValues");
}
TEST_F(EventsTest, ValidationKeepsTheCharacterWhateverTheScriptReturns) {
    Case("events", "ValidationKeepsTheCharacterWhateverTheScriptReturns");
}
TEST_F(EventsTest, ClearListenersOnEachControl) {
    Case("events", "ClearListenersOnEachControl");
}
TEST_F(EventsTest, MissingControlOrFunctionChangesNothing) {
    Case("events", "MissingControlOrFunctionChangesNothing");
}
TEST_F(EventsTest, ACallbackMayDestroyItsControl) {
    Case("events", "ACallbackMayDestroyItsControl");
}
TEST_F(EventsTest, ACallbackMayRebindItsControl) {
    Case("events", "ACallbackMayRebindItsControl");
}

TEST_F(EventsTest, ClearListenersOfAnotherClassIsReportedAndChangesNothing) {
    tw::SceneObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto* title = panel->Find("Title")->GetComponent<tw::Text>();
    M_Logic::LuaEventHandler::ClearListeners(title);
    EXPECT_EQ(log.Count("============>>UIEventHandler.ClearListeners : 有组件事件没清理，Name = Text"), 1u);

    // The comparison is by the exact class name: a class derived from Button is not a Button.
    struct FancyButton : tw::Button {
        // This name is what ClearListeners compares; inheriting from Button does not help.
        std::string TypeName() const override { return "FancyButton"; }
    };
    auto* fancy = panel->AddComponent<FancyButton>();
    int calls = 0;
    fancy->onClick.AddListener([&] { ++calls; });
    M_Logic::LuaEventHandler::ClearListeners(fancy);
    fancy->Click();
    // One call means that the listener outlived ClearListeners.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Name = FancyButton"), 1u);
}

TEST_F(EventsTest, AnErrorInACallbackIsLoggedAndTheFrameGoesOn) {
    tw::SceneObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The counter goes up before the error is raised, so clicks shows that the callback ran
    // although it failed. Run only registers here; the errors come from the native clicks below,
    // outside its check for new errors.
    Run(R"(
        local button = M_Logic.LuaUtilHandler.GetComponentByName(panel:Find("Ok"), "Button")
        M_Logic.LuaEventHandler.AddButtonListener(button, function() clicks = (clicks or 0) + 1 error("click failed") end)
        Looper.Add("Update", function() frames = (frames or 0) + 1 end)
    )");
    auto* button = panel->Find("Ok")->GetComponent<tw::Button>();
    button->Click();
    button->Click();
    Step(2);
    EXPECT_EQ(Eval<int>("clicks"), 2);
    // Two frames give two updates, so the failed clicks did not stop the Looper.
    EXPECT_EQ(Eval<int>("frames"), 2);
    ASSERT_EQ(log.Count("click failed"), 2u);
    EXPECT_EQ(log.Count("stack traceback"), 2u);
}

TEST_F(EventsTest, NoCallAfterTheStateHasClosed) {
    tw::SceneObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Run(R"(
        local U, E = M_Logic.LuaUtilHandler, M_Logic.LuaEventHandler
        E.AddButtonListener(U.GetComponentByName(panel:Find("Ok"), "Button"), function() clicked = true end)
    )");
    auto* button = panel->Find("Ok")->GetComponent<tw::Button>();
    // Only the client goes; the panel and its button stay, with the script's listener still bound
    // to a closed state.
    tw::DestroyImmediate(_G::luaMgr->Client());
    EXPECT_EQ(_G::luaMgr->State(), nullptr);
    // Taken after the destruction, so the comparison below covers the click and the step alone.
    size_t errors = log.errors.size();
    button->Click();
    Step(1);
    EXPECT_EQ(log.errors.size(), errors) << log.All();
    _G::luaMgr->CallFunction("Main");  // no client instance any more: nothing happens
    EXPECT_EQ(log.errors.size(), errors);
}

TEST_F(EventsTest, AScriptMayDestroyTheLuaManagerWhileItRuns) {
    Lua().Set("luaObject", tw::Ref<tw::SceneObject>(_G::luaMgr->Owner()));
    // Fetched before the script runs, because Lua() reaches the state through luaMgr and would
    // throw once that is null.
    tw::LuaState& lua = Lua();
    EXPECT_TRUE(lua.DoString("Engine.Object.DestroyImmediate(luaObject) finished = true", "destroy"));
    EXPECT_EQ(_G::luaMgr.Get(), nullptr);
    // The state stays open until the running call has returned, and closes at the next frame start.
    EXPECT_EQ(lua.Get<bool>("finished"), true);
    // The state closes within these frames, so the reference held above must not be used after
    // this.
    Step(2);
    EXPECT_TRUE(log.errors.empty()) << log.All();
}

}  // namespace
}  // namespace twtest

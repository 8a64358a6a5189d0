// The per-frame looper: subscriptions from scripts, changes while a pass runs, errors, scene loads.
#include <gmock/gmock.h>

#include "LuaFixture.h"
#include "engine/lua/LuaLooper.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

// Runs the looper's phases by hand and checks which script functions were called, in what order
// and with what arguments. Subscribers leave short tags in a global Lua list through Note, and
// Trace joins and empties that list, so a comparison covers just the calls since the previous one.
// Scripts subscribe through the Looper table while the C++ side starts the passes on the same
// looper.
class LuaLooperTest : public LuaFixture {
protected:
    LuaLooperTest() { Run("trace = {}; function Note(s) trace[#trace + 1] = s end"); }

    std::string Trace() {
        // The text travels through a global because it is read back by name. A failed read gives
        // "?", which matches no expected trace.
        Run("__trace = table.concat(trace, ' '); trace = {}");
        return lua.Get<std::string>("__trace").value_or("?");
    }

    LuaLooper& looper() { return lua.Looper(); }
};

TEST_F(LuaLooperTest, PhasesCallTheirSubscribersWithTheirArguments) {
    Run("Looper.Add('Update', function(dt) Note('u' .. dt) end)\n"
        "Looper.Add('LateUpdate', function(...) Note('late' .. select('#', ...)) end)\n"
        "Looper.Add('FixedUpdate', function(dt) Note('f' .. dt) end)\n"
        "obj = { tag = 'self' }\n"
        "function obj:Tick(dt) Note(self.tag .. dt) end\n"
        "Looper.Add('Update', obj.Tick, obj)");
    // 0.5 and 0.25 are exact in binary, so Lua prints them without rounding digits.
    looper().Update(0.5f);
    looper().LateUpdate();
    looper().FixedUpdate(0.25f);
    EXPECT_EQ(Trace(), "u0.5 self0.5 late0 f0.25");
    EXPECT_EQ(looper().Count(LuaLooper::Phase::Update), 2u);
    // A subscription is identified by function and object together, so the same pair is refused
    // and false comes back.
    EXPECT_FALSE(Eval<bool>("Looper.Add('Update', obj.Tick, obj)"));  // already there
    EXPECT_TRUE(Eval<bool>("Looper.Remove('Update', obj.Tick, obj)"));
    EXPECT_FALSE(Eval<bool>("Looper.Remove('Update', obj.Tick, obj)"));
    EXPECT_EQ(Eval<int>("Looper.Count('Update')"), 1);
    EXPECT_THAT(ErrorOf("Looper.Add('Draw', print)"), HasSubstr("Looper.Add: unknown phase 'Draw'"));
    EXPECT_THAT(ErrorOf("Looper.Add('Update', 5)"), HasSubstr("Looper.Add: function expected, got number"));
}

TEST_F(LuaLooperTest, SubscribersMayRemoveThemselvesAndOthersDuringAPass) {
    Run("function A() Note('a'); Looper.Remove('Update', A) end\n"
        "function B() Note('b'); Looper.Remove('Update', C); Looper.Add('Update', D) end\n"
        "function C() Note('c') end\n"
        "function D() Note('d') end\n"
        "for _, f in ipairs({A, B, C}) do Looper.Add('Update', f) end");
    looper().Update(0);
    EXPECT_EQ(Trace(), "a b");  // C removed before its turn; D waits for the next pass
    looper().Update(0);
    EXPECT_EQ(Trace(), "b d");
    // B and D are left. In the second pass B's removal of C finds nothing and its adding of D is a
    // duplicate, so the count stays at 2.
    EXPECT_EQ(looper().Count(LuaLooper::Phase::Update), 2u);
}

TEST_F(LuaLooperTest, AnErrorIsLoggedWithTracebackAndThePassGoesOn) {
    // The failing function sits between two good ones, so "after" in the trace shows that the pass
    // continued.
    Run("Looper.Add('Update', function() Note('before') end)\n"
        "Looper.Add('Update', function() error('update failed') end)\n"
        "Looper.Add('Update', function() Note('after') end)");
    looper().Update(0);
    EXPECT_EQ(Trace(), "before after");
    ASSERT_FALSE(log.errors.empty());
    EXPECT_THAT(LastError(), HasSubstr("Lua error in Looper Update"));
    EXPECT_THAT(LastError(), HasSubstr("update failed"));
    EXPECT_THAT(LastError(), HasSubstr("stack traceback:"));
}

TEST_F(LuaLooperTest, SceneLoadedCallsTheRememberedFunctionThenSubscribers) {
    Run("function OnSceneWasLoaded(...) Note('remembered' .. table.concat({...}, ',')) end\n"
        "Looper.Add('SceneLoaded', function(i, name) Note('sub' .. i .. name) end)");
    looper().OnSceneLoaded(2, "Fishing");  // nothing remembered yet
    EXPECT_EQ(Trace(), "sub2Fishing");
    looper().SetSceneLoadedFunction(lua.GetFunction("OnSceneWasLoaded"));
    looper().OnSceneLoaded(1, "Lobby");
    // The remembered function joins all its arguments, so passing the scene name too would give
    // "remembered1,Lobby".
    EXPECT_EQ(Trace(), "remembered1 sub1Lobby");  // the build index only, as the global expects
}

}  // namespace
}  // namespace tw::test

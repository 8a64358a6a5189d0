// Calling Lua from C++: function references and their release, protected calls that log errors with
// tracebacks, dotted global lookup, and the state's own services.
#include <gmock/gmock.h>

#include "LuaFixture.h"
#include "engine/lua/LuaBinder.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

// Scripts hand functions to C++ through Hold and HoldCallback, which store them in the fixture.
// The bound lambdas capture this, so they are valid just as long as the fixture. Derived members
// are destroyed before those of the base, so held and callback go while the Lua state is still
// there.
class LuaCallTest : public LuaFixture {
protected:
    LuaCallTest() {
        LuaBinder bind(lua);
        bind.Function("Hold", [this](LuaFunction fn) { held = fn; });
        bind.Function("HoldCallback", [this](std::function<int(int)> fn) { callback = std::move(fn); });
        Run("calls = 0; function Count(by) calls = calls + (by or 1); return calls end");
    }

    // A missing or unconvertible counter gives -1, which can't be mistaken for a count of zero
    // calls.
    int Calls() { return lua.Get<int>("calls").value_or(-1); }

    LuaFunction held;
    std::function<int(int)> callback;
};

// The counter goes 0, 2, 5 through Call(2) and Invoke(3). It must still be 5 after the release,
// which shows that neither the original nor the copy reached the script again.
TEST_F(LuaCallTest, FunctionReferenceCallsUntilReleasedAndNeverAfter) {
    Run("Hold(Count)");
    ASSERT_TRUE(held);
    EXPECT_TRUE(held.Call(2));
    EXPECT_EQ(held.Invoke<int>(3), 5);
    LuaFunction copy = held;
    held.Release();
    // A full collection after the release gives Lua the chance to reclaim what the reference held,
    // so the calls below would expose a stale one.
    lua.FullGc();
    size_t errorsBefore = log.errors.size();
    EXPECT_FALSE(held.Call(1));
    EXPECT_FALSE(copy.Call(1));  // released for every copy
    EXPECT_FALSE(copy.Invoke<int>(1).has_value());
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(Calls(), 5);
    EXPECT_EQ(log.errors.size(), errorsBefore);  // silently
    Run("Hold(nil)");
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_FALSE(held.Call());
}

TEST_F(LuaCallTest, ScriptFunctionBecomesStdFunction) {
    Run("HoldCallback(function(x) return x * 10 end)");
    ASSERT_TRUE(callback);
    EXPECT_EQ(callback(4), 40);
    Run("HoldCallback(nil)");
    EXPECT_FALSE(callback);
}

// The function is created and stored while a coroutine is running. The coroutine is then dropped
// and collected, so the call works just if the reference doesn't depend on that thread.
TEST_F(LuaCallTest, ReferencesTakenInsideCoroutinesBelongToTheMainState) {
    Run("local co = coroutine.create(function() Hold(function() return 'from a coroutine' end) "
        "coroutine.yield() end)\n"
        "coroutine.resume(co)\n"
        "co = nil; collectgarbage()");
    EXPECT_EQ(held.Invoke<std::string>(), "from a coroutine");
}

TEST_F(LuaCallTest, ReferencesOutliveTheirStateSafely) {
    LuaFunction survivor;
    {
        LuaState other;
        other.DoString("function F() return 1 end");
        // The reference is copied out of the block and the state dies at its end. Afterwards the
        // survivor must read as empty, refuse calls and still accept Release.
        survivor = other.GetFunction("F");
        ASSERT_TRUE(survivor);
    }
    EXPECT_TRUE(survivor.IsEmpty());
    EXPECT_FALSE(survivor.Call());
    survivor.Release();
}

TEST_F(LuaCallTest, ErrorsInCallsAreLoggedWithTracebackAndReported) {
    Run("function Explode() local t = nil; return t.field end\n"
        "function Outer() Explode() end\n"
        "function Raise() error({code = 7}) end");
    EXPECT_FALSE(lua.CallGlobal("Outer"));
    ASSERT_FALSE(log.errors.empty());
    // This refers to an element of log.errors. A later error may make the vector reallocate, so
    // use it before the next failing call.
    const std::string& logged = log.errors.back();
    EXPECT_THAT(logged, HasSubstr("Lua error in Outer"));
    EXPECT_THAT(logged, HasSubstr("attempt to index local 't' (a nil value)"));
    EXPECT_THAT(logged, HasSubstr("stack traceback:"));
    EXPECT_THAT(logged, HasSubstr("in function 'Explode'"));

    // Through a reference, with its own name; an error value that is not a string.
    LuaFunction raise = lua.GetFunction("Raise");
    EXPECT_FALSE(raise.Call());
    EXPECT_THAT(log.errors.back(), HasSubstr("Lua error in Raise: (error object is a table value)"));
    // A result of the wrong kind is a failure too.
    Run("function NotNumber() return {} end");
    EXPECT_FALSE(lua.GetFunction("NotNumber").Invoke<int>().has_value());
    EXPECT_THAT(log.errors.back(), HasSubstr("'NotNumber' returned table, int32 expected"));
    // A stack top of 0 shows that the failed calls popped their error values and rejected results
    // as well.
    EXPECT_EQ(lua_gettop(lua.Raw()), 0);  // nothing left behind
}

TEST_F(LuaCallTest, DottedGlobalsAreFoundAndMissingOnesLogged) {
    Run("Game = { Sub = { } }; function Game.Start(a, b) started = a .. tostring(b) end\n"
        "function Game.Sub.Deep() return 'deep' end");
    EXPECT_TRUE(lua.CallGlobal("Game.Start", "x", 1));
    EXPECT_EQ(lua.Get<std::string>("started"), "x1");
    EXPECT_TRUE(lua.CallGlobalList("Game.Start", {LuaArg("y"), LuaArg(true)}));
    EXPECT_EQ(lua.Get<std::string>("started"), "ytrue");
    EXPECT_EQ(lua.GetFunction("Game.Sub.Deep").Invoke<std::string>(), "deep");

    // The last case depends on started holding "ytrue" from the call above. In plain Lua,
    // started.len would reach string.len through the string metatable; the dotted lookup must not
    // follow that route.
    const std::pair<const char*, const char*> missing[] = {
        {"Game.Stop", "Lua: function 'Game.Stop' does not exist"},
        {"Nope.Start", "Lua: function 'Nope.Start' does not exist"},
        {"Game.Sub", "Lua: function 'Game.Sub' is a table"},
        {"started.len", "Lua: function 'started.len' does not exist"},  // a string on the way
    };
    // A function that fails by calling something missing is an error of its own, not a missing function.
    Run("function CallsMissing() undefinedThing() end\n"
        "function SaysMissing() error('attempt to call a nil value', 0) end");
    // SaysMissing raises the very text Lua uses for calling nil, and level 0 adds no position.
    // Both must be logged as errors inside the function, so a missing function can't be recognised
    // by its message.
    EXPECT_FALSE(lua.CallGlobal("CallsMissing"));
    EXPECT_THAT(LastError(),
                HasSubstr("Lua error in CallsMissing: test:1: attempt to call global 'undefinedThing'"));
    EXPECT_FALSE(lua.CallGlobal("SaysMissing"));
    EXPECT_THAT(LastError(), HasSubstr("Lua error in SaysMissing: attempt to call a nil value"));
    for (const auto& [name, message] : missing) {
        EXPECT_FALSE(lua.CallGlobal(name)) << name;
        EXPECT_FALSE(lua.GetFunction(name)) << name;
        EXPECT_EQ(LastError(), message);
    }
    // An optional hook the script leaves out is quietly empty; one that is no function is still said.
    size_t errors = log.errors.size();
    // FindFunction differs from GetFunction just in the missing case: it returns an empty
    // reference and logs nothing.
    EXPECT_FALSE(lua.FindFunction("Game.Stop"));
    EXPECT_EQ(log.errors.size(), errors);
    EXPECT_EQ(lua.FindFunction("Game.Start").Name(), "Game.Start");
    EXPECT_FALSE(lua.FindFunction("Game.Sub"));
    EXPECT_EQ(LastError(), "Lua: function 'Game.Sub' is a table");
    // A guard on the globals that raises for unknown names reads as missing, not as a crash.
    Run("setmetatable(_G, { __index = function(_, k) error('undeclared ' .. k) end })");
    EXPECT_FALSE(lua.CallGlobal("Undeclared.Fn"));
    // Game and Start exist, so the __index guard doesn't fire for them and the call still goes
    // through.
    EXPECT_TRUE(lua.CallGlobal("Game.Start", "z", "z"));
    EXPECT_EQ(lua_gettop(lua.Raw()), 0);
}

TEST_F(LuaCallTest, PrintAndTheLayersOwnNotesFollowTheScriptLogSwitch) {
    Run("print('hello', 1, nil)");
    ASSERT_FALSE(log.infos.empty());
    EXPECT_EQ(log.infos.back(), "hello\t1\tnil");
    // The switch is shared by all states, not held by this one, so it has to be turned on again
    // below or later tests would run without script output.
    ScriptLogSwitch::Set(false);
    size_t before = log.infos.size();
    Run("print('quiet')");
    { LuaState silent; }
    EXPECT_EQ(log.infos.size(), before);
    ScriptLogSwitch::Set(true);
    { LuaState loud; }
    // With the switch on, merely creating and destroying a state writes at least one info line,
    // the same step that had to stay quiet above.
    EXPECT_GT(log.infos.size(), before);
}

TEST_F(LuaCallTest, GarbageCollectionFreesMemory) {
    Run("junk = {} for i = 1, 20000 do junk[i] = { i } end");
    size_t full = lua.MemoryInUse();
    Run("junk = nil");
    lua.FullGc();
    // Half is a loose bound: the 20000 small tables dominate the total, while the libraries and
    // the fixture's own globals remain.
    EXPECT_LT(lua.MemoryInUse(), full / 2);
    EXPECT_GT(lua.MemoryInUse(), 0u);
}

}  // namespace
}  // namespace tw::test

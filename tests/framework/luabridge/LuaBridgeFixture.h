#pragma once
// The framework booted on a packed fixture game up to a running Lua machine, as the start-up
// check leaves it: managers registered and initialised, the built-in manifest registered, the
// Lua bundle preloaded across frames, then the driver's end of the check (layers, then Lua).
//
// The fixture game is tests/framework/luabridge/game; a test may add or replace source files
// (Source()) before Boot(). Lua-side cases live in the game's scripts (<area>_cases.lua, each
// returning a table of functions) and run with Case("area", "Name").
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/lua/LuaState.h"
#include "framework/app/LogicDriver.h"

namespace twtest {

// Collects engine log lines (errors and exceptions apart) while alive.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Lines containing the text.
    size_t Count(const std::string& text) const;
    std::string All() const;

    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    int _id = 0;
};

class LuaBridgeTest : public ::testing::Test {
protected:
    LuaBridgeTest();
    ~LuaBridgeTest() override;

    // The fixture game's source tree, copied for this test.
    const std::filesystem::path& Source() const { return _source; }
    void WriteSource(const std::string& relative, const std::string& text) const;
    // Writes a file below the persistent data folder.
    void WriteData(const std::string& relative, const std::string& text) const;
    std::string DataDir() const { return (_root / "data").string(); }
    std::string PackageDir() const { return (_root / "pkg").string(); }

    // Packs the source tree and boots on it. bundleMode is the setting luaBundleMode.
    void Boot(bool bundleMode = true);
    // Boots without starting Lua (the driver's end of the check is not run).
    void BootFramework(bool bundleMode = true);
    // The driver's end of the check: layers, then Lua.
    void EndCheckVersion();

    tw::LuaState& Lua();
    tw::Runtime& Runtime() { return *_runtime; }
    void Step(int frames = 1);
    // Steps frames (pausing briefly between them, so worker threads get on) until done() holds or
    // 10 seconds have passed; whether it holds.
    bool StepUntil(const std::function<bool()>& done);

    // Runs a chunk that must succeed without logging an error.
    void Run(const std::string& code);
    // Runs a chunk that must succeed; it may log errors.
    void RunLogging(const std::string& code);
    // Runs <area>_cases.lua's function `name`; fails the test with its error.
    void Case(const std::string& area, const std::string& name);
    // The value of a Lua expression.
    template <class T>
    T Eval(const std::string& expression) {
        Run("__value = " + expression);
        auto value = Lua().Get<T>("__value");
        EXPECT_TRUE(value.has_value()) << expression;
        return value.value_or(T{});
    }

    LogLines log;

private:
    std::filesystem::path _root;
    std::filesystem::path _source;
    std::unique_ptr<tw::Runtime> _runtime;
    std::unique_ptr<M_Logic::LogicDriver> _driver;
};

}  // namespace twtest

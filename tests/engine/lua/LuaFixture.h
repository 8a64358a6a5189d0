#pragma once
// A fresh Lua state per test, with the engine log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/LuaState.h"
#include "engine/platform/Log.h"

namespace tw::test {

// Collects engine log lines while alive; declared before the state so that it sees its messages.
struct LogCapture {
    LogCapture() {
        EngineLog::SetEcho(false);
        _listener = EngineLog::Subscribe(
            [this](const LogMessage& m) { (m.kind == LogKind::Info ? infos : errors).push_back(m.text); });
    }
    ~LogCapture() {
        EngineLog::Unsubscribe(_listener);
        EngineLog::SetEcho(true);
    }
    std::vector<std::string> errors;  // errors and exceptions
    std::vector<std::string> infos;

private:
    int _listener = 0;
};

class LuaFixture : public ::testing::Test {
protected:
    // Runs a chunk that must succeed.
    void Run(const std::string& code) {
        ASSERT_TRUE(lua.DoString(code, "test")) << code << "\nlog: " << LastError();
    }

    // Runs a chunk that must raise; returns the error message (without traceback).
    std::string ErrorOf(const std::string& code) {
        std::string probe = "local ok, err = pcall(function()\n" + code +
                            "\nend)\n__probeOk = ok\n__probeErr = tostring(err)";
        EXPECT_TRUE(lua.DoString(probe, "probe")) << LastError();
        EXPECT_EQ(lua.Get<bool>("__probeOk"), false) << "no error from: " << code;
        return lua.Get<std::string>("__probeErr").value_or("");
    }

    template <class T>
    T Eval(const std::string& expression) {
        Run("__result = " + expression);
        auto value = lua.Get<T>("__result");
        EXPECT_TRUE(value.has_value()) << expression;
        return value.value_or(T{});
    }

    std::string LastError() const { return log.errors.empty() ? "" : log.errors.back(); }

    LogCapture log;
    LuaState lua;
};

}  // namespace tw::test

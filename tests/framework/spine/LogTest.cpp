/*
 * Checks the text that Log produces, which calls are silenced, and how its file is named and
 * continued. A replaceable clock makes time stamps and file names predictable, and a subscription
 * to tw::EngineLog collects each finished message. The file test uses a temporary data directory
 * and reads the log back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "framework/core/Log.h"

namespace {
// Builds a time from plain numbers, day before month. tm_year counts from 1900, so 126 is 2026,
// and tm_mon counts from 0, so month 3 is stored as 2.
std::tm At(int hour, int min, int sec, int day, int month) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    return t;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        // With this clock every stamp reads 09:05:03-7/3: the time is padded to two digits, the
        // day and month are not.
        Log::SetClock([] { return At(9, 5, 3, 7, 3); });
        tw::EngineLog::SetEcho(false);
        id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { seen.push_back(m); });
    }
    void TearDown() override {
        tw::EngineLog::Unsubscribe(id);
        tw::EngineLog::SetEcho(true);
        Log::Reset();
    }
    std::vector<tw::LogMessage> seen;
    int id = 0;
};

// Reads the bytes unchanged. A file that can't be opened yields an empty string, which then fails
// the searches made on it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST_F(LogTest, LineFormat) {
    struct Case {
        std::string expected;
        std::function<void()> call;
    };
    // A line is the stamp, the mark, a tab, the arguments joined by ", " and a newline. The tab
    // stays when there are no arguments, and "{0}" in the mark is not filled in: the 5 follows
    // after the tab.
    std::vector<Case> cases = {
        {"CLOG\u301009:05:03-7/3\u3011abc\t\n", [] { Log::Show("abc"); }},
        {"CLOG\u301009:05:03-7/3\u3011x={0}\t5\n", [] { Log::Show("x={0}", 5); }},
        {"CLOG\u301009:05:03-7/3\u3011m\tnull, 2\n", [] { Log::Show("m", nullptr, 2); }},
        {"CLOG\u301009:05:03-7/3\u3011m\ta, 1.5, true\n", [] { Log::Show("m", "a", 1.5, true); }},
        {"CLOG\u301009:05:03-7/3\u3011abc\t\n", [] { Log::ShowBlue("abc"); }},
        {"CLOG\u301009:05:03-7/3\u3011abc\t\n", [] { Log::ShowGreen("abc"); }},
    };
    for (auto& c : cases) {
        seen.clear();
        c.call();
        // Fatal, because seen[0] is read next; it also shows that one call gives exactly one
        // message.
        ASSERT_EQ(seen.size(), 1u) << c.expected;
        EXPECT_EQ(seen[0].text, c.expected);
        EXPECT_EQ(seen[0].kind, tw::LogKind::Info);
    }
}

TEST_F(LogTest, EmptyMarkAndGates) {
    Log::Show("");
    Log::Error("");
    EXPECT_TRUE(seen.empty());

    // With these flags Show and Warn are dropped and Error still passes, so the single message
    // seen must be the error.
    Log::DoInit(false, false, false, true, false);
    Log::Show("shown?");
    Log::Warn("warned?");
    Log::Error("err");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, tw::LogKind::Error);
    EXPECT_NE(seen[0].text.find("err"), std::string::npos);
    EXPECT_FALSE(tw::ScriptLogSwitch::Enabled());
    // The switch is process-wide, so it is turned on again for the tests that follow.
    tw::ScriptLogSwitch::Set(true);
}

TEST_F(LogTest, FileNameUsesTwelveHourClockAndSecondStartAppends) {
    // The process id keeps parallel runs apart. Leftovers are removed because the log appends, and
    // old entries would mix with the new ones.
    auto dir = std::filesystem::temp_directory_path() / ("tw_log_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    tw::Application::SetPersistentDataPath(dir.string());

    Log::SetClock([] { return At(1, 0, 0, 7, 3); });
    Log::DoInit(true, true, true, true, true);
    std::string first = Log::LogFilePath();
    Log::Warn("warning one");
    Log::Error("error one");

    // On a twelve-hour clock 13:00 and 1:00 both give the hour 01, so the second start computes
    // the same file name and must add to the file instead of emptying it.
    Log::SetClock([] { return At(13, 0, 0, 7, 3); });
    Log::DoInit(true, true, true, true, true);
    EXPECT_EQ(Log::LogFilePath(), first);
    EXPECT_NE(first.find("/Temp_Logs/"), std::string::npos);
    EXPECT_NE(first.find("log_20260307010000.txt"), std::string::npos);
    Log::Show("info two");

    // Read while logging is still set up, so the entries must already have reached the file by
    // now.
    std::string text = ReadFile(first);
    // The slices below run from one position to the next, so they rely on the entries standing in
    // the order they were written: warning, error, info.
    auto warn = text.find("warning one");
    auto err = text.find("error one");
    auto info = text.find("info two");
    ASSERT_NE(warn, std::string::npos);
    ASSERT_NE(err, std::string::npos);
    ASSERT_NE(info, std::string::npos);
    // A warning is followed by the next entry at once; an error by its stack trace.
    std::string afterWarn = text.substr(warn, err - warn);
    EXPECT_EQ(afterWarn.find("  at "), std::string::npos);
    std::string afterErr = text.substr(err, info - err);
    EXPECT_NE(afterErr.find("  at "), std::string::npos);
    // Logging is ended and the data path restored before the directory is deleted, so later tests
    // don't inherit a path that no longer exists.
    Log::Reset();
    tw::Application::Reset();
    std::filesystem::remove_all(dir);
}

// The download manager: attempts one per frame, one error line after the last, callbacks once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "framework/core/Log.h"
#include "framework/update/WWWMgr.h"

namespace {

class WWWMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("tw-www-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        Log::Reset();
        sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error || m.kind == tw::LogKind::Exception) errors.push_back(m.text);
        });
        www = rt.ActiveScene().CreateObject("WWWMgr")->AddComponent<M_Logic::WWWMgr>();
        rt.Step(0.016f);
    }
    void TearDown() override {
        tw::EngineLog::Unsubscribe(sub);
        tw::EngineLog::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Url(const std::string& file) const { return "file://" + (dir / file).string(); }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }

    // Steps until done() or the frame limit; returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            rt.Step(0.016f);
            ++frames;
            attemptsByFrame.push_back(www->times());
        }
        return frames;
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(0.016f);
    }

    std::filesystem::path dir;
    tw::Runtime rt;
    M_Logic::WWWMgr* www = nullptr;
    std::vector<std::string> errors;
    std::vector<int> attemptsByFrame;
    int sub = 0;
};

TEST_F(WWWMgrTest, TheTextAndBytesArriveOnceWithNothingLogged) {
    Write("app.txt", "hello\n");
    int completes = 0, fails = 0;
    std::string text;
    std::vector<uint8_t> bytes;
    www->Load(
        Url("app.txt"),
        [&](const std::string& t, const std::vector<uint8_t>& b) {
            ++completes;
            text = t;
            bytes = b;
        },
        [&] { ++fails; }, {}, 3);
    EXPECT_EQ(www->times(), 1) << "the first attempt starts at once";
    StepUntil([&] { return completes > 0; });
    StepFrames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(text, "hello\n");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello\n");
    EXPECT_TRUE(www->path().empty()) << "idle";
    EXPECT_TRUE(errors.empty());
}

TEST_F(WWWMgrTest, ASecondAttemptThatSucceedsReportsNoError) {
    int completes = 0, fails = 0;
    www->Load(
        Url("late.txt"), [&](const std::string&, const std::vector<uint8_t>&) { ++completes; },
        [&] { ++fails; }, {}, 3);
    StepUntil([&] { return !www->loading(); });
    ASSERT_EQ(www->times(), 1);
    Write("late.txt", "now");
    StepUntil([&] { return completes > 0; });
    StepFrames(5);
    EXPECT_EQ(www->times(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WWWMgrTest, EveryAttemptFailingGivesOneErrorLineWithTheUrlAndOneErrorCall) {
    struct Case {
        int maxTimes, attempts;
    };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-2, 1}}) {
        errors.clear();
        attemptsByFrame.clear();
        int completes = 0, fails = 0;
        const std::string url = Url("missing.txt");
        www->Load(
            url, [&](const std::string&, const std::vector<uint8_t>&) { ++completes; }, [&] { ++fails; }, {},
            c.maxTimes);
        StepUntil([&] { return fails > 0; });
        StepFrames(5);
        EXPECT_EQ(www->times(), c.attempts) << c.maxTimes;
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(completes, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(url), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("missing.txt"), std::string::npos);
        // No two attempts start in one frame.
        int last = 1;
        for (int n : attemptsByFrame) {
            EXPECT_LE(n - last, 1);
            last = n;
        }
    }
}

TEST_F(WWWMgrTest, ProgressIsReportedWhileInFlightAndNeverAfterTheEnd) {
    Write("a.txt", "a");
    bool done = false;
    int progressCalls = 0, progressAfterDone = 0;
    www->Load(
        Url("a.txt"), [&](const std::string&, const std::vector<uint8_t>&) { done = true; }, {},
        [&](float p) {
            ++progressCalls;
            progressAfterDone += done;
            EXPECT_GE(p, 0.0f);
            EXPECT_LE(p, 1.0f);
        },
        3);
    StepUntil([&] { return done; });
    StepFrames(5);
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(progressAfterDone, 0);
}

TEST_F(WWWMgrTest, ACompletionThatStartsTheNextJobGetsThatJobsCallbacks) {
    Write("app.txt", "app");
    Write("manifest.json", "{}");
    std::vector<std::string> order;
    www->Load(
        Url("app.txt"),
        [&](const std::string& first, const std::vector<uint8_t>&) {
            order.push_back(first);
            www->Load(
                Url("manifest.json"),
                [&](const std::string& second, const std::vector<uint8_t>&) { order.push_back(second); },
                [&] { order.push_back("error"); }, {}, 3);
        },
        [&] { order.push_back("error"); }, {}, 3);
    StepUntil([&] { return order.size() == 2; });
    StepFrames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"app", "{}"}));
}

TEST_F(WWWMgrTest, DisposeAndReplacementSilenceTheJobInFlight) {
    Write("a.txt", "a");
    Write("b.txt", "b");
    int calls = 0;
    auto count = [&](const std::string&, const std::vector<uint8_t>&) { ++calls; };
    www->Load(
        Url("a.txt"), count, [&] { ++calls; }, [&](float) { ++calls; }, 3);
    www->Dispose();
    StepFrames(10);
    EXPECT_EQ(calls, 0) << "a disposed job calls nothing";
    EXPECT_TRUE(errors.empty()) << "not even an error line";

    www->Load(
        Url("missing.txt"), count, [&] { ++calls; }, {}, 3);
    std::string second;
    www->Load(
        Url("b.txt"), [&](const std::string& t, const std::vector<uint8_t>&) { second = t; }, {}, {}, 3);
    StepUntil([&] { return !second.empty(); });
    StepFrames(10);
    EXPECT_EQ(second, "b");
    EXPECT_EQ(calls, 0) << "only the new job's callbacks are called";
    EXPECT_TRUE(errors.empty());
}

TEST_F(WWWMgrTest, CredentialsInAUrlStayOutOfTheLog) {
    bool failed = false;
    www->Load(
        "http://player:s3cret@127.0.0.1:1/version.txt", {}, [&] { failed = true; }, {}, 1);
    StepUntil([&] { return failed; }, 2000);
    ASSERT_TRUE(failed);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("s3cret"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("http://***@127.0.0.1:1/version.txt"), std::string::npos) << errors[0];
}

}  // namespace

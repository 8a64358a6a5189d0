/*
 * Drives ThreadManager inside a real runtime: events enter through AddEvent, a worker thread takes
 * them from a queue shared by the managers, and downloads run against an HTTP server started by
 * the test. The callback records a notification twice, first on the thread that raised it and
 * again on the main thread after CrossThread().Post. Both the worker's start and the posted
 * deliveries need Step, so the tests wait by stepping frames rather than by sleeping alone. Where
 * a test claims that nothing more happens, it first steps a further short span and then compares
 * counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpServer.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "framework/core/Message.h"
#include "framework/core/ThreadManager.h"

using M_Core::EventData;
using M_Core::MessageName;
using M_Core::ThreadEvent;
using M_Core::ThreadManager;
using namespace std::chrono_literals;

namespace {

// One sighting of a notification. The same event gives two of these with equal name and param, one
// for the raising thread and one for the delivering thread.
struct Note {
    std::string name;
    std::string param;  // the text parameter, "<none>" when empty
    std::thread::id thread;
};

// Notifications as the callback sees them (any thread) and as the main thread receives them
// after handing over through the runtime's cross-thread queue.
class Notes {
public:
    explicit Notes(tw::Runtime& rt) : _rt(rt) {}
    // The tag goes in front of the event name, so notifications of two callbacks can be told
    // apart: "first:" with UPDATE_PROGRESS is stored as the joined text. The closure keeps a
    // pointer to this object, not a copy of it.
    ThreadManager::SyncEvent Callback(const std::string& tag = {}) {
        return [this, tag](const EventData& data) {
            Note n{tag + data.EvtName, "<none>", std::this_thread::get_id()};
            if (auto* s = std::any_cast<std::string>(&data.EvtParam)) n.param = *s;
            {
                // The lock ends with this block, so it is not held while the note is posted to the
                // runtime's queue.
                std::lock_guard lock(_mutex);
                _raised.push_back(n);
            }
            // The note is captured by value because the local one is gone when the main thread
            // runs this. The thread id is taken again here, at delivery, which is what lets a test
            // prove the handover.
            _rt.CrossThread().Post([this, n] {
                _delivered.push_back({n.name, n.param, std::this_thread::get_id()});
            });
        };
    }
    // Returns a copy made under the lock, so a caller can walk it while the worker keeps
    // appending.
    std::vector<Note> Raised() {
        std::lock_guard lock(_mutex);
        return _raised;
    }
    // Matches the whole name, tag included, over one snapshot; a tagged notification is not
    // counted under its bare name.
    size_t Count(const std::string& name) {
        size_t k = 0;
        for (auto& n : Raised()) k += n.name == name;
        return k;
    }
    std::vector<Note> _delivered;  // main thread only

private:
    tw::Runtime& _rt;
    std::mutex _mutex;
    std::vector<Note> _raised;
};

class ThreadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::EngineLog::SetEcho(false);
        _logId = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { log.push_back(m.text); });
        object = rt.ActiveScene().CreateObject("ThreadManager");
        mgr = object->AddComponent<ThreadManager>();
        // The process id keeps test processes running side by side from sharing a target file.
        target =
            (std::filesystem::temp_directory_path() / ("tw-thread-" + std::to_string(::getpid()) + ".bin"))
                .string();
        // A file left from an earlier run would spoil the checks that a failed download leaves
        // nothing behind.
        std::filesystem::remove(target);
    }
    void TearDown() override {
        // The subscription captures the fixture, so it has to end before the fixture's log vector
        // does.
        tw::EngineLog::Unsubscribe(_logId);
        tw::EngineLog::SetEcho(true);
        std::filesystem::remove(target);
    }
    // Steps frames until pred holds or about five seconds have passed.
    bool StepUntil(const std::function<bool()>& pred) {
        // The predicate is asked after the step, so even one that already holds costs a frame.
        for (int i = 0; i < 2500; ++i) {
            rt.Step(0.016f);
            if (pred()) return true;
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more because the condition may have come true during the last sleep.
        return pred();
    }
    // Used before checks of absence: it gives the worker time to raise something unwanted and
    // keeps frames running meanwhile.
    void StepFor(std::chrono::milliseconds span) {
        auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            rt.Step(0.016f);
            std::this_thread::sleep_for(2ms);
        }
    }
    static ThreadEvent Event(const std::string& key, std::vector<std::any> params = {}) {
        ThreadEvent e;
        e.Key = key;
        e.Params = std::move(params);
        return e;
    }
    bool Logged(const std::string& part) const { return CountLogged(part) > 0; }
    // Counts lines, not occurrences; a line holding the text twice counts once.
    size_t CountLogged(const std::string& part) const {
        size_t n = 0;
        for (auto& l : log)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    tw::Runtime rt;
    tw::SceneObject* object = nullptr;
    // Owned by its scene object, so it dangles once a test has destroyed the component.
    ThreadManager* mgr = nullptr;
    Notes notes{rt};
    std::vector<std::string> log;
    std::string target;
    int _logId = 0;
};

}  // namespace

TEST_F(ThreadManagerTest, WorkerStartsOnTheFirstFrameAndNotifiesOffTheMainThread) {
    EXPECT_FALSE(mgr->IsWorkerRunning());
    // Queued before a worker exists; the event waits until the first frame starts one. An extract
    // event is answered with an UPDATE_DOWNLOAD notification that carries no parameter.
    mgr->AddEvent(Event(MessageName::UPDATE_EXTRACT, {std::string("a"), 2}), notes.Callback());
    rt.Step(0.016f);
    EXPECT_TRUE(mgr->IsWorkerRunning());
    // Waits for the delivered note, which is posted after the raised one is stored, so at(0) below
    // finds its element.
    ASSERT_TRUE(StepUntil([&] { return notes._delivered.size() == 1; }));

    Note raised = notes.Raised().at(0);
    EXPECT_EQ(raised.name, MessageName::UPDATE_DOWNLOAD);
    EXPECT_EQ(raised.param, "<none>");
    EXPECT_NE(raised.thread, std::this_thread::get_id());
    // Handed over through the cross-thread queue it reaches the main thread.
    EXPECT_EQ(notes._delivered[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(Logged("Thread evParams: >>\t2"));
}

TEST_F(ThreadManagerTest, EventsOfOtherKeysAndBadDownloadsAreDroppedAndTheWorkerGoesOn) {
    rt.Step(0.016f);
    auto cb = notes.Callback();
    mgr->AddEvent(Event("SomethingElse", {1}), cb);
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {std::string("http://127.0.0.1:1/x")}),
                  cb);  // no target
    // Queued last as a marker: its answer shows that the worker got past the two events before it.
    mgr->AddEvent(Event(MessageName::UPDATE_EXTRACT), cb);
    ASSERT_TRUE(StepUntil([&] { return notes.Count(MessageName::UPDATE_DOWNLOAD) == 1; }));
    StepFor(50ms);
    // A total of one also rules out a failure notification for the download without a target.
    EXPECT_EQ(notes.Raised().size(), 1u);
    EXPECT_EQ(ThreadManager::PendingEvents(), 0u);
    EXPECT_TRUE(Logged("a download needs a URL and a target path"));
}

TEST_F(ThreadManagerTest, DownloadReportsProgressTextsThenOneFinishedNotification) {
    evtest::TestHttpServer server;
    std::string body(96 * 1024, 'x');
    // The repeating alphabet makes misplaced data visible. 8192 bytes are 315 rounds of 26 and 2
    // letters over, so swapping two neighbouring 8 KB blocks changes the text.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    server.Add("/pack.bin", {200, body, 8 * 1024, 5ms});
    rt.Step(0.016f);
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {server.Url("/pack.bin"), target}), notes.Callback());
    ASSERT_TRUE(StepUntil([&] { return notes.Count(MessageName::UPDATE_DOWNLOAD) == 1; }));
    // A second finished notification would arrive in this span and be caught by the count of one
    // below.
    StepFor(60ms);

    auto raised = notes.Raised();
    // At least two progress texts and the finished notification.
    ASSERT_GE(raised.size(), 3u);
    const std::regex speed(R"(^\d+\.\d\d kb/s$)");
    // Leaves out the last entry, which is the finished notification. Writing i + 1 < size avoids
    // the wrap-around of size - 1 on an empty list.
    for (size_t i = 0; i + 1 < raised.size(); ++i) {
        EXPECT_EQ(raised[i].name, MessageName::UPDATE_PROGRESS);
        EXPECT_TRUE(std::regex_match(raised[i].param, speed)) << raised[i].param;
    }
    EXPECT_EQ(raised.back().name, MessageName::UPDATE_DOWNLOAD);
    EXPECT_EQ(raised.back().param, target);
    EXPECT_EQ(notes.Count(MessageName::UPDATE_DOWNLOAD), 1u);
    EXPECT_EQ(mgr->CurDownFile(), target);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
}

TEST_F(ThreadManagerTest, FailedDownloadLeavesNoFileAndNoFinishedNotification) {
    evtest::TestHttpServer server;
    rt.Step(0.016f);
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {server.Url("/missing"), target}), notes.Callback());
    ASSERT_TRUE(StepUntil([&] { return Logged("ThreadManager: download failed"); }));
    // The log line ends the wait, and the notification may follow it, so a few more frames run
    // before the counts are read.
    StepFor(30ms);
    EXPECT_EQ(notes.Count(MessageName::UPDATE_DOWNLOAD), 0u);
    EXPECT_EQ(notes.Count(MessageName::UPDATE_DOWNLOAD_FAILED), 1u) << "the failure is reported with its target";
    EXPECT_FALSE(std::filesystem::exists(target));

    // Over an existing file, a failed download leaves it as it was.
    { std::ofstream(target, std::ios::binary) << "the version before"; }
    // The temporary stream above is closed at the end of its statement, so the old content is on
    // disk before this download starts.
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {server.Url("/missing"), target}), notes.Callback());
    // The first failure is still in the log, so the second one brings the count to 2.
    ASSERT_TRUE(StepUntil([&] { return CountLogged("ThreadManager: download failed") == 2; }));
    std::ifstream kept(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the version before");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST_F(ThreadManagerTest, TheLatestCallbackReceivesTheRunningDownloadsNotifications) {
    evtest::TestHttpServer server;
    server.Add("/slow.bin", {200, std::string(40 * 1024, 'z'), 4 * 1024, 20ms});
    rt.Step(0.016f);
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {server.Url("/slow.bin"), target}),
                  notes.Callback("first:"));
    // Waits for a first progress text so that the download is under way when the callback is
    // exchanged.
    ASSERT_TRUE(StepUntil([&] { return notes.Count("first:" + MessageName::UPDATE_PROGRESS) > 0; }));
    // The key is one the worker drops, yet AddEvent still exchanges the callback, so the running
    // download finishes under "second:".
    mgr->AddEvent(Event("Nothing"), notes.Callback("second:"));
    ASSERT_TRUE(StepUntil([&] { return notes.Count("second:" + MessageName::UPDATE_DOWNLOAD) == 1; }));
    EXPECT_EQ(notes.Count("first:" + MessageName::UPDATE_DOWNLOAD), 0u);
}

TEST_F(ThreadManagerTest, DestructionStopsTheWorkerAndTheRunningDownload) {
    evtest::TestHttpServer server;
    server.Add("/long.bin", {200, std::string(200 * 1024, 'q'), 2 * 1024, 30ms});
    rt.Step(0.016f);
    mgr->AddEvent(Event(MessageName::UPDATE_DOWNLOAD, {server.Url("/long.bin"), target}), notes.Callback());
    ASSERT_TRUE(StepUntil([&] { return notes.Count(MessageName::UPDATE_PROGRESS) > 0; }));

    auto before = std::chrono::steady_clock::now();
    tw::DestroyImmediate(mgr);
    // The clock brackets only the destruction, so this bounds how long stopping a worker in
    // mid-download holds up the caller.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    // Taken after the destruction, as the baseline: an equal count later means neither manager
    // raised anything since.
    size_t seen = notes.Raised().size();

    // A second manager that never runs (its object is inactive) queues into the shared queue;
    // nothing takes the event any more.
    auto* idle = rt.ActiveScene().CreateObject("Idle");
    idle->SetActive(false);
    auto* queued = idle->AddComponent<ThreadManager>();
    queued->AddEvent(Event(MessageName::UPDATE_EXTRACT), notes.Callback());
    StepFor(60ms);
    EXPECT_EQ(notes.Raised().size(), seen);
    EXPECT_EQ(ThreadManager::PendingEvents(), 1u);
    EXPECT_EQ(notes.Count(MessageName::UPDATE_DOWNLOAD), 0u);
    EXPECT_FALSE(std::filesystem::exists(target));

    // The queued event stays for the next worker.
    idle->SetActive(true);
    // Once active, the second manager starts a worker on its next frame, which takes the event
    // left in the queue.
    ASSERT_TRUE(StepUntil([&] { return notes.Count(MessageName::UPDATE_DOWNLOAD) == 1; }));
}

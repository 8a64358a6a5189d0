// The file-list update against a loopback server: the first-run extraction, the update with its
// one stamp, current files left alone, changed ones fetched and verified, and every way it ends
// early with the failure text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"
#include "framework/update/GameMgr.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using twtest::HttpReply;
using twtest::HttpRequestSeen;

namespace {

// One line of a file list: path|md5 and a line feed. The hash is taken from the content given
// here, so a test that serves other content under that path gets a mismatch.
std::string Line(const std::string& path, const std::string& content) {
    return path + "|" + Util::md5(content) + "\n";
}

// Runs the manager against a temporary package folder, a temporary home folder and a local server.
// The flags, paths and globals set up here are shared by the whole process, so TearDown must reset
// them before the next test.
class GameMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        // Lines may come from other threads, hence the lock. Whatever is not an error goes to
        // infos.
        _sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            std::lock_guard lock(_logLock);
            (m.kind == tw::LogKind::Error ? errors : infos).push_back(m.text);
        });
        tw::Application::SetDataPath(dir / "pkg");
        tw::Application::SetPersistentDataPath(dir / "home");
        Util::debugMode = false;
        ASSERT_TRUE(_GConst::SetWebUrl(server.Url("/cdn/")));

        auto* boot = rt.ActiveScene().CreateObject("Boot");
        setting = boot->AddComponent<M_Component::LogicSetting>();
        setting->debugMode = false;
        setting->updateMode = true;
        _G::setting = setting;
        auto* root = rt.ActiveScene().CreateObject("MgrRoot");
        auto* obj = rt.ActiveScene().CreateObject("GameMgr");
        obj->SetParent(root);
        game = obj->AddComponent<M_Logic::GameMgr>();
        rt.Step(0.016f);
    }
    void TearDown() override {
        rt.Step(0.016f);
        // The subscription captures this, so it must end before the fixture's log lists are
        // destroyed.
        tw::EngineLog::Unsubscribe(_sub);
        tw::EngineLog::SetEcho(true);
        _G::Reset();
        _GConst::ResetDeploymentValues();
        tw::Application::Reset();
        Util::debugMode = false;
    }

    std::string Data() const { return Util::DataPath(); }
    // The server's handler reads the same map, so access is locked. A later call for a path
    // replaces its reply; a path without one is answered with 404.
    void Serve(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard lock(_filesLock);
        _files[path] = {status, body};
    }
    // Runs CheckExtractResource and steps until no routine is left.
    void RunUpdate() {
        game->CheckExtractResource();
        // The loop gives up after ten seconds of real time, so a stuck update fails the test and
        // does not hang it. The short sleep leaves time for the server to answer.
        for (auto start = std::chrono::steady_clock::now();
             game->isUpdating() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
            rt.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(game->isUpdating()) << "the update ended";
    }
    // Counts the lines that contain the part, over the whole test and not just the last run.
    size_t Logged(const std::string& part) {
        std::lock_guard lock(_logLock);
        size_t n = 0;
        for (auto& l : infos) n += l.find(part) != std::string::npos;
        for (auto& l : errors) n += l.find(part) != std::string::npos;
        return n;
    }
    // The request paths without their "?v=" stamps, and the stamps seen.
    std::vector<std::string> Requested(std::vector<std::string>* stamps = nullptr) {
        // Covers the requests since the fixture began. 3 is the length of "?v=": from
        // "/cdn/a.txt?v=123" come "/cdn/a.txt" and "123".
        std::vector<std::string> paths;
        for (const std::string& p : server.Paths()) {
            auto q = p.find("?v=");
            paths.push_back(p.substr(0, q));
            if (stamps) stamps->push_back(q == std::string::npos ? "" : p.substr(q + 3));
        }
        return paths;
    }

    twtest::TempDir dir;
    // The lock and the map are declared before the server, so they are destroyed after it and its
    // handler never meets a dead map.
    std::mutex _filesLock;
    std::map<std::string, std::pair<int, std::string>> _files;
    twtest::LoopbackServer server{[this](const HttpRequestSeen& r) -> HttpReply {
        std::lock_guard lock(_filesLock);
        auto it = _files.find(r.path.substr(0, r.path.find('?')));
        if (it == _files.end()) return {404, "Not Found", ""};
        return {it->second.first, it->second.first == 200 ? "OK" : "Error", it->second.second};
    }};
    tw::Runtime rt;
    // Not owned: both components belong to the scene in rt.
    M_Component::LogicSetting* setting = nullptr;
    M_Logic::GameMgr* game = nullptr;
    std::mutex _logLock;
    std::vector<std::string> errors, infos;
    int _sub = 0;
};

TEST(GameMgrStamp, MinutesStandWhereTheMonthWouldAndTheHourIsOnTheTwelveHourClock) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::string stamp;
    };
    // The stamp is year, minute, day, hour, minute, second. For 24 December 2026, 19:05:09 that is
    // 2026 05 24 07 05 09. Half past midnight gives hour 12, as does noon.
    const std::vector<Case> cases = {
        {2026, 12, 24, 19, 5, 9, "20260524070509"},
        {2026, 1, 2, 0, 30, 0, "20263002123000"},
        {2026, 1, 2, 12, 59, 59, "20265902125959"},
    };
    for (auto& c : cases) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(M_Logic::GameMgr::UpdateStamp(t), c.stamp);
    }
}

TEST(GameMgrPaths, OnlyPlainRelativePathsAreTaken) {
    for (std::string ok : {"lua/main.lua", "a.txt", "deep/er/file.bin", "name with space.txt"})
        EXPECT_TRUE(M_Logic::GameMgr::IsSafeListPath(ok)) << ok;
    // Refused are an empty path, a leading slash, a drive letter, a backslash, a carriage return,
    // and an empty, "." or ".." segment.
    for (std::string bad : {"", "/etc/passwd", "../up.txt", "lua/../../up.txt", "a//b", "./a", "c:/x", "a\\b", "a\rb"})
        EXPECT_FALSE(M_Logic::GameMgr::IsSafeListPath(bad)) << bad;
}

TEST_F(GameMgrTest, TheScreenNeverSleepsAndTheEndIsLogged) {
    EXPECT_EQ(tw::Screen::SleepTimeout(), tw::Screen::kNeverSleep);
    // Destroyed at once and not at the end of a frame, so the line is already logged. The
    // fixture's game pointer must not be used after this.
    tw::DestroyImmediate(game->Owner());
    EXPECT_EQ(Logged("GameManager was destroyed"), 1u);
}

TEST_F(GameMgrTest, AFreshInstallUnpacksThenFetchesOnlyWhatChanged) {
    dir.Write("pkg/StreamingAssets/files.txt",
              Line("lua/main.lua", "print('main')") + Line("data/a.txt", "old a"));
    dir.Write("pkg/StreamingAssets/lua/main.lua", "print('main')");
    dir.Write("pkg/StreamingAssets/data/a.txt", "old a");
    // Against the package's copy, main.lua is unchanged, a.txt has a new hash and b.txt is new.
    // The blank line in between must be skipped.
    const std::string serverList =
        Line("lua/main.lua", "print('main')") + Line("data/a.txt", "new a") + "\n" + Line("data/b.txt", "b");
    // main.lua is left out of the served files, so a needless request for it would get a 404.
    Serve("/cdn/files.txt", serverList);
    Serve("/cdn/data/a.txt", "new a");
    Serve("/cdn/data/b.txt", "b");

    RunUpdate();
    // One line for each of the two listed files; the list itself is not counted.
    EXPECT_EQ(Logged("正在解包文件:>"), 2u);
    std::vector<std::string> stamps;
    EXPECT_EQ(Requested(&stamps), (std::vector<std::string>{"/cdn/files.txt", "/cdn/data/a.txt", "/cdn/data/b.txt"}))
        << "the current file is not requested";
    ASSERT_EQ(stamps.size(), 3u);
    // 14 digits: four for the year and two for each of the other five parts. One stamp serves the
    // list and the files of a run.
    EXPECT_EQ(stamps[0].size(), 14u);
    EXPECT_EQ(stamps[1], stamps[0]);
    EXPECT_EQ(stamps[2], stamps[0]);
    EXPECT_EQ(dir.Read("home/tidewell/files.txt"), serverList) << "the server's list replaced the local one";
    EXPECT_EQ(dir.Read("home/tidewell/lua/main.lua"), "print('main')");
    EXPECT_EQ(dir.Read("home/tidewell/data/a.txt"), "new a");
    EXPECT_EQ(dir.Read("home/tidewell/data/b.txt"), "b");
    EXPECT_FALSE(std::filesystem::exists(Data() + "data/a.txt.download"));
    EXPECT_EQ(game->updateMessage(), "");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A second run finds the data folder and goes straight to the update: nothing is fetched
    // again but the list, with a stamp of its own run.
    RunUpdate();
    EXPECT_EQ(Logged("正在解包文件:>"), 2u);
    EXPECT_EQ(Requested().size(), 4u);
    EXPECT_EQ(Requested().back(), "/cdn/files.txt");
}

TEST_F(GameMgrTest, DebugModeSkipsTheExtractionAndUpdateModeOffEndsAtOnce) {
    setting->updateMode = false;
    dir.Write("pkg/StreamingAssets/files.txt", Line("lua/main.lua", "x"));
    dir.Write("pkg/StreamingAssets/lua/main.lua", "x");
    RunUpdate();
    EXPECT_EQ(Logged("正在解包文件:>"), 1u) << "a fresh install unpacks";
    EXPECT_TRUE(server.Paths().empty()) << "with updateMode off nothing is requested";

    // Removing the folder brings back the fresh-install state, so debugMode alone keeps the files
    // from being unpacked again.
    std::filesystem::remove_all(Data());
    setting->debugMode = true;
    setting->updateMode = true;
    Serve("/cdn/files.txt", "");
    RunUpdate();
    EXPECT_EQ(Logged("正在解包文件:>"), 1u) << "no extraction in debug mode, even without a data folder";
    EXPECT_EQ(Requested(), std::vector<std::string>{"/cdn/files.txt"});
}

TEST_F(GameMgrTest, OnAndroidTheBuiltInFilesAreReadByRequest) {
    tw::Application::SetPlatform(tw::RuntimePlatform::Android);
    setting->updateMode = false;
    dir.Write("pkg/assets/files.txt", Line("lua/main.lua", "inside the package"));
    dir.Write("pkg/assets/lua/main.lua", "inside the package");
    RunUpdate();
    EXPECT_EQ(Data(), dir / "home/tidewell/");
    EXPECT_EQ(dir.Read("home/tidewell/lua/main.lua"), "inside the package");
    EXPECT_EQ(dir.Read("home/tidewell/files.txt"), Line("lua/main.lua", "inside the package"));
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A built-in file the list names but the package lacks ends the unpacking with its text.
    dir.Write("pkg/assets/files.txt", Line("lua/gone.lua", "x"));
    // With the data folder in place the unpacking would be skipped.
    std::filesystem::remove_all(Data());
    RunUpdate();
    // The message has the path as the list gives it, without the data folder.
    EXPECT_EQ(game->updateMessage(), "更新失败!>lua/gone.lua");
}

TEST_F(GameMgrTest, EveryFailureEndsTheUpdateWithItsText) {
    struct Case {
        std::string name;
        std::string list;                   // the server's list; empty: the list answers 500
        std::map<std::string, std::string> files;
        int fileStatus = 200;
        std::string failedFile;             // below the data folder; "" for the list itself
        std::vector<std::string> requested;
    };
    // b.txt stands after the failing entry in the last three cases, so its absence shows that the
    // update stopped. The tampered content has the same length as the real one, 10 characters, so
    // a size check would not notice it.
    const std::vector<Case> cases = {
        {"the list fails", "", {}, 200, "", {"/cdn/files.txt"}},
        {"a corrupted download",
         Line("a.txt", "the real a") + Line("b.txt", "b"),
         {{"/cdn/a.txt", "tampered a"}, {"/cdn/b.txt", "b"}},
         200,
         "a.txt",
         {"/cdn/files.txt", "/cdn/a.txt"}},
        {"a failed download",
         Line("a.txt", "a") + Line("b.txt", "b"),
         {{"/cdn/a.txt", "a"}, {"/cdn/b.txt", "b"}},
         404,
         "a.txt",
         {"/cdn/files.txt", "/cdn/a.txt"}},
        {"a path out of the data folder",
         Line("../escape.txt", "e") + Line("b.txt", "b"),
         {{"/escape.txt", "e"}},
         200,
         "../escape.txt",
         {"/cdn/files.txt"}},
    };
    // An existing data folder makes the run skip the extraction, for which this test has no
    // package files.
    std::filesystem::create_directories(Data() + "lua");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same local files, as the one before may have removed a.txt.
        dir.Write("home/tidewell/files.txt", "old list\n");
        dir.Write("home/tidewell/a.txt", "the old a");
        std::filesystem::remove(Data() + "b.txt");
        {
            // The block releases the lock before Serve takes it; locking the same std::mutex twice
            // in one thread is undefined and usually hangs.
            std::lock_guard lock(_filesLock);
            _files.clear();
        }
        if (c.list.empty()) {
            Serve("/cdn/files.txt", "", 500);
        } else {
            Serve("/cdn/files.txt", c.list);
        }
        for (auto& [path, body] : c.files) Serve(path, body, c.fileStatus);
        // The server's record grows over the cases, so this case's requests begin at this index.
        size_t before = server.Paths().size();
        errors.clear();

        RunUpdate();
        // The list has no name in the message, and a refused path stays as the list wrote it; a
        // failed download is shown with the data folder in front.
        std::string failedPath = c.failedFile.empty() || c.failedFile.starts_with("..") ? c.failedFile : Data() + c.failedFile;
        EXPECT_EQ(game->updateMessage(), "更新失败!>" + failedPath);
        EXPECT_FALSE(errors.empty());
        auto paths = Requested();
        EXPECT_EQ(std::vector<std::string>(paths.begin() + static_cast<long>(before), paths.end()), c.requested);
        EXPECT_FALSE(std::filesystem::exists(Data() + "b.txt")) << "nothing after the failure is fetched";
        // From home/tidewell/, the path ../escape.txt would land here.
        EXPECT_FALSE(std::filesystem::exists(dir / "home/escape.txt"));
        if (c.list.empty()) {
            EXPECT_EQ(dir.Read("home/tidewell/files.txt"), "old list\n") << "a failed list request keeps the old one";
            EXPECT_EQ(dir.Read("home/tidewell/a.txt"), "the old a");
        } else if (c.failedFile == "a.txt") {
            EXPECT_FALSE(std::filesystem::exists(Data() + "a.txt")) << "the changed file was removed and not replaced";
            EXPECT_FALSE(std::filesystem::exists(Data() + "a.txt.download"));
            EXPECT_FALSE(std::filesystem::exists(Data() + "a.txt.download.part"));
        }
    }
}

}  // namespace

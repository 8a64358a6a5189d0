// The player and the dev server as programs: a --lua script talks to the server through the
// script-visible socket manager, and the hello sample logs in over the network.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/framework/net/NetTestSupport.h"

#if defined(TW_DEVSERVER_PATH) && defined(TW_PLAYER_PATH) && defined(TW_HELLO_PACKAGE)

namespace fs = std::filesystem;

namespace {

// tidewell-devserver --port 0 --verbose as a child process; its output is kept until it ends.
class DevServerProcess {
public:
    DevServerProcess() {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::execl(TW_DEVSERVER_PATH, TW_DEVSERVER_PATH, "--port", "0", "--verbose", nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process, which exit would run and flush a second time.
            _exit(127);
        }
        ::close(out[1]);
        // The parent's copy of the write end is closed by now; while it stayed open, reading to
        // the end in Stop would never see end of file.
        _out = ::fdopen(out[0], "r");
        std::string first = ReadLine();
        auto colon = first.rfind(':');
        if (first.find("listening on 127.0.0.1:") != std::string::npos && colon != std::string::npos)
            port = std::stoi(first.substr(colon + 1));
    }
    ~DevServerProcess() { Stop(); }
    // Ends the server and returns everything it printed after its first line.
    std::string Stop() {
        // Can be called twice, as happens when a test calls it and the destructor follows: the pid
        // and the stream are cleared after use, and the second call just returns the stored log.
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        if (_out) {
            // Output still in the pipe survives the child's end, so it is read after waitpid, up
            // to end of file.
            for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) _log += line;
            std::fclose(_out);
            _out = nullptr;
        }
        return _log;
    }
    int port = 0;

private:
    // An empty result means end of file or no stream. A blank line still carries its newline, so
    // it does not end the loop in Stop. A line longer than the buffer comes back in pieces, which
    // Stop joins again.
    std::string ReadLine() {
        char buf[2048];
        return _out && std::fgets(buf, sizeof buf, _out) ? std::string(buf) : std::string();
    }
    pid_t _pid = -1;
    FILE* _out = nullptr;
    std::string _log;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlayerNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory; whatever an earlier process with the same id left there is removed first.
        dir = fs::temp_directory_path() / ("tw_player_net_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the player on the package with the --lua script; its exit status, stderr in `err`.
    int RunPlayer(const fs::path& package, const std::string& script) {
        // The temporary stream is closed at the end of this statement, so the script is fully on
        // disk before the player starts.
        std::ofstream(dir / "run.lua") << script;
        // The single quotes keep paths with spaces in one piece for the shell. Output and errors
        // go to separate files, of which only the error file is read back.
        std::string command = std::string(TW_PLAYER_PATH) + " '" + package.string() +
                              "' --frames 3000 --lua '" + (dir / "run.lua").string() + "' --data-dir '" +
                              (dir / "data").string() + "' > '" + (dir / "out.txt").string() + "' 2> '" +
                              (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        err = ReadText(dir / "err.txt");
        // Gives -1 when the command did not exit normally, a value that none of the scripts' own
        // exit codes uses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string err;
};

// Quits with 3 when the script has not finished within 10 s of real time.
const std::string kDeadline = R"lua(
local deadline = Engine.Time.realtimeSinceStartup + 10
Looper.Add("Update", function()
    if Engine.Time.realtimeSinceStartup > deadline then
        print("run.lua: timed out")
        Engine.Application.Quit(3)
    end
end)
)lua";

// Each way to fail has its own exit code: 3 for the deadline, 4 for a refused seed, 5 for a wrong
// echo, 6 for an exception and 7 for a disconnect. The failing step can therefore be told from the
// status alone. The 64-bit value is written and compared as a string, because a Lua number held as
// a double could not keep all its digits.
TEST_F(PlayerNetTest, LuaScriptGetsTheEchoOfItsByteBufferPacketAndThePlayerExitsZero) {
    DevServerProcess server;
    ASSERT_GT(server.port, 0);
    std::string script = kDeadline + R"lua(
local net = M_Logic.CS2Lua.GetNetManager()
local seen = {}
function OnSocketConnecting() seen[#seen + 1] = "connecting" end
function OnSocketConnected() seen[#seen + 1] = "connected" end
function OnSocketInitSeed(ok)
    seen[#seen + 1] = "seed " .. tostring(ok)
    if not ok then Engine.Application.Quit(4) return end
    local b = M_Core.ByteBuffer()
    b:WriteShort(2024)
    b:WriteInt(-7)
    b:WriteLong("1234567890123456789")
    b:WriteString("ping")
    net:SendMessage(b:ToBytes())
end
function OnSocketReceivedMessage(code, bytes)
    local b = M_Core.ByteBuffer(bytes)
    local id, n, long, text = b:ReadShort(), b:ReadInt(), b:ReadLong(), b:ReadString(4)
    print("run.lua: " .. table.concat(seen, ", ") .. "; " .. code .. " " .. id .. " " .. n .. " " .. long .. " " .. text)
    Engine.Application.Quit((code == 104 and id == 2024 and n == -7 and long == "1234567890123456789"
                             and text == "ping" and b:IsEnd()) and 0 or 5)
end
function OnSocketException() Engine.Application.Quit(6) end
function OnSocketDisconnected() Engine.Application.Quit(7) end
net:SendConnect("127.0.0.1", )lua" +
                         std::to_string(server.port) + ")\n";

    EXPECT_EQ(RunPlayer(TW_HELLO_PACKAGE, script), 0) << err;
    EXPECT_NE(err.find("run.lua: connecting, connected, seed true; 104 2024 -7 1234567890123456789 ping"),
              std::string::npos)
        << err;
    // The server is stopped before its log is searched, since the output is only collected in full
    // at that point.
    std::string log = server.Stop();
    EXPECT_NE(log.find("handshake accepted"), std::string::npos) << log;
    // The body leaves out the 2-byte id: 4 bytes for the int, 8 for the long and 4 for "ping" make
    // 16.
    EXPECT_NE(log.find("packet id 2024, body 16 bytes"), std::string::npos) << log;
}

// The sample's login button, with the package's server setting pointing at a running dev
// server or at a port where nothing listens.
TEST_F(PlayerNetTest, HelloSampleLogsInOverTheNetworkWhenItsSettingsNameAServer) {
    DevServerProcess server;
    ASSERT_GT(server.port, 0);
    const int unused = nettest::UnusedPort();
    struct Case {
        int port;
        // Pasted into the Lua script between quotes and compared for equality, so it must be the
        // complete status text and hold no character that needs escaping in Lua.
        std::string status;
    };
    const Case cases[] = {
        {server.port, "Server reply: logged in as tester"},
        {unused, "Could not connect to 127.0.0.1:" + std::to_string(unused)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        fs::path package = dir / "hello";
        // The copy of the previous case has to go first, because a recursive copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(package);
        fs::copy(TW_HELLO_PACKAGE, package, fs::copy_options::recursive);
        // Replaces the copied package.json as a whole; the only difference between the two cases
        // is the port.
        std::ofstream(package / "package.json")
            << R"({"name": "hello", "scenes": ["boot"], "settings": {"server": {"host": "127.0.0.1", "port": )"
            << c.port << "}}}";

        // Types an account into the Login box, clicks the button and waits for the status line.
        std::string script = kDeadline + R"lua(
local LuaUtil = M_Logic.LuaUtilHandler
assert(PackageServer and PackageServer.host == "127.0.0.1")
local clicked = false
Looper.Add("Update", function()
    local box = Engine.SceneObject.Find("Login")
    if not box then return end
    local elements = LuaUtil.GetComponentByName(box, "UIElements")
    if not clicked then
        LuaUtil.SetInputText(elements:GetUIGameObject("Account"), "tester")
        LuaUtil.GetComponentByName(elements:GetUIGameObject("LoginButton"), "Button"):Click()
        clicked = true
    elseif LuaUtil.GetText(elements:GetUIGameObject("Status")) == ")lua" +
                             c.status + R"lua(" then
        print("run.lua: status shown")
        Engine.Application.Quit(0)
    end
end)
)lua";
        EXPECT_EQ(RunPlayer(package, script), 0) << err;
        EXPECT_NE(err.find("run.lua: status shown"), std::string::npos) << err;
    }
    std::string log = server.Stop();
    // Only the first case reaches the server. Its body is a 2-byte little-endian length, 06 00,
    // followed by the six letters of "tester", 8 bytes together.
    EXPECT_NE(log.find("packet id 1001, body 8 bytes: 06 00 74 65 73 74 65 72"), std::string::npos) << log;
}

}  // namespace

#endif

// The socket events and the networking classes as the scripts see them: the manager calls the
// global Lua functions through the Lua manager, and scripts build and read packets with
// M_Core.ByteBuffer and send them through M_Logic.CS2Lua.GetNetManager().
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "framework/core/G.h"
#include "framework/luabridge/LuaClientEx.h"
#include "framework/luabridge/LuaMgr.h"
#include "tests/framework/socket/SocketTestSupport.h"

namespace {

using namespace sockettest;

// Every event function appends one line to the global `trace`: its name and arguments.
const char* kTraceScript = R"lua(
trace = ""
function note(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    trace = trace .. table.concat(parts, " ") .. "\n"
end
for _, name in ipairs({"OnSocketConnecting", "OnSocketConnected", "OnSocketException", "OnSocketDisconnected"}) do
    _G[name] = function() note(name) end
end
function OnSocketInitSeed(ok) note("OnSocketInitSeed", ok) end
function OnSocketReceivedMessage(code, bytes) note("OnSocketReceivedMessage", code, #bytes) end
net = M_Logic.CS2Lua.GetNetManager()
)lua";

// Joins a real Lua state to the socket manager of the base fixture. Scripts reach the manager
// through the global that SetUp fills in. Events come back as calls to global Lua functions while
// frames are stepped, and each test compares the text those functions leave in `trace`.
class LuaSocketTest : public SocketMgrFixture {
protected:
    void SetUp() override {
        SocketMgrFixture::SetUp();
        mgr->SetScriptCall({});  // the real road: LuaMgr.CallFunction
        tw::SceneObject* luaObject = rt.ActiveScene().CreateObject("LuaMgr");
        auto* luaMgr = luaObject->AddComponent<M_Logic::LuaMgr>();
        // Creating the client makes the state and registers the script-visible classes.
        client = luaObject->AddComponent<M_Logic::LuaClientEx>();
        // Both globals must be set before the trace script runs, because its last line fetches the
        // net manager and keeps it in `net`.
        _G::luaMgr = tw::Ref<M_Logic::LuaMgr>(luaMgr);
        _G::netMgr = tw::Ref<M_Logic::SocketMgr>(mgr);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the state
        // without checking it.
        ASSERT_NE(client->State(), nullptr);
        Run(kTraceScript);
    }
    void TearDown() override {
        SocketMgrFixture::TearDown();
        _G::Reset();
    }
    // A failed ASSERT here returns only from this helper. The calling test goes on, with the
    // failure recorded.
    void Run(const std::string& code) { ASSERT_TRUE(client->State()->DoString(code, "test")) << code; }
    // The fallback text makes a missing `trace` differ from an empty one, which is a valid result.
    std::string Trace() { return client->State()->Get<std::string>("trace").value_or("<no trace>"); }
    // The whole trace must match, so the order counts and an extra event fails the wait as well:
    // the text only grows and can't come back to the expected value.
    bool StepUntilTrace(const std::string& expected) {
        return StepUntil([&] { return Trace() == expected; });
    }

    M_Logic::LuaClientEx* client = nullptr;
};

TEST_F(LuaSocketTest, ScriptConnectsGetsTheSeedAndReadsTheEchoOfItsByteBufferPacket) {
    uint16_t port = StartDevServer();
    // These two functions replace the plain tracing ones before the connection is asked for. The
    // packet is sent from the seed handler, once the handshake has reported success. The long is
    // -(2^53 + 1), which a double can't hold exactly, so it travels as text.
    Run(R"lua(
function OnSocketInitSeed(ok)
    note("OnSocketInitSeed", ok)
    local b = M_Core.ByteBuffer()
    b:WriteShort(1001)
    b:WriteLong("-9007199254740993")
    b:WriteString("player")
    net:SendMessage(b:ToBytes())
end
function OnSocketReceivedMessage(code, bytes)
    local b = M_Core.ByteBuffer(bytes)
    note("OnSocketReceivedMessage", code, #bytes, b:ReadShort(), b:ReadLong(), b:ReadString(6), b:IsEnd())
end
net:SendConnect("127.0.0.1", )lua" +
        std::to_string(port) + ")");
    EXPECT_EQ(log.Count("【SOCKET】请求服务器连接 127.0.0.1 : " + std::to_string(port)), 1);
    // The 16 bytes are 2 for the short, 8 for the long and 6 for "player". The string has no
    // length in front of it, so the reader has to pass 6 itself.
    const std::string expected =
        "OnSocketConnecting\nOnSocketConnected\nOnSocketInitSeed true\n"
        "OnSocketReceivedMessage 104 16 1001 -9007199254740993 player true\n";
    EXPECT_TRUE(StepUntilTrace(expected)) << Trace();

    Run("net:SendDisconnect()");
    Step();
    EXPECT_EQ(Trace(), expected + "OnSocketDisconnected\n");
}

// A handler may send (which queues an event at once): no lock is held while Lua runs, the new
// event is handled in the same frame, and an error in a handler stops no later event.
TEST_F(LuaSocketTest, SendBeforeConnectingReachesOnSocketExceptionInTheNextFrame) {
    // The counter lets only the first call send again. Without it each exception would queue
    // another one.
    Run(R"lua(
local calls = 0
function OnSocketException()
    calls = calls + 1
    note("OnSocketException", calls)
    if calls == 1 then
        net:SendBytes("raw")
        error("first handler fails")
    end
end
net:SendMessage("\1\0")
)lua");
    // The failed send only queues its event. No handler has run until the next frame.
    EXPECT_EQ(Trace(), "");
    Step();
    // Both lines come from a single Step: the event queued inside the first handler is handled in
    // that frame, although the handler then fails.
    EXPECT_EQ(Trace(), "OnSocketException 1\nOnSocketException 2\n");
    EXPECT_EQ(log.Count("first handler fails"), 1);
}

TEST_F(LuaSocketTest, ManagersCompareEqualReachTheirBasesAndAreNilOnceDestroyed) {
    Run(R"lua(
assert(net ~= nil and net == M_Logic.CS2Lua.GetNetManager())
assert(net:IsA(M_Logic.SocketMgr) and net:IsA(M_Core.CoreSocketMgr) and net:IsA(M_Core.BaseManager))
assert(type(net.SendDisconnect) == "function" and type(net.DoRemove) == "function")
)lua");
    // The script still holds `net` after this, so the variable itself is not nil and has to be
    // tested with IsNull. A new GetNetManager call gives plain nil.
    tw::DestroyImmediate(mgr);
    // Cleared so that the fixture is not left with a pointer to a destroyed object.
    mgr = nullptr;
    Run("assert(IsNull(net) and M_Logic.CS2Lua.GetNetManager() == nil)");
}

// Reading mirrors the order of writing, since the bytes carry no type marks. A buffer made from
// bytes is for reading, so writing to it is an error, as are a malformed number, a negative length
// and a write after Close. Reading a byte at the end is no error: it gives -1, which can't be
// confused with the byte 255.
TEST_F(LuaSocketTest, ByteBufferIsScriptVisibleWithEveryMethodAndBothConstructors) {
    // Numbers are stored low byte first: the short -2 is 254 255, and 258 = 1 * 256 + 2 begins
    // with 2 1. The spaces around " 258 " are accepted and do not come back. The two Chinese
    // characters take 6 bytes in UTF-8, so ReadString(6) counts bytes, not characters.
    // SetBytes("abcdef", 2, 3) starts at a zero-based offset and writes "cde". ToBytes on the
    // reader returns the whole content, even after everything has been read.
    Run(R"lua(
local b = M_Core.ByteBuffer()
b:WriteByte(255)
b:WriteShort(-2)
b:WriteInt(-2)
b:WriteLong(" 258 ")
b:WriteFloat(1.5)
b:WriteDouble(-0.25)
b:WriteString("你好")
b:WriteByteArray("\0\1\2")
b:SetBytes("abcdef", 2, 3)
local bytes = b:ToBytes()
assert(#bytes == 1 + 2 + 4 + 8 + 4 + 8 + 6 + 3 + 3, #bytes)
assert(bytes:sub(1, 7) == "\255\254\255\254\255\255\255")
assert(bytes:sub(8, 15) == "\2\1\0\0\0\0\0\0")

local r = M_Core.ByteBuffer(bytes)
assert(r:ReadByte() == 255)
assert(r:ReadShort() == -2)
assert(r:ReadInt() == -2)
assert(r:ReadLong() == "258")
assert(r:ReadFloat() == 1.5)
assert(r:ReadDouble() == -0.25)
assert(r:ReadString(6) == "你好")
assert(not r:IsEnd())
assert(r:ReadByteArray(3) == "\0\1\2")
assert(r:GetBytes(0, 3) == "cde")
assert(r:IsEnd() and r:ReadByte() == -1)
assert(r:ToBytes() == bytes)

-- 64-bit values beyond a Lua number's exact range, as text both ways.
local big = M_Core.ByteBuffer.New()
big:WriteLong("-9223372036854775808")
big:WriteLong("9223372036854775807")
local rb = M_Core.ByteBuffer(big:ToBytes())
assert(rb:ReadLong() == "-9223372036854775808")
assert(rb:ReadLong() == "9223372036854775807")

-- Failures are script errors that name the trouble.
local function fails(f) local ok, err = pcall(f) return not ok and type(err) == "string" and err ~= "" end
assert(fails(function() big:WriteLong("12abc") end))
assert(fails(function() M_Core.ByteBuffer("\1\2"):WriteInt(1) end))
assert(fails(function() r:ReadString(-1) end))
big:Close()
assert(fails(function() big:WriteByte(1) end))
)lua");
}

}  // namespace

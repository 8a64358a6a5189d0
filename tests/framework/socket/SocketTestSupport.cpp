/*
 * Runs a socket manager inside a real runtime and turns its script calls into a list that tests
 * can compare. The manager hands each call to a recorder, which appends it to events. Network
 * threads work in real time, so the stepping helpers alternate short sleeps with frames until
 * events arrive or time runs out. The builders make packets, frames and expected events in the
 * same form as the recorded ones. An optional dev server reports its lines from its own side, so
 * these are kept under a mutex.
 */
#include "tests/framework/socket/SocketTestSupport.h"

#include <thread>

#include "engine/core/SceneObject.h"
#include "framework/core/Log.h"
#include "framework/core/_GConst.h"
#include "framework/net/Protocal.h"

namespace sockettest {

const std::string kCloseLine = "【SOCKET】关闭与服务器的连接！";

// Found by the test framework through the namespace of the type and used in failure messages. Byte
// arguments are shown by size only; two packets of equal length but different content look the
// same here.
void PrintTo(const ScriptEvent& e, std::ostream* os) {
    *os << e.func << "(";
    for (size_t i = 0; i < e.args.size(); ++i) {
        if (i) *os << ", ";
        const SocketEventArg& a = e.args[i];
        if (auto* n = std::get_if<int32_t>(&a)) *os << *n;
        if (auto* b = std::get_if<bool>(&a)) *os << (*b ? "true" : "false");
        if (auto* bytes = std::get_if<Bytes>(&a)) *os << bytes->size() << " bytes";
    }
    *os << ")";
}

ScriptEvent Ev(const std::string& func) {
    return {func, {}};
}
ScriptEvent Seed(bool ok) {
    return {"OnSocketInitSeed", {ok}};
}
ScriptEvent Received(const Bytes& packet) {
    return {"OnSocketReceivedMessage", {int32_t{M_Core::Protocal::Message}, packet}};
}

Bytes Handshake() {
    return Bytes(_GConst::TO_SERVER_SEEK.begin(), _GConst::TO_SERVER_SEEK.end());
}

// The text has no length in front: id 1001 with "player-1" gives 2 + 8 = 10 bytes. The frame
// length is not part of the packet.
Bytes TextPacket(int16_t id, const std::string& text) {
    M_Core::ByteBuffer buffer;
    buffer.WriteShort(id);
    buffer.WriteString(text);
    return buffer.ToBytes();
}

Bytes SeedFrame(int32_t seed) {
    M_Core::ByteBuffer body;
    body.WriteInt(seed);
    Bytes b = body.ToBytes();
    return nettest::Frame(1, b);
}

void SocketMgrFixture::SetUp() {
    Log::Reset();
    _GConst::ResetDeploymentValues();
    tw::EngineLog::SetEcho(false);
    mgrObject = rt.ActiveScene().CreateObject("SocketMgr");
    mgr = mgrObject->AddComponent<M_Logic::SocketMgr>();
    // The recorder is in place before DoInit, so no event can be missed.
    mgr->SetScriptCall([this](const std::string& func, const std::vector<SocketEventArg>& args) {
        events.push_back({func, args});
    });
    mgr->DoInit();
}

void SocketMgrFixture::TearDown() {
    // A test that has destroyed the manager itself sets mgr to null, which skips this. The manager
    // goes before the server, so the client side is closed first.
    if (mgrObject && mgr) tw::DestroyImmediate(mgrObject);
    _server.reset();
    tw::EngineLog::SetEcho(true);
}

void SocketMgrFixture::Step() {
    rt.Step(1.0f / 60);
}

bool SocketMgrFixture::StepUntil(size_t count, std::chrono::milliseconds timeout) {
    return StepUntil([&] { return events.size() >= count; }, timeout);
}

// The condition is tested before the first frame, so nothing is stepped if it already holds. The
// pause comes before each step to give arriving data a chance to be delivered in that frame.
bool SocketMgrFixture::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
        Step();
    }
    return true;
}

void SocketMgrFixture::StepFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
        Step();
    }
}

std::vector<std::string> SocketMgrFixture::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.func);
    return names;
}

// The port is known once Listen returns, before the server is started. A second call replaces the
// server but keeps the lines collected so far.
uint16_t SocketMgrFixture::StartDevServer(devserver::DevServerOptions options) {
    _server = std::make_unique<devserver::DevServer>(options, [this](const std::string& line) {
        std::lock_guard lock(_serverMutex);
        _serverLines.push_back(line);
    });
    uint16_t port = _server->Listen();
    _server->Start();
    return port;
}

int SocketMgrFixture::ServerLineCount(const std::string& text) {
    std::lock_guard lock(_serverMutex);
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    for (const auto& l : _serverLines) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace sockettest

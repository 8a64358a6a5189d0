#pragma once
// A socket manager on a scene object of a real runtime, its script events recorded in order
// (a C++ stand-in for the Lua functions), and a dev server in this process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/net/ByteBuffer.h"
#include "framework/net/SocketMgr.h"
#include "tests/framework/net/NetTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace sockettest {

using M_Core::Bytes;
using M_Logic::SocketEventArg;
using namespace std::chrono_literals;

struct ScriptEvent {
    std::string func;
    std::vector<SocketEventArg> args;
    bool operator==(const ScriptEvent&) const = default;
};
void PrintTo(const ScriptEvent& e, std::ostream* os);

ScriptEvent Ev(const std::string& func);
ScriptEvent Seed(bool ok);
ScriptEvent Received(const Bytes& packet);

extern const std::string kCloseLine;

// The handshake text as bytes.
Bytes Handshake();
// A packet as a script builds it: protocol id, then a text.
Bytes TextPacket(int16_t id, const std::string& text);
// The 6-byte seed packet (protocol id 1) in a frame.
Bytes SeedFrame(int32_t seed);

class SocketMgrFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the runtime.
    void Step();
    // Steps frames until `count` script events have been seen (bounded, with short pauses so
    // the network threads get on); returns whether they were.
    bool StepUntil(size_t count, std::chrono::milliseconds timeout = 3s);
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3s);
    // Steps a few frames over about `span`, for events that must not come.
    void StepFor(std::chrono::milliseconds span);
    std::vector<ScriptEvent> Events() const { return events; }
    std::vector<std::string> Names() const;

    // A dev server on 127.0.0.1 (a free port) with these options.
    uint16_t StartDevServer(devserver::DevServerOptions options = {});
    int ServerLineCount(const std::string& text);

    nettest::LogCapture log;
    std::vector<ScriptEvent> events;
    tw::Runtime rt;
    M_Logic::SocketMgr* mgr = nullptr;
    tw::SceneObject* mgrObject = nullptr;

private:
    std::mutex _serverMutex;
    std::vector<std::string> _serverLines;
    std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace sockettest

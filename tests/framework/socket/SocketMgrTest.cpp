// The socket manager against the dev server and scripted loopback servers, in a real runtime;
// the script events are recorded by a C++ stand-in for the Lua functions.
#include <gtest/gtest.h>

#include <asio/write.hpp>
#include <atomic>
#include <thread>

#include "engine/core/SceneObject.h"
#include "framework/core/_GConst.h"
#include "framework/net/CProto.h"
#include "tests/framework/socket/SocketTestSupport.h"

namespace {

using namespace sockettest;
using M_Core::CProto;
using nettest::Frame;

// These texts are matched against the captured log, so a change to the wording or punctuation of
// the logged lines must be repeated here.
const std::string kSeedFailedLine = "【SOCKET】初始化协议加密Seek失败！！";
const std::string kSeedOkLine = "【SOCKET】初始化协议加密Seek成功！！";
const std::string kCheckLine = "【Exception】与服务器断开连接 : [CheckConnected 检测断开连接] ";

// The error code overload keeps a failed write from throwing out of a server script. The error is
// dropped on purpose, as the client may close at any moment.
void WriteAll(asio::ip::tcp::socket& s, const Bytes& bytes) {
    std::error_code ec;
    asio::write(s, asio::buffer(bytes), ec);
}

// Reads and discards single bytes until a read brings nothing. This holds the server's end open,
// so that the test, not the server script, decides when the connection ends.
void WaitForClientClose(asio::ip::tcp::socket& s) {
    while (!nettest::ReadExactly(s, 1, 3s).empty()) {
    }
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using SocketMgrTest = SocketMgrFixture;

TEST_F(SocketMgrTest, DevServerConversationReachesTheScriptsInOrder) {
    uint16_t port = StartDevServer();
    mgr->SendConnect("127.0.0.1", port);
    EXPECT_EQ(log.Count("【SOCKET】请求服务器连接 127.0.0.1 : " + std::to_string(port)), 1);
    EXPECT_TRUE(events.empty()) << "events reach the scripts in the frame, never from the call";

    // The three events are connecting, connected and the result of the seed; messages are sent
    // only after that, so they go out scrambled.
    ASSERT_TRUE(StepUntil(3)) << testing::PrintToString(events);
    EXPECT_EQ(events,
              (std::vector<ScriptEvent>{Ev("OnSocketConnecting"), Ev("OnSocketConnected"), Seed(true)}));
    EXPECT_EQ(log.Count(kSeedOkLine), 1);

    // Two packets built with the byte buffer, scrambled with the seed's stream: the server
    // unscrambles and echoes them.
    const Bytes login = TextPacket(1001, "player-1"), chat = TextPacket(1002, "你好");
    mgr->SendMessage(login);
    mgr->SendMessage(chat);
    ASSERT_TRUE(StepUntil(5));
    // The echo is compared as a whole packet, id included. A key stream out of step between the
    // two sides would change these bytes.
    EXPECT_EQ(events[3], Received(login));
    EXPECT_EQ(events[4], Received(chat));
    // Runs on for a while to catch a duplicate or stray event, which a check right after the fifth
    // one would miss.
    StepFor(150ms);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SocketMgrTest, DisconnectGivesOneEventAndAReconnectSendsTheHandshakeRaw) {
    uint16_t port = StartDevServer();
    mgr->SendConnect("127.0.0.1", port);
    ASSERT_TRUE(StepUntil(3));
    mgr->SendMessage(TextPacket(7, "a"));
    ASSERT_TRUE(StepUntil(4));

    mgr->SendDisconnect();
    // Still four: the disconnect is queued by the call and reaches the scripts in the next frame.
    EXPECT_EQ(events.size(), 4u);
    Step();
    EXPECT_EQ(Names().back(), "OnSocketDisconnected");
    StepFor(150ms);
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(log.Count("【Disconnect】与服务器断开连接 : [主动请求断开连接！] "), 1);

    // The key table of the first connection is still in force; the handshake goes out raw
    // anyway (the server closes on any other text), and the new seed is taken.
    events.clear();
    mgr->SendConnect("127.0.0.1", port);
    ASSERT_TRUE(StepUntil(3)) << testing::PrintToString(events);
    EXPECT_EQ(events,
              (std::vector<ScriptEvent>{Ev("OnSocketConnecting"), Ev("OnSocketConnected"), Seed(true)}));
    const Bytes again = TextPacket(8, "again");
    mgr->SendMessage(again);
    ASSERT_TRUE(StepUntil(4));
    // Getting the same bytes back shows that both sides moved to the new seed; keys left from the
    // first connection would garble the text.
    EXPECT_EQ(events[3], Received(again));
    EXPECT_EQ(ServerLineCount("handshake mismatch"), 0);
}

// The first packets of a connection are seed packets until one sets a valid seed.
TEST_F(SocketMgrTest, SeedPacketsOfTheWrongSizeOrSignAreRefusedUntilAValidOne) {
    struct Case {
        const char* name;
        Bytes badSeedPacket;  // a packet: protocol id and content
        int failureLines;
    };
    // A valid seed packet has 6 bytes: a 2-byte id and a 4-byte little-endian seed. Content fe ff
    // ff ff is therefore -2. Both kinds of bad packet raise a false seed event, but only a packet
    // of the right size with a seed that is not positive logs the failure line.
    const Case cases[] = {
        {"5 bytes", {1, 0, 9, 0, 0}, 0},
        {"7 bytes", {1, 0, 9, 0, 0, 0, 0}, 0},
        {"negative seed", {1, 0, 0xfe, 0xff, 0xff, 0xff}, 1},
        {"zero seed", {1, 0, 0, 0, 0, 0}, 1},
    };
    constexpr int32_t kSeed = 0x01020304;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The log is shared by all cases, so each one counts only the lines added since this
        // point.
        int failuresBefore = log.Count(kSeedFailedLine);
        const Bytes data = TextPacket(55, "data"), reply = TextPacket(56, "reply");
        // Filled on the server's thread. The test reads them only after it has seen the atomic
        // flag set, which makes the earlier writes visible to it.
        Bytes handshake, fromClient;
        std::atomic<bool> replied{false};
        nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
            handshake = nettest::ReadExactly(s, _GConst::TO_SERVER_SEEK.size());
            const Bytes& bad = c.badSeedPacket;
            // All three frames go out in one write, so the client must split them itself and carry
            // on after the refused one. The first two bytes of the bad packet are its id, which
            // Frame writes again from bad[0].
            WriteAll(s, Cat({Frame(bad[0], Bytes(bad.begin() + 2, bad.end())), SeedFrame(kSeed),
                             Frame(55, {'d', 'a', 't', 'a'})}));
            // A frame is the packet with a 2-byte length in front: "reply" is 5 bytes, its id 2
            // and the length 2, so 9 bytes are expected.
            fromClient = nettest::ReadExactly(s, reply.size() + 2);
            replied = true;
            WaitForClientClose(s);
        });
        mgr->SendConnect("127.0.0.1", server.Port());
        ASSERT_TRUE(StepUntil(5)) << testing::PrintToString(events);
        EXPECT_EQ(events, (std::vector<ScriptEvent>{Ev("OnSocketConnecting"), Ev("OnSocketConnected"),
                                                    Seed(false), Seed(true), Received(data)}));
        EXPECT_EQ(log.Count(kSeedFailedLine) - failuresBefore, c.failureLines);

        // What the client sends now is scrambled with the valid seed's stream.
        mgr->SendMessage(reply);
        ASSERT_TRUE(nettest::WaitUntil([&] { return replied.load(); }));
        EXPECT_EQ(handshake, Handshake());
        // A second key object with the same seed undoes the scrambling, since applying the stream
        // twice restores the bytes. It starts at the beginning of the stream and covers the length
        // prefix as well, so this must be the first data sent after the seed.
        CProto keys;
        keys.InitRandDic(kSeed);
        Bytes plain = fromClient;
        keys.ApplyKeyStream(plain.data(), plain.size());
        EXPECT_EQ(plain, Frame(56, Bytes(reply.begin() + 2, reply.end())));

        // The server script waits for the client to close, so the disconnect has to come before
        // WaitDone. The step then delivers the queued disconnect event now, and the next case
        // clears it.
        mgr->SendDisconnect();
        ASSERT_TRUE(server.WaitDone());
        Step();
    }
}

TEST_F(SocketMgrTest, HandshakeGoesOutBeforeWhatOnSocketConnectedSends) {
    const Bytes early = TextPacket(3, "early");
    Bytes got;
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
        // After the handshake come 9 more bytes: a 2-byte length, a 2-byte id and the 5 letters of
        // "early".
        got = nettest::ReadExactly(s, _GConst::TO_SERVER_SEEK.size() + early.size() + 2);
    });
    // Replaces the fixture's recorder, so it has to store the events itself; otherwise StepUntil
    // would have nothing to count. The send happens inside the event handler, the earliest moment
    // a script can send on a new connection.
    mgr->SetScriptCall([&](const std::string& func, const std::vector<SocketEventArg>& args) {
        events.push_back({func, args});
        if (func == "OnSocketConnected") mgr->SendMessage(early);  // no seed yet: unscrambled
    });
    mgr->SendConnect("127.0.0.1", server.Port());
    ASSERT_TRUE(StepUntil(2));
    ASSERT_TRUE(server.WaitDone());
    EXPECT_EQ(got, Cat({Handshake(), Frame(3, Bytes(early.begin() + 2, early.end()))}));
}

TEST_F(SocketMgrTest, ManyPacketsBetweenTwoFramesAllReachTheScriptsInTheNextFrame) {
    constexpr int kCount = 60;
    Bytes burst = SeedFrame(77);
    std::vector<ScriptEvent> expected{Seed(true)};
    // The expected packet is the frame without its 2-byte length. For i = 0 that is id 200
    // followed by one content byte, 0. Distinct ids and contents make a lost or reordered packet
    // show up in the comparison.
    for (int i = 0; i < kCount; ++i) {
        Bytes frame = Frame(static_cast<uint16_t>(200 + i), {static_cast<uint8_t>(i)});
        burst.insert(burst.end(), frame.begin(), frame.end());
        expected.push_back(Received(Bytes(frame.begin() + 2, frame.end())));
    }
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
        nettest::ReadExactly(s, _GConst::TO_SERVER_SEEK.size());
        WriteAll(s, burst);
        WaitForClientClose(s);
    });
    mgr->SendConnect("127.0.0.1", server.Port());
    ASSERT_TRUE(StepUntil(2));  // connected, handshake sent
    // Waits without stepping, so nothing is drained meanwhile: the seed and 60 packets leave 61
    // events in the queue. Using StepUntil here would spread them over several frames.
    ASSERT_TRUE(nettest::WaitUntil([&] { return mgr->PendingCount() == kCount + 1u; }));
    events.clear();
    // Exactly one frame, which must deliver the whole backlog in order.
    Step();
    EXPECT_EQ(events, expected);
    // Ends the wait for the client's close in the server script.
    mgr->SendDisconnect();
}

TEST_F(SocketMgrTest, SendingBeforeConnectingGivesOnSocketExceptionNextFrame) {
    mgr->SendMessage(TextPacket(1, "x"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Count(kCheckLine), 1);
    Step();
    EXPECT_EQ(events, std::vector<ScriptEvent>{Ev("OnSocketException")});

    // Raw bytes go through the same connection check as messages: one more log line at once, and
    // one more event in the next frame.
    mgr->SendBytes({1, 2, 3});
    Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"OnSocketException", "OnSocketException"}));
    EXPECT_EQ(log.Count(kCheckLine), 2);
}

// A script that answers every failed send with another send feeds the queue from inside the
// drain: each frame still ends, after a bounded number of those events.
TEST_F(SocketMgrTest, AHandlerThatKeepsFeedingTheQueueDoesNotStallTheFrame) {
    mgr->SetScriptCall([&](const std::string& func, const std::vector<SocketEventArg>& args) {
        events.push_back({func, args});
        mgr->SendMessage(TextPacket(1, "again"));
    });
    mgr->SendMessage(TextPacket(1, "first"));
    Step();
    EXPECT_EQ(events.size(), 1 + M_Logic::SocketMgr::MaxEventsAddedPerDrain);
    EXPECT_EQ(mgr->PendingCount(), 1u);
    Step();
    EXPECT_EQ(events.size(), 2 * (1 + M_Logic::SocketMgr::MaxEventsAddedPerDrain));
}

// Servers that fail in every way a connection can: exactly the events and lines of that failure.
TEST_F(SocketMgrTest, BrokenServersGiveExactlyTheEventsOfTheirFailure) {
    using Script = nettest::TestServer::Script;
    // Holds the server back until the scripts have the seed, so that the failure always strikes an
    // established connection and cannot overtake the seed event.
    std::atomic<bool> seeded{false};
    // After the handshake: the seed, and once the scripts have it, `then` and the close.
    auto afterSeed = [&seeded](Bytes then, bool reset) -> Script {
        // The bytes and the reset choice are captured by value because the returned script runs
        // after this call has ended; the flag is a reference to the test's own variable.
        return [&seeded, then, reset](asio::ip::tcp::socket& s, int) {
            nettest::ReadExactly(s, _GConst::TO_SERVER_SEEK.size());
            WriteAll(s, SeedFrame(5));
            nettest::WaitUntil([&] { return seeded.load(); });
            WriteAll(s, then);
            // Lingering for zero seconds makes the close send a reset instead of an orderly end of
            // stream.
            if (reset) s.set_option(asio::socket_base::linger(true, 0));
            s.close();
        };
    };
    struct Case {
        const char* name;
        Script server;  // empty: nothing listens
        std::string host;
        std::vector<std::string> expected;
        std::vector<std::pair<std::string, int>> lines;
    };
    const std::vector<std::string> dropped = {"OnSocketConnecting", "OnSocketConnected", "OnSocketInitSeed",
                                              "OnSocketException"};
    // The full frame has 24 bytes: 2 for the length, 2 for the id and 20 of content. After the cut
    // to 10 the client keeps waiting for 14 that never come.
    Bytes half = Frame(9, Bytes(20, 9));
    half.resize(10);
    // An address that cannot be resolved fails before the connecting event, whereas a refused one
    // fails after it. The first two bytes of the broken frames are the length: 0, and 00 80, which
    // is -32768 as a signed little-endian 16-bit number.
    std::vector<Case> cases = {
        {"refused",
         nullptr,
         "127.0.0.1",
         {"OnSocketConnecting", "OnSocketDisconnected"},
         {{"【Disconnect】与服务器断开连接 : [Connection refused] ", 1}, {kCloseLine, 1}}},
        {"unresolvable host",
         nullptr,
         "nonexistent.invalid",
         {"OnSocketDisconnected"},
         {{"【Disconnect】与服务器断开连接 : [", 1}, {kCloseLine, 1}}},
        {"reset", afterSeed({}, true), "127.0.0.1", dropped, {{kCheckLine, 1}, {kCloseLine, 1}}},
        {"zero length", afterSeed({0, 0, 1, 0, 7}, false), "127.0.0.1", dropped, {{kCheckLine, 1}}},
        {"negative length", afterSeed({0, 0x80, 1, 0, 7}, false), "127.0.0.1", dropped, {{kCheckLine, 1}}},
        {"half a frame, then closed", afterSeed(half, false), "127.0.0.1", dropped, {{kCheckLine, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Must be false again before the new server starts, or its script would not wait for the
        // seed event.
        seeded = false;
        // A capture of its own for each case lets the line counts be compared directly, without
        // the lines of earlier cases.
        nettest::LogCapture caseLog;
        std::unique_ptr<nettest::TestServer> server;
        if (c.server) server = std::make_unique<nettest::TestServer>(c.server);
        mgr->SendConnect(c.host, server ? server->Port() : nettest::UnusedPort());
        if (server) {
            ASSERT_TRUE(StepUntil(3)) << testing::PrintToString(events);
            seeded = true;
            ASSERT_TRUE(server->WaitDone());
            StepFor(300ms);  // the receive thread takes what was sent; only the close remains
            // Sending makes the manager check the connection, which logs the check line. The
            // expected list has room for a single exception event, so a second report of the same
            // failure would fail the case.
            mgr->SendMessage(TextPacket(2, "probe"));
        }
        ASSERT_TRUE(StepUntil(c.expected.size())) << testing::PrintToString(events);
        // StepUntil stops as soon as there are enough events; the extra frames show that no more
        // follow.
        StepFor(150ms);
        EXPECT_EQ(Names(), c.expected);
        if (c.server) {
            EXPECT_EQ(events[2], Seed(true));
        }
        for (const auto& [line, count] : c.lines) EXPECT_EQ(caseLog.Count(line), count) << line;
    }
}

TEST_F(SocketMgrTest, RemovingTheManagerClosesTheConnectionWithoutAnEvent) {
    std::atomic<bool> closedByClient{false};
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
        nettest::ReadExactly(s, _GConst::TO_SERVER_SEEK.size());
        WriteAll(s, SeedFrame(9));
        // Packets keep coming while the manager goes away.
        const Bytes frame = Frame(4, Bytes(50, 4));
        // The time limit ends the loop if the client never closes. The error is then still unset
        // and the final expectation fails, instead of the test hanging.
        auto end = std::chrono::steady_clock::now() + 3s;
        std::error_code ec;
        while (!ec && std::chrono::steady_clock::now() < end) {
            asio::write(s, asio::buffer(frame), ec);
            std::this_thread::sleep_for(1ms);
        }
        closedByClient = static_cast<bool>(ec);
    });
    mgr->SendConnect("127.0.0.1", server.Port());
    // Connecting, connected, the seed and at least one packet: the receiving side is running when
    // the manager is removed.
    ASSERT_TRUE(StepUntil(4));
    // Makes sure that undelivered events are queued at the moment of removal, as these are what
    // must not reach the scripts.
    ASSERT_TRUE(nettest::WaitUntil([&] { return mgr->PendingCount() > 0; }));
    size_t seen = events.size();
    int closeLines = log.Count(kCloseLine);

    tw::DestroyImmediate(mgrObject->GetComponent<M_Logic::SocketMgr>());
    // The component is gone, so the pointer must not be used again; TearDown tests it and then
    // leaves the object alone.
    mgr = nullptr;
    // The close line is there as soon as the destroy call returns, without a frame in between.
    // Neither a disconnect line nor an exception line may go with it.
    EXPECT_EQ(log.Count(kCloseLine), closeLines + 1);
    EXPECT_EQ(log.Count("与服务器断开连接"), 0);
    StepFor(150ms);
    EXPECT_EQ(events.size(), seen);
    ASSERT_TRUE(server.WaitDone());
    EXPECT_TRUE(closedByClient.load());
}

}  // namespace

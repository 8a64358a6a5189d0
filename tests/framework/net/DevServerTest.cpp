/*
 * Runs the development server on the loopback address and talks to it through the real client or
 * through raw sockets. A connection starts with a fixed handshake text; the server answers with a
 * plain frame holding the seed, and then echoes each packet that has a body as a plain frame. Only
 * the client's side is scrambled, so tests build a CProto from the same seed and must wrap packets
 * in the order they send them. Broken or silent connections are closed with a log line, which the
 * fixture collects under a lock. The last test runs the server as a separate program.
 */
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio/write.hpp>
#include <cstdio>

#include "framework/core/_GConst.h"
#include "framework/net/CProto.h"
#include "framework/net/SocketClient.h"
#include "tests/framework/net/NetTestSupport.h"

namespace {

using devserver::DevServer;
using devserver::DevServerOptions;
using M_Core::Bytes;
using M_Core::CProto;
using M_Core::Protocal;
using M_Core::SocketClient;
using namespace std::chrono_literals;

// The handshake goes out as bare text, with no length field in front and no scrambling.
Bytes HandshakeBytes() {
    return Bytes(_GConst::TO_SERVER_SEEK.begin(), _GConst::TO_SERVER_SEEK.end());
}

// A dev server on 127.0.0.1 in this process, its log lines collected.
class ServerFixture : public ::testing::Test {
protected:
    // Listen must come before clients connect, because it returns the port they use. The log
    // function can be called outside the test's own thread, so it takes the lock before adding a
    // line.
    void StartServer(DevServerOptions options = {}) {
        _server = std::make_unique<DevServer>(options, [this](const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back(line);
        });
        port = _server->Listen();
        _server->Start();
    }
    // The server is stopped here because its log function uses _mutex and _lines. These are
    // declared after _server and would otherwise be destroyed before it.
    void TearDown() override { _server.reset(); }
    // Polls, since a line may be written a little after the client notices the closed socket.
    // Lines are kept for the whole test, so text logged earlier matches too.
    bool WaitForLine(const std::string& text) {
        return nettest::WaitUntil([&] {
            std::lock_guard lock(_mutex);
            for (const auto& l : _lines)
                if (l.find(text) != std::string::npos) return true;
            return false;
        });
    }
    // A raw connection that has passed the handshake; returns the seed packet's frame.
    Bytes ConnectRaw(asio::ip::tcp::socket& socket) {
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        asio::write(socket, asio::buffer(HandshakeBytes()));
        // The seed frame has 8 bytes: 2 for the length, 2 for the id and 4 for the seed.
        return nettest::ReadExactly(socket, 8);
    }
    uint16_t port = 0;
    asio::io_context io;

private:
    std::unique_ptr<DevServer> _server;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

TEST_F(ServerFixture, ClientGetsTheSeedAndEveryScrambledPacketEchoedInOrder) {
    StartServer();
    nettest::EventRecorder events;
    SocketClient client;
    // The listener holds a reference to events, which is declared before the client and so
    // outlives it.
    client.AddSocketListener(
        [&](int code, std::optional<Bytes> bytes) { events.Add(code, std::move(bytes)); });

    // Two connections in turn: each gets its own seed, and the second starts from the
    // first one's key table until its seed arrives.
    size_t seen = 0;
    for (int connection = 0; connection < 2; ++connection) {
        SCOPED_TRACE(connection);
        client.Connect("127.0.0.1", port);
        // The counter seen holds the number of events from before this connection. Connecting adds
        // two, and the seed packet is the third, at index seen + 2.
        ASSERT_TRUE(events.WaitFor(seen + 2));
        ASSERT_TRUE(client.SendBytes(HandshakeBytes()));  // raw, as the socket manager sends it
        ASSERT_TRUE(events.WaitFor(seen + 3));
        Bytes seedPacket = *events.Events()[seen + 2].bytes;
        ASSERT_EQ(seedPacket.size(), 6u);
        // The seed follows the two id bytes, low byte first. The top byte is made unsigned before
        // the shift, so that a large value cannot overflow a signed int.
        int32_t seed = static_cast<int32_t>(seedPacket[2] | (seedPacket[3] << 8) | (seedPacket[4] << 16) |
                                            (static_cast<uint32_t>(seedPacket[5]) << 24));
        ASSERT_GT(seed, 0);
        client.cproto().SetSeed(seed);
        // The table must be built before the first SendMessage, or the packets would still be
        // scrambled with an older table or not at all.
        client.cproto().InitRandDic(seed);
        seen += 3;

        constexpr int kCount = 300;
        std::vector<Bytes> sent;
        for (int i = 0; i < kCount; ++i) {
            // The index is written into each packet and also sets its size, so a lost, swapped or
            // damaged packet shows up. Packet 299 carries 2B 01 and then 49 bytes of 2B.
            Bytes packet{104, 0, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
            packet.insert(packet.end(), static_cast<size_t>(i % 50), static_cast<uint8_t>(i));
            ASSERT_TRUE(client.SendMessage(packet));
            sent.push_back(std::move(packet));
        }
        // Sending does not wait for echoes, so all 300 are collected here with a longer time
        // limit.
        ASSERT_TRUE(events.WaitFor(seen + kCount, 10s));
        auto all = events.Events();
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(all[seen + i].code, Protocal::Message);
            ASSERT_EQ(*all[seen + i].bytes, sent[i]) << "packet " << i;
        }
        seen += kCount;
        client.Disconnect();
        // Disconnecting adds one more event, which has to be counted to keep the indexes of the
        // next round right.
        seen += 1;
    }
}

TEST_F(ServerFixture, SeedPacketIsFramedAsTheClientExpects) {
    DevServerOptions options;
    // Four different bytes make the order visible: the seed arrives as 04 03 02 01, after length 4
    // and id 0.
    options.seed = 0x01020304;
    StartServer(options);
    asio::ip::tcp::socket socket(io);
    EXPECT_EQ(ConnectRaw(socket), (Bytes{0x04, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01}));
}

TEST_F(ServerFixture, NonPositiveSeedMeansFramesAreReadAsTheyCome) {
    DevServerOptions options;
    options.seed = -5;
    StartServer(options);
    asio::ip::tcp::socket socket(io);
    // The seed is sent even when it is not positive; -5 arrives as FB FF FF FF. The plain frame
    // sent next comes back unchanged, so no key was applied.
    EXPECT_EQ(ConnectRaw(socket), (Bytes{0x04, 0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF}));
    const Bytes frame = nettest::Frame(9, {1, 2});
    asio::write(socket, asio::buffer(frame));
    EXPECT_EQ(nettest::ReadExactly(socket, frame.size()), frame);
}

TEST_F(ServerFixture, BrokenInputEndsOnlyThatConnection) {
    DevServerOptions options;
    options.seed = 1234;
    StartServer(options);
    CProto keys;  // what a client holds after this seed
    keys.InitRandDic(1234);
    // The packet has 10 bytes, so the frame has 12 and its length field says 8.
    Bytes frame = keys.WrapperBytes({104, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        const char* name;
        bool handshake;  // pass the handshake first
        Bytes sent;
        std::string logged;
    };
    // The wrong handshake has the full 21 bytes, so its content is what gets refused. In the last
    // case 7 bytes are sent: two are the length field, which leaves 5 of the 10 that should
    // follow.
    const Case cases[] = {
        {"wrong handshake", false, Bytes(21, 'x'),
         "handshake mismatch: expected \"" + _GConst::TO_SERVER_SEEK},
        {"short handshake, then gone", false, Bytes(5, 'x'),
         "connection lost before the handshake (got 5 of 21 bytes)"},
        {"half a frame, then gone", true, Bytes(frame.begin(), frame.begin() + 7),
         "connection lost mid-frame (got 5 of 10 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asio::ip::tcp::socket socket(io);
        if (c.handshake) {
            ASSERT_EQ(ConnectRaw(socket).size(), 8u);
        } else {
            socket.connect({asio::ip::make_address("127.0.0.1"), port});
        }
        asio::write(socket, asio::buffer(c.sent));
        // Closing only the sending side tells the server that no more will come, while the test
        // can still read and see the server close its end.
        socket.shutdown(asio::socket_base::shutdown_send);
        // An empty result means that the connection ended before even one byte arrived.
        EXPECT_TRUE(nettest::ReadExactly(socket, 1).empty());  // the server closes its end
        EXPECT_TRUE(WaitForLine(c.logged));
    }
    // The server still serves.
    asio::ip::tcp::socket again(io);
    // A new connection gets its seed after all three failures, so none of them stopped the server.
    EXPECT_EQ(ConnectRaw(again).size(), 8u);
}

TEST_F(ServerFixture, NegativeLengthAndEmptyBodiesAreHandled) {
    DevServerOptions options;
    options.seed = 1234;
    StartServer(options);
    CProto keys;  // what a client would hold after this seed
    keys.InitRandDic(1234);

    asio::ip::tcp::socket socket(io);
    ASSERT_EQ(ConnectRaw(socket).size(), 8u);
    // An empty body is read and skipped; the next packet is still echoed.
    Bytes empty = keys.WrapperBytes({5, 0});
    // This is wrapped second because it is sent second; its key bytes follow those of the empty
    // packet.
    Bytes good = keys.WrapperBytes({6, 0, 42});
    // Both frames go out in one write, so the server has to separate them itself.
    empty.insert(empty.end(), good.begin(), good.end());
    asio::write(socket, asio::buffer(empty));
    // The first bytes to come back belong to packet 6, which shows that packet 5 was not echoed.
    EXPECT_EQ(nettest::ReadExactly(socket, 5), (Bytes{0x01, 0x00, 0x06, 0x00, 42}));
    EXPECT_TRUE(WaitForLine("packet id 5 has an empty body: not echoed"));

    // A length field that unscrambles to a negative number closes the connection.
    Bytes header{0xFF, 0xFF};
    // The header is scrambled with the next key bytes of the same stream, so the server reads it
    // back as FF FF, which is -1 as a signed 16-bit number.
    keys.ApplyKeyStream(header.data(), header.size());
    asio::write(socket, asio::buffer(header));
    EXPECT_TRUE(nettest::ReadExactly(socket, 1).empty());
    EXPECT_TRUE(WaitForLine("bad frame: negative length -1"));
}

TEST_F(ServerFixture, FramesSentBeforeTheSeedAreReadAsTheyAre) {
    DevServerOptions options;
    options.seed = 1234;
    StartServer(options);
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    // A client that sends at once, before the seed reaches it, frames with no key stream.
    Bytes early = HandshakeBytes();
    const Bytes login = nettest::Frame(7, {'h', 'i'});
    early.insert(early.end(), login.begin(), login.end());
    // The handshake and the first frame travel together, so the server has the frame before the
    // client can know the seed.
    asio::write(socket, asio::buffer(early));
    ASSERT_EQ(nettest::ReadExactly(socket, 8).size(), 8u);  // the seed
    // The echo follows the seed frame on the same connection, so the seed has to be read first.
    EXPECT_EQ(nettest::ReadExactly(socket, login.size()), login);
    // Once it holds the seed, the client scrambles, and the server follows.
    CProto keys;
    // The early plain frame used no key bytes, so the first scrambled one starts at the beginning
    // of the stream.
    keys.InitRandDic(1234);
    asio::write(socket, asio::buffer(keys.WrapperBytes({8, 0, 'o', 'k'})));
    EXPECT_EQ(nettest::ReadExactly(socket, 6), (Bytes{0x02, 0x00, 8, 0x00, 'o', 'k'}));
}

TEST_F(ServerFixture, EveryReadIsBoundedInTime) {
    DevServerOptions options;
    options.seed = 1234;
    // The two limits differ so that the log line shows which one ran out: the shorter applies to
    // the handshake and inside a frame, the longer between frames.
    options.readTimeout = 0.2;
    options.idleTimeout = 0.4;
    StartServer(options);
    CProto keys;
    keys.InitRandDic(1234);
    const Bytes frame = keys.WrapperBytes({104, 0, 1, 2, 3, 4});
    struct Case {
        const char* name;
        bool handshake;  // pass the handshake first
        Bytes sent;      // then send this and stay silent
        std::string logged;
    };
    // In the last case three bytes are sent, the whole length field and half of the id. The server
    // therefore already knows the length of 4 that it reports.
    const Case cases[] = {
        {"silent before the handshake", false, Bytes(3, 'x'), "nothing received within 0.2 s for the handshake"},
        {"silent between frames", true, {}, "nothing received within 0.4 s between frames"},
        {"silent inside a frame", true, Bytes(frame.begin(), frame.begin() + 3),
         "nothing received within 0.2 s for the rest of a frame of length 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asio::ip::tcp::socket socket(io);
        if (c.handshake) {
            ASSERT_EQ(ConnectRaw(socket).size(), 8u);
        } else {
            socket.connect({asio::ip::make_address("127.0.0.1"), port});
        }
        // The sending side stays open here, so only a time limit can make the server end the
        // connection.
        if (!c.sent.empty()) asio::write(socket, asio::buffer(c.sent));
        EXPECT_TRUE(nettest::ReadExactly(socket, 1).empty());  // the server closes its end
        EXPECT_TRUE(WaitForLine(c.logged));
    }
}

#ifdef TW_DEVSERVER_PATH
// The program itself: argument errors, the printed port, verbose frames, exit on SIGTERM.
TEST(DevServerProgram, ListensOnThePrintedPortAndLogsFramesWhenVerbose) {
    // The result is a wait status with the exit code in its second byte, so exit code 2 appears as
    // 2 << 8, or 512.
    EXPECT_EQ(std::system(TW_DEVSERVER_PATH " --port notaport 2>/dev/null"), 2 << 8);

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(TW_DEVSERVER_PATH, TW_DEVSERVER_PATH, "--port", "0", "--seed", "77", "--verbose", nullptr);
        // Reached only when the program could not be started. _exit leaves at once, so the child
        // does not run the test program's own cleanup.
        _exit(127);
    }
    ::close(out[1]);
    // The parent has closed its copy of the write end, so reading stops at end of file once the
    // child is gone and does not wait forever.
    FILE* lines = ::fdopen(out[0], "r");
    // Gives an empty string at end of file.
    auto readLine = [&] {
        char buf[1024];
        return std::fgets(buf, sizeof buf, lines) ? std::string(buf) : std::string();
    };
    std::string first = readLine();
    ASSERT_NE(first.find("listening on 127.0.0.1:"), std::string::npos) << first;
    // Port 0 lets the system choose a free port, so the real number has to be taken from the text
    // after the last colon.
    int port = std::stoi(first.substr(first.rfind(':') + 1));

    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
    asio::write(socket, asio::buffer(HandshakeBytes()));
    // The seed on the command line comes back in the seed frame, which shows that the option
    // reached the server.
    EXPECT_EQ(nettest::ReadExactly(socket, 8), (Bytes{0x04, 0x00, 0x00, 0x00, 77, 0x00, 0x00, 0x00}));
    CProto keys;
    keys.InitRandDic(77);
    asio::write(socket, asio::buffer(keys.WrapperBytes({104, 0, 'h', 'i'})));
    EXPECT_EQ(nettest::ReadExactly(socket, 6), (Bytes{0x02, 0x00, 104, 0x00, 'h', 'i'}));

    std::string log;
    // Other lines may come before the frame's line, so up to 20 are read, stopping once it
    // appears. The bytes 68 69 are "hi" in hexadecimal.
    for (int i = 0; i < 20 && log.find("<- frame") == std::string::npos; ++i) log += readLine();
    EXPECT_NE(log.find("packet id 104, body 2 bytes: 68 69"), std::string::npos) << log;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The pipe is closed only after the child has ended, so its last output still has a reader.
    std::fclose(lines);
    // The program must end by itself with code 0 after SIGTERM; being killed by the signal would
    // make WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

}  // namespace

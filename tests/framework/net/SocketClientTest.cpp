/*
 * Drives SocketClient against scripted servers and checks the event codes with their order, the
 * log lines and the connection status. The listener records from whichever thread reports, so
 * tests wait for a number of events before comparing. In the code lists 105 is Connecting, 101
 * follows a completed connect, 104 is a packet, 102 is a drop found or a send without a
 * connection, and 103 is a disconnect. Gates hold a script back until the test has checked a step;
 * each is declared ahead of its server, so it outlives the script waiting on it.
 */
#include "framework/net/SocketClient.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <asio/write.hpp>

#include "tests/framework/net/NetTestSupport.h"

namespace {

using M_Core::Bytes;
using M_Core::Protocal;
using M_Core::SocketClient;
using M_Core::SocketConnectStatus;
using nettest::Frame;
using namespace std::chrono_literals;

// LogCapture::Count looks for these as substrings, so they have to match the client's log text
// byte for byte, including the space at the end.
const std::string kCloseLine = "【SOCKET】关闭与服务器的连接！";
const std::string kRequestedLine = "【Disconnect】与服务器断开连接 : [主动请求断开连接！] ";
const std::string kCheckLine = "【Exception】与服务器断开连接 : [CheckConnected 检测断开连接] ";

// A one-shot signal between a test and its server script.
class Gate {
public:
    // The flag stays set, so a Wait that begins after Open returns at once and it does not matter
    // which side comes first.
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _cv.notify_all();
    }
    bool Wait(std::chrono::milliseconds timeout = 3s) {
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, timeout, [&] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

void WriteAll(asio::ip::tcp::socket& socket, const Bytes& bytes) {
    // Taking the error code keeps a write to a closed connection from throwing. An exception
    // leaving a script would end the whole process, as it runs on the server's thread.
    std::error_code ec;
    asio::write(socket, asio::buffer(bytes), ec);
}

// Waits until the client closes (or the bounded read gives up).
void WaitForClientClose(asio::ip::tcp::socket& socket) {
    // Whatever the client sends is discarded, and each byte starts a new 3 s limit.
    while (!nettest::ReadExactly(socket, 1, 3s).empty()) {
    }
}

// What the listener gets for a frame: id and body without the two length bytes. Frame(7, {9}) is
// 01 00 07 00 09 and its packet is 07 00 09.
Bytes Packet(const Bytes& frame) {
    return Bytes(frame.begin() + 2, frame.end());
}

class SocketClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.AddSocketListener(
            [this](int code, std::optional<Bytes> bytes) { events.Add(code, std::move(bytes)); });
    }
    std::vector<Bytes> Packets() {
        std::vector<Bytes> out;
        for (const auto& e : events.Events())
            if (e.code == Protocal::Message && e.bytes) out.push_back(*e.bytes);
        return out;
    }
    nettest::LogCapture log;
    nettest::EventRecorder events;
    // Declared last and so destroyed first, while the recorder its listener writes to still
    // exists.
    SocketClient client;
};

TEST_F(SocketClientTest, ConnectReportsEventsInOrderAndCutsPacketsAcrossReads) {
    // The frames are 7, 5 and 34 bytes long. The first write carries 7 + 5 + 15 = 27 bytes, which
    // ends inside the third frame's body, and the other 19 follow once the gate opens.
    const Bytes f1 = Frame(104, {1, 2, 3}), f2 = Frame(7, {9}), f3 = Frame(8, Bytes(30, 0x44));
    Gate rest;
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
        Bytes first = f1;
        first.insert(first.end(), f2.begin(), f2.end());
        first.insert(first.end(), f3.begin(), f3.begin() + 15);
        WriteAll(s, first);
        rest.Wait();
        WriteAll(s, Bytes(f3.begin() + 15, f3.end()));
        WaitForClientClose(s);
    });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_FALSE(events.Codes().empty());  // reported at once, on this thread
    EXPECT_EQ(events.Codes().front(), Protocal::Connecting);
    // Connecting, connected and two packets. The third frame is still incomplete here, so a client
    // that delivered it early would fail the packet comparison below.
    ASSERT_TRUE(events.WaitFor(4));
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Connected);
    EXPECT_EQ(Packets(), (std::vector<Bytes>{Packet(f1), Packet(f2)}));
    rest.Open();
    ASSERT_TRUE(events.WaitFor(5));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 104, 104, 104}));
    EXPECT_EQ(Packets().back(), Packet(f3));
    for (const auto& e : events.Events()) EXPECT_EQ(e.bytes.has_value(), e.code == Protocal::Message);

    client.Disconnect();
    // There is no wait before this check: the event must be recorded by the time Disconnect
    // returns.
    EXPECT_EQ(events.Codes().back(), Protocal::Disconnect);
    EXPECT_EQ(events.Events().size(), 6u);
    EXPECT_EQ(log.Count(kRequestedLine), 1);
    EXPECT_EQ(log.Count(kCloseLine), 1);
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Disconnect);
}

TEST_F(SocketClientTest, RefusedConnectReportsDisconnectAfterTheClose) {
    client.Connect("127.0.0.1", nettest::UnusedPort());
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 103}));
    EXPECT_EQ(log.Count("【Disconnect】与服务器断开连接 : [Connection refused] "), 1);
    EXPECT_EQ(log.Count(kCloseLine), 1);
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Disconnect);
}

TEST_F(SocketClientTest, UnresolvableHostReportsDisconnectWithoutConnecting) {
    // Names under .invalid are reserved and never resolve. The lone event shows that Connecting is
    // reported only after the name has been resolved, and that this failure is reported within the
    // call.
    client.Connect("nonexistent.invalid", 4000);
    EXPECT_EQ(events.Codes(), std::vector<int>{Protocal::Disconnect});
    EXPECT_EQ(log.Count("【Disconnect】与服务器断开连接 : ["), 1);
    EXPECT_EQ(log.Count(kCloseLine), 1);
}

TEST_F(SocketClientTest, SendingWhileNotConnectedReportsTheDrop) {
    // Two bytes are a bare protocol id with an empty body. Each failed call reports its own 102
    // and its own log line.
    EXPECT_FALSE(client.SendMessage({1, 0}));
    EXPECT_FALSE(client.SendBytes({1, 2, 3}));
    EXPECT_EQ(events.Codes(), (std::vector<int>{102, 102}));
    EXPECT_EQ(log.Count(kCheckLine), 2);
}

TEST_F(SocketClientTest, ConnectWhileConnectingIsRefusedAndDisconnectCancelsTheConnect) {
    // A listener whose accept queue is full leaves further connects pending.
    asio::io_context io;
    asio::ip::tcp::acceptor full(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    // With a backlog of 0 Linux still queues one finished connection. The filler takes that place,
    // so the client's connect gets no answer and stays pending.
    full.listen(0);
    asio::ip::tcp::socket filler(io);
    filler.connect(full.local_endpoint());

    client.Connect("127.0.0.1", full.local_endpoint().port());
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Connecting);
    client.Connect("127.0.0.1", full.local_endpoint().port());
    EXPECT_EQ(log.Count("与服务器连接中，请稍后..."), 1);
    EXPECT_EQ(events.Codes(), std::vector<int>{105});

    client.Disconnect();
    std::this_thread::sleep_for(200ms);  // the cancelled connect completes on the completion thread
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 103}));
    // The requested disconnect accounts for this one line. A second would mean that the cancelled
    // connect was reported as a failure of its own.
    EXPECT_EQ(log.Count("与服务器断开连接"), 1);
}

TEST_F(SocketClientTest, ConnectWhileConnectedIsRefusedAndKeepsTheSeed) {
    nettest::TestServer server([](asio::ip::tcp::socket& s, int) { WaitForClientClose(s); });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    // The seed makes a codec reset visible: the refused Connect must leave the codec of the
    // running connection as it is.
    client.cproto().SetSeed(5);
    client.Connect("127.0.0.1", server.Port());
    EXPECT_EQ(log.Count("与服务器建立连接，请断开后再尝试！"), 1);
    EXPECT_TRUE(client.cproto().IsInitSeed());
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101}));
}

TEST_F(SocketClientTest, ResetIsNoticedAtTheNextCheckAndAReconnectWorks) {
    const Bytes hello = Frame(3, {7, 7});
    Gate connected;
    nettest::TestServer server(
        [&](asio::ip::tcp::socket& s, int connection) {
            if (connection == 0) {
                connected.Wait();  // a reset before the connect completes would fail the connect instead
                s.set_option(asio::socket_base::linger(true, 0));  // close with a reset
                s.close();
                return;
            }
            WriteAll(s, hello);
            WaitForClientClose(s);
        },
        2);
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    connected.Open();
    // The reset takes a moment to arrive, so the check is repeated. Polling stops at the first
    // false, and that call is the one that reports the 102.
    ASSERT_TRUE(nettest::WaitUntil([&] { return !client.CheckConnected(); }));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 102}));
    EXPECT_EQ(log.Count(kCheckLine), 1);

    client.Connect("127.0.0.1", server.Port());
    // Three events from the first connection and three from the second, on the same client object.
    ASSERT_TRUE(events.WaitFor(6));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 102, 105, 101, 104}));
    EXPECT_EQ(Packets(), std::vector<Bytes>{Packet(hello)});
}

TEST_F(SocketClientTest, ZeroOrNegativeLengthDropsTheRestOfThatRead) {
    // As signed little-endian lengths these are 0 and -32768. The trace shows them as 0 and 128,
    // the value of the second byte.
    for (const Bytes& bad : {Bytes{0x00, 0x00}, Bytes{0x00, 0x80}}) {
        SCOPED_TRACE(static_cast<int>(bad[1]));
        nettest::EventRecorder seen;
        client.AddSocketListener(
            [&](int code, std::optional<Bytes> bytes) { seen.Add(code, std::move(bytes)); });
        const Bytes f1 = Frame(1, {1}), dropped = Frame(2, {2}), later = Frame(3, {3});
        Gate next;
        nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
            // One write holds a good frame, the bad length and another good frame. The last one
            // must be lost, since after a bad length the client cannot tell where the next frame
            // begins.
            Bytes read = f1;
            read.insert(read.end(), bad.begin(), bad.end());
            read.insert(read.end(), dropped.begin(), dropped.end());
            WriteAll(s, read);
            next.Wait();
            WriteAll(s, later);
            WaitForClientClose(s);
        });
        client.Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(seen.WaitFor(3));
        // The later frame is held back until the first packet has been reported, so it arrives in
        // a read of its own. Its delivery shows that the bad bytes were not kept in front of it.
        next.Open();
        ASSERT_TRUE(seen.WaitFor(4));
        auto all = seen.Events();
        EXPECT_EQ(seen.Codes(), (std::vector<int>{105, 101, 104, 104}));
        EXPECT_EQ(*all[2].bytes, Packet(f1));
        EXPECT_EQ(*all[3].bytes, Packet(later));
        client.Disconnect();
    }
}

TEST_F(SocketClientTest, HalfAFrameThenCloseDeliversNothingAndTheDropIsNoticed) {
    nettest::TestServer server([](asio::ip::tcp::socket& s, int) {
        // The frame is 24 bytes long and 10 are sent: the header and 6 of the 20 body bytes.
        Bytes frame = Frame(5, Bytes(20, 1));
        WriteAll(s, Bytes(frame.begin(), frame.begin() + 10));
        // shutdown acts on the connection itself, so the client sees the end even while the server
        // holds its duplicate descriptor.
        s.shutdown(asio::socket_base::shutdown_both);
        s.close();
    });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    // Alive while the half frame waits to be read; dead once it has been taken and only the
    // close remains.
    ASSERT_TRUE(nettest::WaitUntil([&] { return !client.CheckConnected(); }));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 102}));
}

TEST_F(SocketClientTest, NoPacketIsReportedAfterTheCloseReturns) {
    nettest::TestServer server([](asio::ip::tcp::socket& s, int) {
        const Bytes frame = Frame(9, Bytes(100, 9));
        auto end = std::chrono::steady_clock::now() + 3s;
        std::error_code ec;
        while (!ec && std::chrono::steady_clock::now() < end) {
            asio::write(s, asio::buffer(frame), ec);
            std::this_thread::sleep_for(1ms);
        }
    });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(4));  // packets are flowing
    client.Disconnect();
    // A packet reported between the return of Disconnect and this count would be the last event
    // and fail the next check; a later one would change the count after the sleep.
    size_t atClose = events.Events().size();
    EXPECT_EQ(events.Codes().back(), Protocal::Disconnect);
    std::this_thread::sleep_for(250ms);  // more than two receive passes
    EXPECT_EQ(events.Events().size(), atClose);
}

TEST_F(SocketClientTest, WritesQueuedBeforeADisconnectStillReachTheServer) {
    constexpr int kCount = 300;
    std::atomic<int> received{0};
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) {
        for (int i = 0; i < kCount; ++i) {
            Bytes frame = nettest::ReadExactly(s, 2 + 4);
            // A short read or a number out of turn ends the script, so received counts the
            // unbroken run from 0.
            if (frame.size() != 6) return;
            // The number follows two length bytes and two id bytes. For 299 the bytes are 2B 01,
            // and 43 + 256 = 299. With 300 packets both bytes are used.
            int seq = frame[4] | (frame[5] << 8);
            if (seq != i) return;
            ++received;
        }
    });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(client.SendMessage({1, 0, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)}));
    // Called straight after the last send, when writes may still be queued. The close has to let
    // them out first.
    client.Disconnect();
    ASSERT_TRUE(server.WaitDone());
    EXPECT_EQ(received.load(), kCount);
}

TEST_F(SocketClientTest, OversizedPacketIsRefusedAndNothingIsWritten) {
    Bytes got;
    nettest::TestServer server([&](asio::ip::tcp::socket& s, int) { got = nettest::ReadExactly(s, 5); });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    // The body is 32768 bytes after the two id bytes, one more than a signed 16-bit length can
    // hold.
    EXPECT_FALSE(client.SendMessage(Bytes(2 + 32768, 0x55)));
    EXPECT_EQ(log.Count("over the frame limit of 32767 bytes"), 1);
    EXPECT_TRUE(client.SendMessage({1, 0, 7}));
    ASSERT_TRUE(server.WaitDone());
    // These are the first five bytes the server received, so nothing of the refused packet went
    // out ahead of them. Unlike a send without a connection, the refusal reports no event and
    // keeps the connection.
    EXPECT_EQ(got, (Bytes{0x01, 0x00, 0x01, 0x00, 0x07}));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101}));
}

TEST_F(SocketClientTest, RemoveClosesWithoutAnEventAndDropsTheCodec) {
    nettest::TestServer server([](asio::ip::tcp::socket& s, int) { WaitForClientClose(s); });
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    client.cproto().SetSeed(3);
    // Unlike Disconnect, this adds no 103 to the events, though the close is still logged. The
    // seed set above is gone afterwards.
    client.Remove();
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Disconnect);
    EXPECT_EQ(log.Count(kCloseLine), 1);
    EXPECT_FALSE(client.cproto().IsInitSeed());
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101}));
}

TEST_F(SocketClientTest, IPv6AddressGetsAnIPv6Socket) {
    std::unique_ptr<nettest::TestServer> server;
    // The server's constructor throws where ::1 cannot be bound, which skips the test instead of
    // failing it.
    try {
        server = std::make_unique<nettest::TestServer>(
            [](asio::ip::tcp::socket& s, int) { WriteAll(s, Frame(6, {6})); }, 1, "::1");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    client.Connect("::1", server->Port());
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 104}));
}

TEST_F(SocketClientTest, ASendWhileConnectingReportsTheDropAndTheConnectCarriesOn) {
    asio::io_context io;
    asio::ip::tcp::acceptor full(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    full.listen(0);
    asio::ip::tcp::socket filler(io);
    filler.connect(full.local_endpoint());

    client.Connect("127.0.0.1", full.local_endpoint().port());
    ASSERT_EQ(client.connectStatus(), SocketConnectStatus::Connecting);
    // The failed send reports 102 but must not cancel the pending connect, so the status is still
    // Connecting afterwards.
    EXPECT_FALSE(client.SendMessage({1, 0}));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 102}));
    EXPECT_EQ(log.Count(kCheckLine), 1);
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Connecting);

    // Room in the accept queue: the pending connect goes through (on the SYN's retry).
    asio::ip::tcp::socket first = full.accept();
    // The kernel sends the SYN again on its own schedule, so this wait is longer than the default
    // 3 s.
    ASSERT_TRUE(events.WaitFor(3, 5s));
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 102, 101}));
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Connected);
}

TEST_F(SocketClientTest, AServerThatStopsReadingFillsABoundedQueueThenTheConnectionDrops) {
    Gate stop;
    nettest::TestServer server([&](asio::ip::tcp::socket&, int) { stop.Wait(10s); });  // never reads
    client.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(events.WaitFor(2));
    // Below the frame limit of 32767 bytes, so a refusal cannot come from the packet's size. About
    // 131 such packets fill the 4194304-byte queue, after the socket buffers have taken theirs.
    const Bytes packet(32000, 0x5a);
    size_t sent = 0;
    bool refused = false;
    // The 64 MiB cap ends the loop if the client never refuses.
    while (sent < (64u << 20) && !refused) {
        refused = !client.SendMessage(packet);
        if (!refused) sent += packet.size();
    }
    ASSERT_TRUE(refused) << sent << " bytes queued without a refusal";
    EXPECT_EQ(events.Codes(), (std::vector<int>{105, 101, 102}));
    EXPECT_EQ(log.Count("more would pass the limit of 4194304 bytes (kMaxQueuedWriteBytes)"), 1);
    EXPECT_EQ(log.Count("【Exception】与服务器断开连接 : [the server is not reading] "), 1);
    EXPECT_EQ(client.connectStatus(), SocketConnectStatus::Disconnect);
    // The script waits on the gate and not on the socket, so shutting the connection down would
    // not wake it. Without this the server's destructor could wait out the 10 s.
    stop.Open();
}

}  // namespace

/*
 * Serves each TCP connection as a chain of asynchronous steps: handshake, seed packet, then frame
 * header, frame body and echo, over and over. Each step starts the next one only from its own
 * completion handler, so a connection has one read or one write in progress at a time and can
 * reuse its buffers. The handlers hold a shared pointer to their session; when no handler is
 * pending, the session is destroyed. The acceptor and the sessions share one io_context, whose
 * handlers run on the thread inside Run. Listen has to come before Run or Start, since it queues
 * the first accept.
 */
#include "tools/devserver/DevServer.h"

#include <algorithm>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <climits>
#include <memory>
#include <random>

#include "framework/net/CProto.h"

namespace devserver {

namespace {

using M_Core::Bytes;
using M_Core::CProto;

// Writes at most 256 bytes as spaced pairs, so a large frame cannot flood the log: 0a ff gives "0a
// ff", and 300 bytes give the first 256 pairs and then " ... (300 bytes)".
std::string Hex(const uint8_t* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    constexpr size_t shown = 256;
    std::string out;
    for (size_t i = 0; i < size && i < shown; ++i) {
        if (i) out += ' ';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    if (size > shown) out += " ... (" + std::to_string(size) + " bytes)";
    return out;
}

// Backslash and double quote are escaped as well, so the result can stand between quotes in a log
// line without ambiguity. A line feed becomes \x0a.
std::string Printable(const Bytes& bytes) {
    std::string out;
    for (uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7f && b != '\\' && b != '"') {
            out += static_cast<char>(b);
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", b);
            out += esc;
        }
    }
    return out;
}

// With %g a bound reads as it was typed: 10 gives "10" and 0.5 gives "0.5", with no trailing
// zeros.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// The range starts at 1 because SendSeed sets up the key stream only for a positive seed.
int32_t RandomSeed() {
    std::random_device device;
    return std::uniform_int_distribution<int32_t>(1, INT32_MAX)(device);
}

// Must be owned by a shared_ptr before Start is called, since shared_from_this throws otherwise.
// It keeps references to the server's options and log sink, so both must outlive it.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(asio::ip::tcp::socket mSocket, int mId, const DevServerOptions& mOptions,
            const DevServer::LogSink& mLog)
        : _socket(std::move(mSocket)), _timer(_socket.get_executor()), _options(mOptions), _log(mLog) {
        std::error_code ec;
        // The error code form does not throw when the peer is already gone; the name is then just
        // "[conn 3] " without an address.
        auto peer = _socket.remote_endpoint(ec);
        _name = "[conn " + std::to_string(mId) +
                (ec ? "" : " " + peer.address().to_string() + ":" + std::to_string(peer.port())) + "] ";
    }

    void Start() {
        Log("connected");
        _buffer.resize(_options.handshake.size());
        Bound(_options.readTimeout, "for the handshake");
        // Completes only when the whole buffer is filled or the read fails, so a handshake split
        // over several TCP segments still arrives in one piece. Bytes behind it stay in the socket
        // for the frame reads.
        asio::async_read(
            _socket, asio::buffer(_buffer),
            [self = shared_from_this()](std::error_code ec, size_t n) { self->OnHandshake(ec, n); });
    }

private:
    void Log(const std::string& text) {
        if (_log) _log(_name + text);
    }

    // Every read is bounded in time: the timer armed here closes the connection, with a log line,
    // unless the read completes first (each completion cancels it; arming again replaces it).
    void Bound(double seconds, const std::string& what) {
        _timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
        _timer.async_wait([self = shared_from_this(), seconds, what](std::error_code ec) {
            // An error code means the wait was cancelled or replaced. The _closed test covers a
            // wait that had already expired and was queued when Close ran.
            if (ec || self->_closed) return;
            self->Log("nothing received within " + Seconds(seconds) + " s " + what + "; closing");
            self->Close();
        });
    }

    // Common end for failed reads. An end of file with nothing received is an ordinary disconnect;
    // anything else is logged with its progress, such as "got 3 of 10 bytes".
    void Lost(const std::string& what, std::error_code ec, size_t got, size_t wanted) {
        if (_closed) return;  // closed on purpose (a bound passed): already logged
        if (ec == asio::error::eof && got == 0)
            Log("client closed the connection " + what);
        else
            Log("connection lost " + what + " (got " + std::to_string(got) + " of " + std::to_string(wanted) +
                " bytes): " + ec.message());
        Close();
    }

    void Close() {
        // Set before the socket closes: a read still pending then completes with an error, and
        // Lost must find the flag to stay silent.
        _closed = true;
        _timer.cancel();
        // Errors are dropped because the peer may have disconnected already, which makes shutdown
        // fail.
        std::error_code ignored;
        _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

    void OnHandshake(std::error_code ec, size_t n) {
        _timer.cancel();
        if (ec) return Lost("before the handshake", ec, n, _buffer.size());
        if (_options.verbose) Log("<- handshake " + Hex(_buffer.data(), _buffer.size()));
        if (std::string(_buffer.begin(), _buffer.end()) != _options.handshake) {
            Log("handshake mismatch: expected \"" + _options.handshake + "\", got \"" + Printable(_buffer) +
                "\"; closing");
            return Close();
        }
        SendSeed();
    }

    void SendSeed() {
        int32_t seed = _options.seed ? *_options.seed : RandomSeed();
        // Shifting the unsigned form gives the seed's bytes low byte first for negative seeds too:
        // 0x12345678 is sent as 78 56 34 12.
        auto u = static_cast<uint32_t>(seed);
        // Same layout that OnBody reads: two bytes of protocol id, here 0, then the body.
        Bytes packet{0,
                     0,
                     static_cast<uint8_t>(u),
                     static_cast<uint8_t>(u >> 8),
                     static_cast<uint8_t>(u >> 16),
                     static_cast<uint8_t>(u >> 24)};
        if (seed > 0) {
            _keys.InitRandDic(seed);
            Log("handshake accepted; seed " + std::to_string(seed));
        } else {
            // The client rejects such a seed and keeps its table (all zeros on a fresh client).
            Log("handshake accepted; seed " + std::to_string(seed) +
                " is not positive: the client will not scramble, frames are read as they come");
        }
        // What the client sent before the seed went out was framed with no key stream: a client
        // scrambles only once it holds the seed. Those bytes are read as they are.
        std::error_code ec;
        // Has to be counted before the seed packet is sent; bytes arriving later may already be
        // scrambled. A failed query gives 0.
        _plainLeft = _socket.available(ec);
        if (_plainLeft > 0)
            Log(std::to_string(_plainLeft) + " bytes arrived before the seed was sent: read as they are");
        Send(_plain.WrapperBytes(packet), [](Session& s) { s.ReadHeader(); });
    }

    void ReadHeader() {
        _header.resize(CProto::PackHeadSize);
        Bound(_options.idleTimeout, "between frames");
        asio::async_read(
            _socket, asio::buffer(_header),
            [self = shared_from_this()](std::error_code ec, size_t n) { self->OnHeader(ec, n); });
    }

    void OnHeader(std::error_code ec, size_t n) {
        _timer.cancel();
        if (ec) return Lost("between frames", ec, n, _header.size());
        // Keeps the bytes as received, for the log, because the key stream is applied to _header
        // in place.
        _wire = _header;
        // Decided once per frame, at its header, so that header and body are treated alike.
        _framePlain = _plainLeft > 0;
        if (!_framePlain) _keys.ApplyKeyStream(_header.data(), _header.size());
        // Low byte first and signed: 05 00 is 5, while ff ff is -1 and is refused below. The
        // largest length is 32767, which bounds the buffer.
        auto length = static_cast<int16_t>(_header[0] | (_header[1] << 8));
        if (length < 0) {
            Log("bad frame: negative length " + std::to_string(length) + " (" +
                Hex(_wire.data(), _wire.size()) + " on the wire); closing");
            return Close();
        }
        // The length field counts the body alone, so the protocol id is added. A length of 0 still
        // leaves the id to read.
        _buffer.resize(static_cast<size_t>(length) + CProto::ProtoIdSize);
        Bound(_options.readTimeout, "for the rest of a frame of length " + std::to_string(length) + " (" +
                                        std::to_string(_buffer.size()) + " bytes after its length field)");
        asio::async_read(_socket, asio::buffer(_buffer),
                         [self = shared_from_this()](std::error_code ec, size_t n) { self->OnBody(ec, n); });
    }

    void OnBody(std::error_code ec, size_t n) {
        _timer.cancel();
        if (ec) return Lost("mid-frame", ec, n, _buffer.size());
        _wire.insert(_wire.end(), _buffer.begin(), _buffer.end());
        if (_framePlain) {
            // The minimum keeps the unsigned count from wrapping when a frame reaches past the
            // counted bytes: with 4 left and a frame of 9, it drops to 0 and the next frame is
            // unscrambled.
            _plainLeft -= std::min(_plainLeft, _wire.size());
        } else {
            _keys.ApplyKeyStream(_buffer.data(), _buffer.size());
        }
        int id = _buffer[0] | (_buffer[1] << 8);
        size_t body = _buffer.size() - CProto::ProtoIdSize;
        if (_options.verbose)
            Log("<- frame " + Hex(_wire.data(), _wire.size()) + " | packet id " + std::to_string(id) +
                ", body " + std::to_string(body) + " bytes: " + Hex(_buffer.data() + 2, body) +
                (_framePlain ? " (sent before the seed)" : ""));
        if (body == 0) {
            // A zero length ends the client's parsing of a read, so it cannot be sent back.
            Log("packet id " + std::to_string(id) + " has an empty body: not echoed");
            return ReadHeader();
        }
        // _buffer still holds id and body, now in plain form, so it can be framed again unchanged.
        // The next header is read only after the echo is written.
        Send(_plain.WrapperBytes(_buffer), [](Session& s) { s.ReadHeader(); });
    }

    void Send(Bytes mFrame, void (*mNext)(Session&)) {
        if (_options.verbose) Log("-> frame " + Hex(mFrame.data(), mFrame.size()));
        // asio::buffer only points at the bytes, so they must live in a member until the write
        // completes. A second Send before that would replace them mid-write.
        _out = std::move(mFrame);
        asio::async_write(_socket, asio::buffer(_out),
                          [self = shared_from_this(), mNext](std::error_code ec, size_t) {
                              if (ec) {
                                  self->Log("write failed: " + ec.message() + "; closing");
                                  return self->Close();
                              }
                              mNext(*self);
                          });
    }

    asio::ip::tcp::socket _socket;
    asio::steady_timer _timer;
    const DevServerOptions& _options;
    const DevServer::LogSink& _log;
    std::string _name;
    CProto _keys;   // the client's key stream, to unscramble its frames
    CProto _plain;  // never seeded: frames the server's packets without scrambling
    Bytes _header, _buffer, _wire, _out;
    size_t _plainLeft = 0;     // bytes received before the seed went out, not read yet
    bool _framePlain = false;  // the frame being read was sent before the seed
    bool _closed = false;
};

}  // namespace

// _acceptor is built on _io and relies on _io being declared before it. No port is opened until
// Listen.
DevServer::DevServer(DevServerOptions mOptions, LogSink mLog)
    : _options(std::move(mOptions)), _log(std::move(mLog)), _acceptor(_io) {}

// The thread must be joined before its std::thread is destroyed, or the program terminates. If Run
// was called directly there is no thread to join.
DevServer::~DevServer() {
    Stop();
    if (_thread.joinable()) _thread.join();
}

uint16_t DevServer::Listen() {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(_options.host), _options.port);
    _acceptor.open(endpoint.protocol());
    // Must be set before bind; it lets a restarted server take its port again while old
    // connections linger in the system.
    _acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen();
    __Accept();
    // Asks the socket for the port, since with port 0 the system has chosen one.
    return _acceptor.local_endpoint().port();
}

void DevServer::__Accept() {
    _acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            if (_log) _log("accept failed: " + ec.message());
        } else {
            // The temporary pointer is gone after this line; the handlers that Start registers
            // keep the session alive.
            std::make_shared<Session>(std::move(socket), _nextId++, _options, _log)->Start();
        }
        __Accept();
    });
}

void DevServer::Run() {
    for (;;) {
        try {
            // An exception thrown by a handler leaves run(), which may simply be called again. It
            // returns normally once stopped or out of work.
            _io.run();
            return;
        } catch (const std::exception& e) {
            // One connection's fault must not end the server.
            if (_log) _log(std::string("internal error: ") + e.what());
        }
    }
}

// Call it once at most: assigning to a std::thread that is still joinable terminates the program.
void DevServer::Start() {
    _thread = std::thread([this] { Run(); });
}

void DevServer::Stop() {
    // Pending handlers are not run but destroyed with the io_context. The context is never
    // restarted, so a later Run returns at once.
    _io.stop();
}

}  // namespace devserver

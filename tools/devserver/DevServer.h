#pragma once
// A development game server. Per connection: read the handshake text raw (close when it
// differs), send the seed packet in a frame, then read the client's frames and answer each packet
// by echoing its protocol id and body in a frame (server frames are not scrambled). Frames that
// arrived before the seed went out are read as they are, later ones are unscrambled with the
// seed's key stream. Every read is bounded: a frame's length by its 16-bit field, its time by the
// read and idle timeouts. Broken, hostile or stalled input ends that connection with a log line,
// never the server.
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "tools/devserver/DevServerOptions.h"

namespace devserver {

class DevServer {
public:
    // Receives every log line (without a line break); called on the server's thread.
    using LogSink = std::function<void(const std::string&)>;

    DevServer(DevServerOptions mOptions, LogSink mLog);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and listens; returns the port. Throws std::system_error.
    uint16_t Listen();
    // Serves on the calling thread until Stop.
    void Run();
    // Serves on a thread of its own.
    void Start();
    // Ends serving; safe from any thread, including the server's own.
    void Stop();

    asio::io_context& Context() { return _io; }

private:
    void __Accept();

    DevServerOptions _options;
    LogSink _log;
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    std::thread _thread;
    int _nextId = 1;
};

}  // namespace devserver

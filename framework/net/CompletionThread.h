#pragma once
// The one thread on which a socket client's connect and write completions run.
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <memory>
#include <thread>

namespace M_Core {

class CompletionThread {
public:
    CompletionThread();
    // Lets the outstanding operations finish (closed sockets complete at once, a draining close
    // within its bound) and joins the thread.
    ~CompletionThread();
    CompletionThread(const CompletionThread&) = delete;
    CompletionThread& operator=(const CompletionThread&) = delete;

    asio::io_context& Context() { return *_io; }
    bool OnThisThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    // Shared with the thread, which may outlive this object when destroyed from a completion.
    std::shared_ptr<asio::io_context> _io;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    std::thread _thread;
};

}  // namespace M_Core

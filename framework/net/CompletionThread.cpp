#include "framework/net/CompletionThread.h"

#include "framework/core/Log.h"

namespace M_Core {

CompletionThread::CompletionThread()
    : _io(std::make_shared<asio::io_context>(1)), _work(asio::make_work_guard(*_io)) {
    _thread = std::thread([io = _io] {
        for (;;) {
            try {
                io->run();
                return;
            } catch (const std::exception& e) {
                // A completion must not take the thread down with it.
                Log::Error(std::string("【SOCKET】") + e.what());
            }
        }
    });
}

CompletionThread::~CompletionThread() {
    _work.reset();
    if (OnThisThread()) {
        // Destroyed from one of its own completions: it cannot wait for itself. The thread keeps
        // the context alive and drops the pending work when it returns.
        _io->stop();
        _thread.detach();
        return;
    }
    _thread.join();
}

}  // namespace M_Core

#pragma once
// A way for another thread to post work to one runtime's main-thread queue that stays safe
// when the runtime goes away first: from then on posts are dropped. The runtime's own queue
// lives inside the runtime, so a worker must never hold a bare pointer to it.
#include <functional>
#include <memory>

namespace tw {

class Runtime;

class RuntimeMailbox {
public:
    // Main thread. The mailbox keeps a small no-op hook in the runtime (a late step whose
    // destruction tells the mailbox the runtime is gone) until Close.
    static std::shared_ptr<RuntimeMailbox> Open(Runtime& runtime);

    // Any thread: queues work for the runtime's next frame start; false when the runtime is gone
    // or the mailbox closed.
    bool Post(std::function<void()> work);
    // Main thread: drops the hook; later posts are refused.
    void Close();

    struct State;

private:
    RuntimeMailbox() = default;
    std::shared_ptr<State> _state;
};

}  // namespace tw

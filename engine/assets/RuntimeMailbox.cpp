#include "engine/assets/RuntimeMailbox.h"

#include <mutex>

#include "engine/core/Runtime.h"

namespace tw {

struct RuntimeMailbox::State {
    std::mutex mutex;  // guards runtime; held while posting so the runtime can't go mid-post
    Runtime* runtime = nullptr;
    int hookId = 0;
};

namespace {
// Held only by the hook inside the runtime: it is destroyed with the runtime's hooks, before
// the runtime's queue, and marks the mailbox dead.
struct LifeToken {
    std::shared_ptr<RuntimeMailbox::State> state;
    ~LifeToken() {
        std::lock_guard lock(state->mutex);
        state->runtime = nullptr;
    }
};
}  // namespace

std::shared_ptr<RuntimeMailbox> RuntimeMailbox::Open(Runtime& runtime) {
    std::shared_ptr<RuntimeMailbox> box(new RuntimeMailbox());
    box->_state = std::make_shared<State>();
    box->_state->runtime = &runtime;
    auto token = std::make_shared<LifeToken>();
    token->state = box->_state;
    box->_state->hookId = runtime.AddLateStep([token] {});
    return box;
}

bool RuntimeMailbox::Post(std::function<void()> work) {
    std::lock_guard lock(_state->mutex);
    if (!_state->runtime) return false;
    _state->runtime->CrossThread().Post(std::move(work));
    return true;
}

void RuntimeMailbox::Close() {
    Runtime* runtime = nullptr;
    int id = 0;
    {
        std::lock_guard lock(_state->mutex);
        runtime = _state->runtime;
        id = _state->hookId;
        _state->runtime = nullptr;
        _state->hookId = 0;
    }
    // Removing the hook destroys the token, which takes the lock: done outside it.
    if (runtime && id) runtime->RemoveLateStep(id);
}

}  // namespace tw

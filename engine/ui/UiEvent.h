#pragma once
// UiEvent<Args...>: the event of a UI control (a click, a value change, the end of an edit).
//
// It keeps two lists. Persistent calls come from the scene or template file and are copied with
// the object; runtime listeners are added by code and identified by the id AddListener returns.
// RemoveListener and RemoveAllListeners only touch runtime listeners, so code can never undo
// what the scene author set up. Persistent calls run first, then runtime listeners, each list in
// the order it was built.
//
// Dispatch works on a snapshot and holds the lists alive by itself, so a listener may add or
// remove listeners, or destroy the control that raised the event (freeing its memory), without
// harm: listeners added during a dispatch wait for the next one, listeners removed during it are
// not called, calls whose target is destroyed are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/PersistentCall.h"

namespace tw {

using ListenerId = uint64_t;

template <class... A>
class UiEvent {
public:
    using Listener = std::function<void(A...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // Adds a runtime listener; an empty function is ignored (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->listener = std::move(listener);
        _state->entries.push_back(entry);
        return entry->id;
    }
    // False when no runtime listener has that id.
    bool RemoveListener(ListenerId id) {
        auto& list = _state->entries;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            list.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : _state->entries) e->removed = true;
        _state->entries.clear();
    }
    size_t RuntimeListenerCount() const { return _state->entries.size(); }

    std::vector<PersistentCall>& PersistentCalls() { return _state->persistent; }
    const std::vector<PersistentCall>& PersistentCalls() const { return _state->persistent; }
    void AddPersistentCall(Component* target, std::string operation) {
        _state->persistent.push_back(PersistentCall{Ref<Component>(target), std::move(operation)});
    }

    void Invoke(A... args) {
        std::shared_ptr<State> state = _state;  // survives the control being freed by a listener
        std::vector<PersistentCall> persistent = state->persistent;
        std::vector<std::shared_ptr<Entry>> entries = state->entries;
        for (auto& call : persistent) detail::RunUiListener("a UI event", [&] { call.Invoke(); });
        for (auto& e : entries)
            if (!e->removed) detail::RunUiListener("a UI event", [&] { e->listener(args...); });
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::vector<PersistentCall> persistent;
        ListenerId nextId = 1;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// In files an event is its list of persistent calls: "onClick": [{"target": ..., "operation": ...}].
template <class... A>
struct FieldCodec<UiEvent<A...>> {
    static Json Save(const UiEvent<A...>& e, RefContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Save(e.PersistentCalls(), ctx);
    }
    static void Load(UiEvent<A...>& e, const Json& j, RefContext& ctx, const std::string& path) {
        std::vector<PersistentCall> calls;
        FieldCodec<std::vector<PersistentCall>>::Load(calls, j, ctx, path);
        e.PersistentCalls() = std::move(calls);
    }
};

}  // namespace tw

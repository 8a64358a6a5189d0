#pragma once
// The runtime's per-hook lists. For each per-frame hook (first frame, physics step, every frame,
// late) a flat list of the live components that need it, in tree order: scenes in load order, each
// depth first, an object's components in order. Components whose type keeps the base's empty hook
// are left out of that hook's list (a transform gets no per-frame calls at all).
//
// The lists are rebuilt in one walk at the start of the first phase after the tree changed (a
// component added, enabled, disabled or destroyed; an object activated, moved, reordered, loaded);
// a frame without changes walks nothing. A phase iterates its list as it was when the phase began,
// re-checking each component before calling it, so a hook may add, remove and destroy anything:
// what is added is listed from the next phase on, what is destroyed is skipped, and a component
// whose memory is released while listed clears its own slots.
#include <cstdint>
#include <vector>

namespace tw {

class Component;
class Scene;

enum class FrameHook : uint8_t { Start, FixedUpdate, Update, LateUpdate };
inline constexpr int kFrameHookCount = 4;

class HookLists {
public:
    HookLists() = default;
    ~HookLists();
    HookLists(const HookLists&) = delete;
    HookLists& operator=(const HookLists&) = delete;

    void MarkDirty() { _dirty = true; }
    // Rebuilds the lists from these scenes when something changed since the last build; never
    // while a phase iterates them.
    void Refresh(const std::vector<const Scene*>& scenes);
    // One listed component with whether it runs now (started and switched on), kept up to date
    // as it changes, so a phase over idle components reads the list and calls, and touches
    // nothing else of the ones that don't run.
    struct Entry {
        Component* component;
        bool running;
    };
    const std::vector<Entry>& List(FrameHook hook) const { return _lists[static_cast<int>(hook)]; }
    // Updates c's entries after its started or switched-on state changed.
    void Sync(const Component* c);
    // Clears every slot of c (called as c's memory is released).
    void Unlist(Component* c);
    // Drops the components that have started from the start list (after the start phase).
    void DropStarted();

    // Marks a phase iterating: the lists keep their shape until it ends.
    class Iteration {
    public:
        explicit Iteration(HookLists& lists) : _lists(lists) { ++_lists._iterating; }
        ~Iteration() { --_lists._iterating; }
        Iteration(const Iteration&) = delete;
        Iteration& operator=(const Iteration&) = delete;

    private:
        HookLists& _lists;
    };

    // Whether the dynamic type of c overrides the hook (else calling it does nothing).
    static bool Overrides(const Component& c, FrameHook hook);

private:
    static void (Component::*HookOf(FrameHook hook))();
    void Clear();
    void Add(Component* c, FrameHook hook);

    std::vector<Entry> _lists[kFrameHookCount];
    bool _dirty = true;
    int _iterating = 0;
};

}  // namespace tw

/*
 * Turns the scene tree into flat per-hook arrays and keeps each listed component's own slot
 * numbers matching its positions in them. Refresh empties and refills the arrays; between
 * rebuilds, Sync and Unlist use the slots to reach a component's entries without searching. Unlist
 * leaves a null entry behind, and Refresh and DropStarted do nothing while an Iteration is alive,
 * so indices held by a running phase stay valid.
 */
#include "engine/core/HookLists.h"

#include <cstring>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace tw {

namespace {

using HookFn = void (Component::*)();

// The implementation a vtable holds for a virtual member. Under the Itanium C++ ABI of x86-64
// (g++ and clang on Linux) a pointer to a virtual member function holds 1 + the byte offset of its
// vtable slot, with no this-adjustment for a member of the class itself. Null when the pointer
// has another form: the caller then treats the hook as overridden, which is always correct.
const void* SlotOf(const Component& c, HookFn hook) {
    static_assert(sizeof(HookFn) == 2 * sizeof(void*), "a pointer to member of the Itanium ABI");
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    std::memcpy(&raw, &hook, sizeof raw);
#if defined(__x86_64__)
    if ((raw.ptr & 1) == 0 || raw.adjust != 0) return nullptr;
    const void* const* vtable = *reinterpret_cast<const void* const* const*>(&c);
    // With 8-byte pointers, a ptr of 17 means byte offset 16, so entry 2 of the table is returned.
    return vtable[(raw.ptr - 1) / sizeof(void*)];
#else
    (void)c;
    return nullptr;
#endif
}

}  // namespace

void (Component::*HookLists::HookOf(FrameHook hook))() {
    switch (hook) {
        case FrameHook::Start: return &Component::OnStart;
        case FrameHook::FixedUpdate: return &Component::OnFixedUpdate;
        case FrameHook::Update: return &Component::OnUpdate;
        case FrameHook::LateUpdate: return &Component::OnLateUpdate;
    }
    return &Component::OnUpdate;
}


// Compares the vtable entry of c with the one a plain Component has: equal addresses mean the
// empty hook was inherited. Where vtables can't be read, all types count as overriding, which
// costs empty calls but misses none.
bool HookLists::Overrides(const Component& c, FrameHook hook) {
    // The base's own implementations, read once from a plain component.
    static const Component base;
    static const void* baseSlots[kFrameHookCount] = {
        SlotOf(base, HookOf(FrameHook::Start)), SlotOf(base, HookOf(FrameHook::FixedUpdate)),
        SlotOf(base, HookOf(FrameHook::Update)), SlotOf(base, HookOf(FrameHook::LateUpdate))};
    const void* own = SlotOf(c, HookOf(hook));
    return !own || own != baseSlots[static_cast<int>(hook)];
}

HookLists::~HookLists() {
    Clear();
}

void HookLists::Clear() {
    for (auto& list : _lists) {
        for (auto& [c, running] : list)
            if (c) {
                c->_listedBy = nullptr;
                for (auto& slot : c->_hookSlots) slot = -1;
            }
        list.clear();
    }
}

void HookLists::Add(Component* c, FrameHook hook) {
    auto& list = _lists[static_cast<int>(hook)];
    c->_listedBy = this;
    // The slot is the list size before the push, so it equals the new entry's index: with three
    // entries present, c gets slot 3.
    c->_hookSlots[static_cast<int>(hook)] = static_cast<int32_t>(list.size());
    list.push_back({c, c->_started && c->_enabledState});
}

void HookLists::Unlist(Component* c) {
    for (int h = 0; h < kFrameHookCount; ++h) {
        int32_t slot = c->_hookSlots[h];
        if (slot >= 0 && static_cast<size_t>(slot) < _lists[h].size() && _lists[h][slot].component == c)
            _lists[h][slot] = {nullptr, false};
        c->_hookSlots[h] = -1;
    }
    c->_listedBy = nullptr;
}

// Compacts the start list in place, moving unstarted components forward and renumbering their
// slots: [A started, null, B] becomes [B], with B's slot now 0.
void HookLists::DropStarted() {
    auto& list = _lists[static_cast<int>(FrameHook::Start)];
    if (list.empty() || _iterating > 0) return;
    size_t kept = 0;
    for (auto& entry : list) {
        Component* c = entry.component;
        if (!c) continue;
        if (c->HasStarted()) {
            c->_hookSlots[static_cast<int>(FrameHook::Start)] = -1;
            continue;
        }
        c->_hookSlots[static_cast<int>(FrameHook::Start)] = static_cast<int32_t>(kept);
        list[kept++] = entry;
    }
    list.resize(kept);
}

void HookLists::Sync(const Component* c) {
    bool running = c->_started && c->_enabledState;
    for (int h = 0; h < kFrameHookCount; ++h)
        if (int32_t slot = c->_hookSlots[h]; slot >= 0) _lists[h][static_cast<size_t>(slot)].running = running;
}

void HookLists::Refresh(const std::vector<const Scene*>& scenes) {
    // Returning during an iteration leaves _dirty set, so the rebuild happens at a later call
    // instead of being lost.
    if (!_dirty || _iterating > 0) return;
    _dirty = false;
    Clear();
    // Depth first without recursion: a deep chain of objects costs no stack.
    std::vector<std::pair<const SceneObject*, size_t>> stack;
    auto visit = [&](const SceneObject& o) {
        for (auto& owned : o.Components()) {
            Component* c = owned.get();
            if (!c->IsAlive() || !c->IsEnabled()) continue;
            // Listed even when OnStart is the empty base one, because an entry can't count as
            // running until _started is set.
            if (!c->HasStarted()) Add(c, FrameHook::Start);
            for (FrameHook h : {FrameHook::FixedUpdate, FrameHook::Update, FrameHook::LateUpdate})
                if (Overrides(*c, h)) Add(c, h);
        }
    };
    for (const Scene* scene : scenes) {
        for (auto& root : scene->Roots()) {
            if (!root->IsAlive() || !root->ActiveSelf()) continue;
            visit(*root);
            stack.emplace_back(root.get(), 0);
            while (!stack.empty()) {
                // These refer into the stack's top element: next is advanced before the
                // emplace_back below, which may move the storage and leave both dangling.
                auto& [o, next] = stack.back();
                if (next >= o->ChildCount()) {
                    stack.pop_back();
                    continue;
                }
                const SceneObject* child = o->Child(next++);
                // Skipping here leaves out the child's whole subtree, since its children are
                // reached only through the stack.
                if (!child->IsAlive() || !child->ActiveSelf()) continue;
                visit(*child);
                stack.emplace_back(child, 0);
            }
        }
    }
}

}  // namespace tw

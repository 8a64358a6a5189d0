#pragma once
// Delivery of UI events to the handler components of an object. Handlers may destroy objects
// and components while an event is delivered: every step re-checks liveness through handles.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace tw::UiDispatch {

// Whether the component takes events: alive, enabled, on an active object.
inline bool Receives(const Component* c) {
    return c && c->IsAlive() && c->IsEnabled() && c->Owner() && c->Owner()->ActiveInHierarchy();
}

template <class H>
bool CanHandle(const SceneObject* object) {
    if (!object || !object->IsAlive()) return false;
    for (auto& c : object->Components())
        if (dynamic_cast<H*>(c.get()) && Receives(c.get())) return true;
    return false;
}

// Calls `call(handler)` on every receiving component of `object` that implements H; true when
// there was at least one.
template <class H, class F>
bool Send(SceneObject* object, F&& call) {
    if (!object || !object->IsAlive()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!Receives(c)) continue;
        any = true;
        call(*dynamic_cast<H*>(c));
    }
    return any;
}

// The first object from `start` up through its parents that has a receiving H.
template <class H>
SceneObject* FindHandler(SceneObject* start) {
    for (auto* o = start; o; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

// Sends to the first object from `start` upwards that handles H; returns that object.
template <class H, class F>
SceneObject* SendUp(SceneObject* start, F&& call) {
    SceneObject* target = FindHandler<H>(start);
    Ref<SceneObject> ref(target);
    if (target) Send<H>(target, call);
    return ref.Get();
}

}  // namespace tw::UiDispatch

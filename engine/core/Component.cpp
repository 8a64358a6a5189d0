/*
 * Carries a component through enabling, routines, delayed calls and destruction. Routines and
 * delayed calls go to Runtime::Current(), while change notices go to the runtime of the owner's
 * scene; either may be null. Enabling and destroying change the state flag first, then call
 * SyncHooks, then run the hook, so a hook that calls back in finds the new state.
 */
#include "engine/core/Component.h"

#include <exception>

#include "engine/core/HookLists.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace tw {

// Without this the list would keep a pointer to a dead component.
Component::~Component() {
    if (_listedBy) _listedBy->Unlist(this);
}

void Component::SyncHooks() const {
    if (_listedBy) _listedBy->Sync(this);
}

Transform* Component::GetTransform() const {
    return _owner ? _owner->GetTransform() : nullptr;
}

Runtime* Component::GetRuntime() const {
    return (_owner && _owner->GetScene()) ? _owner->GetScene()->GetRuntime() : nullptr;
}

// "Engine.AudioSource" gives "AudioSource"; a name without a dot comes back whole.
std::string Component::SimpleName() const {
    std::string full = TypeName();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

bool Component::IsActiveAndEnabled() const {
    return OwnerActive() && IsEnabled();
}

bool Component::OwnerActive() const {
    return IsAlive() && _owner && _owner->IsAlive() && _owner->IsLive() && _owner->ActiveInHierarchy();
}

// Call it only inside a catch block: the bare throw rethrows the exception being handled, and with
// none the program terminates.
void Component::ReportHookFailure(const char* hookName) {
    try {
        throw;
    } catch (const std::exception& e) {
        EngineLog::Exception(TypeName() + " on '" + (_owner ? _owner->Name() : std::string("?")) +
                             "': " + hookName + " failed: " + e.what());
    } catch (...) {
        EngineLog::Exception(TypeName() + " on '" + (_owner ? _owner->Name() : std::string("?")) +
                             "': " + hookName + " failed with an unknown exception");
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    auto* rt = Runtime::Current();
    if (!rt || !OwnerActive()) {
        EngineLog::Error("Routine couldn't be started on '" + (_owner ? _owner->Name() : std::string("?")) +
                         "': the object is inactive or not in a loaded scene");
        // 0 tells the caller that no routine was started.
        return 0;
    }
    return rt->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (auto* rt = Runtime::Current()) rt->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (auto* rt = Runtime::Current()) rt->Routines().StopAll(this);
}

void Component::Invoke(const std::string& operation, float delay) {
    // A rate of 0 stands for a single call.
    InvokeRepeating(operation, delay, 0);
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    auto* rt = Runtime::Current();
    if (!rt) return;
    // Checked now, so a misspelt name is logged at the call rather than when it falls due.
    if (!TypeRegistry::Instance().FindOperation(*this, operation)) {
        EngineLog::Error("Invoke: " + TypeName() + " has no operation \"" + operation + "\"");
        return;
    }
    // A negative delay counts as 0: at time 10, a delay of 1.5 is due at 11.5 and one of -2 at 10.
    rt->Invokes().Add(this, operation, rt->Time().time + (delay < 0 ? 0 : delay), rate);
}

void Component::CancelInvoke(const std::string& operation) {
    if (auto* rt = Runtime::Current()) rt->Invokes().Cancel(this, operation);
}

bool Component::IsInvoking(const std::string& operation) const {
    auto* rt = Runtime::Current();
    return rt && rt->Invokes().IsInvoking(this, operation);
}

void Component::DestroyNow() {
    if (!IsAlive() || _destroying) return;
    // A transform can go only once its owner is no longer alive, so a living object keeps its
    // transform.
    if (_owner && _owner->IsAlive() && _owner->GetTransform() == this) {
        EngineLog::Error("Can't destroy the transform of '" + _owner->Name() +
                         "'; destroy the object instead");
        return;
    }
    // A hook below may destroy this component or its object again: the flag makes that a no-op,
    // and each notification is claimed before it runs so none is delivered twice.
    _destroying = true;
    if (Runtime* rt = GetRuntime()) {
        rt->HooksChanged();
        rt->TreeChanged();
    }
    StopAllRoutines();
    // OnDisable runs only if the component was enabled, OnDestroy only if it was created, and in
    // that order. Both run before MarkDestroyed, so the hooks still see a living component.
    if (_enabledState) {
        _enabledState = false;
        SyncHooks();
        Notify(&Component::OnDisable, "OnDisable");
    }
    if (_created) {
        _created = false;
        Notify(&Component::OnDestroy, "OnDestroy");
    }
    MarkDestroyed();
    if (!_owner) return;
    auto& list = _owner->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != this) continue;
        // Ownership is taken out before the erase, which would otherwise delete this object while
        // its own method runs. Touch no members after the handover.
        std::unique_ptr<Component> self = std::move(*it);
        list.erase(it);
        if (auto* rt = Runtime::Current()) rt->Bury(std::move(self));
        return;  // without a runtime `self` is released here
    }
}

// _enabled holds what was asked for, _enabledState whether the component is enabled in effect. On
// an inactive owner or before creation only the first changes, and no hook runs.
void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (Runtime* rt = GetRuntime()) {
        rt->HooksChanged();
        rt->TreeChanged();
    }
    if (!OwnerActive() || !_created || _destroying) return;
    // _enabledState is tested as well, so OnEnable isn't repeated for a component already enabled
    // in effect.
    if (enabled && !_enabledState) {
        _enabledState = true;
        SyncHooks();
        Notify(&Component::OnEnable, "OnEnable");
    } else if (!enabled && _enabledState) {
        _enabledState = false;
        SyncHooks();
        Notify(&Component::OnDisable, "OnDisable");
    }
}

}  // namespace tw

#include "engine/core/Component.h"

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace tw {

Transform* Component::GetTransform() const { return _owner ? _owner->GetTransform() : nullptr; }

Runtime* Component::GetRuntime() const {
    return (_owner && _owner->GetScene()) ? _owner->GetScene()->GetRuntime() : nullptr;
}

std::string Component::SimpleName() const {
    std::string full = TypeName();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && _owner && _owner->IsLive() && _owner->ActiveInHierarchy() && IsEnabled();
}

RoutineId Component::StartRoutine(Routine routine) {
    auto* rt = Runtime::Current();
    if (!rt || !IsActiveAndEnabled()) {
        EngineLog::Error("Routine couldn't be started on '" + (_owner ? _owner->Name() : std::string("?")) +
                         "': the object is inactive or not in a loaded scene");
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

void Component::Invoke(const std::string& operation, float delay) { InvokeRepeating(operation, delay, 0); }

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    auto* rt = Runtime::Current();
    if (!rt) return;
    if (!TypeRegistry::Instance().FindOperation(*this, operation)) {
        EngineLog::Error("Invoke: " + TypeName() + " has no operation \"" + operation + "\"");
        return;
    }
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
    if (!IsAlive()) return;
    if (_owner && _owner->IsAlive() && _owner->GetTransform() == this) {
        EngineLog::Error("Can't destroy the transform of '" + _owner->Name() + "'; destroy the object instead");
        return;
    }
    if (_enabledState) {
        _enabledState = false;
        OnDisable();
    }
    if (_created) OnDestroy();
    MarkDestroyed();
    if (!_owner) return;
    auto& list = _owner->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != this) continue;
        std::unique_ptr<Component> self = std::move(*it);
        list.erase(it);
        if (auto* rt = Runtime::Current()) rt->Bury(std::move(self));
        return;  // without a runtime `self` is released here
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_owner || !_owner->IsLive() || !_owner->ActiveInHierarchy() || !_created) return;
    if (enabled && !_enabledState) {
        _enabledState = true;
        OnEnable();
    } else if (!enabled && _enabledState) {
        _enabledState = false;
        OnDisable();
    }
}

}  // namespace tw

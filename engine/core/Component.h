#pragma once
// Component: a piece of behaviour or data attached to a scene object, notified by the runtime.
// Notification order for one component: OnCreate (when it is added to an active object of a
// loaded scene, or when its object first becomes so), OnEnable, OnStart (at the first frame
// start after creation, before its first OnUpdate), then OnFixedUpdate / OnUpdate /
// OnLateUpdate each frame, OnDisable when it or its object becomes inactive, OnDestroy once.
// Inactive objects and objects outside every loaded scene (templates) get no notifications.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace tw {

class SceneObject;
class Transform;
class Runtime;
class HookLists;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* Owner() const { return _owner; }
    Transform* GetTransform() const;
    // The owner's runtime, or null for objects outside every loaded scene.
    Runtime* GetRuntime() const;

    // Full registered type name ("M_Component.UIElements"); SimpleName drops the namespace.
    std::string TypeName() const override { return "Component"; }
    std::string SimpleName() const;

    // Behaviours can be switched off; other components are always enabled.
    virtual bool IsEnabled() const { return true; }
    // Enabled and on an active object of a loaded scene: gets per-frame notifications.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;

    // Routines run while the owner object is active (a disabled behaviour keeps its routines);
    // they stop when the component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the reflected operation mOperation (no arguments) after delay seconds of scaled
    // time, and every rate seconds after that for InvokeRepeating. Unknown names log an error.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    // Cancels every pending call of operation on this component; all of them when empty.
    void CancelInvoke(const std::string& operation = {});
    bool IsInvoking(const std::string& operation = {}) const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Behaviour;
    friend class HookLists;

    // Runs one notification; an exception it throws is logged and goes no further, so the
    // frame, the activation or the destruction in progress completes.
    void Notify(void (Component::*hook)(), const char* hookName) {
        try {
            (this->*hook)();
        } catch (...) {
            ReportHookFailure(hookName);
        }
    }
    // Logs the exception being handled, naming this component, its object and the hook.
    [[gnu::noinline, gnu::cold]] void ReportHookFailure(const char* hookName);
    // On an alive object that is active in a loaded scene (routines run while this holds).
    bool OwnerActive() const;

    SceneObject* _owner = nullptr;
    bool _created = false;       // OnCreate has run
    bool _enabledState = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;       // OnStart has run
    bool _destroying = false;    // DestroyNow is running its hooks
    // Tells the runtime's hook lists that _started or _enabledState changed.
    void SyncHooks() const;
    // Where the runtime's per-hook lists hold this component, so releasing it clears them.
    HookLists* _listedBy = nullptr;
    int32_t _hookSlots[4] = {-1, -1, -1, -1};
};

// A component with an enabled flag: a disabled behaviour gets no per-frame notifications.
class Behaviour : public Component {
public:
    std::string TypeName() const override { return "Behaviour"; }
    bool IsEnabled() const override { return _enabled; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

private:
    bool _enabled = true;
};

}  // namespace tw

#include "engine/core/SceneObject.h"

namespace tw {
template <class T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}
}  // namespace tw

#pragma once
// ManagerCtrl: creates managers as components on child objects of the manager root, finds them
// again by class (keyed by the simple class name), initialises them in registration order and
// removes them.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/core/BaseManager.h"
#include "framework/core/Interfaces.h"
#include "framework/core/Log.h"

namespace M_Core {

class ManagerCtrl : public IController {
public:
    void Init() override {
        std::lock_guard lock(syncRoot);
        _mgrMap.clear();
    }
    void SetMgrRoot(tw::SceneObject* mRoot) { _mgrRoot = tw::Ref<tw::SceneObject>(mRoot); }
    tw::SceneObject* MgrRoot() const { return _mgrRoot.Get(); }

    template <class T>
    T* RegisteManager(tw::SceneObject* mParent = nullptr) {
        if (!_mgrRoot && !mParent) return nullptr;
        std::lock_guard lock(syncRoot);
        const std::string key = ManagerSimpleName<T>();
        if (BaseManager* found = FindManager<T>()) return Typed<T>(found, key);
        // Without a root the lookup can't see a manager made under an explicit parent; reuse the
        // live one the map already holds instead of making another.
        if (BaseManager* mapped = Mapped(key)) return Typed<T>(mapped, key);
        tw::SceneObject* parent = mParent ? mParent : _mgrRoot.Get();
        tw::SceneObject* object = parent->CreateChild(key);
        T* manager = object->AddComponent<T>();
        Store(key, manager);
        return manager;
    }

    template <class T>
    T* GetManager() {
        if (!_mgrRoot) return nullptr;
        std::lock_guard lock(syncRoot);
        BaseManager* found = FindManager<T>();
        return found ? dynamic_cast<T*>(found) : nullptr;
    }

    template <class T>
    void RemoveManager() {
        if (!_mgrRoot) return;
        std::lock_guard lock(syncRoot);
        const std::string key = ManagerSimpleName<T>();
        BaseManager* target = nullptr;
        for (auto it = _mgrMap.begin(); it != _mgrMap.end(); ++it) {
            if (it->first != key) continue;
            target = it->second.Get();
            _mgrMap.erase(it);
            break;
        }
        if (!target) target = _mgrRoot->GetComponent<T>();
        if (target) tw::Destroy(target);
    }

    // DoInit on every registered manager, in registration order.
    void DoInitManagers() {
        std::vector<tw::Ref<BaseManager>> managers;
        for (auto& [key, m] : _mgrMap) managers.push_back(m);
        for (auto& m : managers)
            if (m) m->DoInit();
    }

    // Registered managers in order (diagnostics and tests).
    std::vector<BaseManager*> Managers() const {
        std::vector<BaseManager*> out;
        for (auto& [key, m] : _mgrMap)
            if (m) out.push_back(m.Get());
        return out;
    }

    std::recursive_mutex syncRoot;

private:
    // Lookup under the lock: the mapped live manager, else an object of that name under the
    // root carrying a T, which is then adopted.
    template <class T>
    BaseManager* FindManager() {
        if (!_mgrRoot) return nullptr;
        const std::string key = ManagerSimpleName<T>();
        if (BaseManager* mapped = Mapped(key)) return mapped;
        tw::SceneObject* child = nullptr;
        for (auto& c : _mgrRoot->Children())
            if (c->IsAlive() && c->Name() == key) {
                child = c.get();
                break;
            }
        if (!child) return nullptr;
        T* component = child->GetComponent<T>();
        if (!component) return nullptr;
        Store(key, component);
        return component;
    }

    BaseManager* Mapped(const std::string& key) const {
        for (auto& [k, m] : _mgrMap)
            if (k == key) return m.Get();
        return nullptr;
    }

    void Store(const std::string& key, BaseManager* manager) {
        for (auto& [k, m] : _mgrMap)
            if (k == key) {
                m = tw::Ref<BaseManager>(manager);
                return;
            }
        _mgrMap.emplace_back(key, tw::Ref<BaseManager>(manager));
    }

    template <class T>
    T* Typed(BaseManager* manager, const std::string& key) {
        T* typed = dynamic_cast<T*>(manager);
        if (!typed)
            Log::Warn("ManagerCtrl: " + key + " is already registered by another class (" + manager->TypeName() + ")");
        return typed;
    }

    std::vector<std::pair<std::string, tw::Ref<BaseManager>>> _mgrMap;
    tw::Ref<tw::SceneObject> _mgrRoot;
};

}  // namespace M_Core

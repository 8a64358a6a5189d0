#pragma once
// Object: the base of scene objects, components and assets, and Ref<T>, the weak handle
// through which everything but the owner reaches an object. A destroyed object reads as
// empty through every handle ("destroyed equals null").
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace tw {

class Object;

// Shared with every Ref of one object; outlives the object so handles can see it is gone.
struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int64_t InstanceId() const { return _instanceId; }
    bool IsAlive() const { return _life->alive; }

    // The engine's type name of this object ("SceneObject", "Text", "AssetBundle", ...).
    virtual std::string TypeName() const { return "Object"; }

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    friend void DestroyImmediate(Object* object);
    // Destroys the object now: hooks run, handles empty. Scene objects and components
    // override it to run their notifications and leave their owner.
    virtual void DestroyNow() { MarkDestroyed(); }

    // Called once when the object is destroyed; handles read as empty from then on.
    void MarkDestroyed() { _life->alive = false; }

private:
    std::string _name;
    int64_t _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

// Destroys at the end of the frame (at once when no runtime is running).
void Destroy(Object* object);
// Destroys now; the memory of a scene object or component is released at the end of the frame,
// so a hook may destroy its own object safely.
void DestroyImmediate(Object* object);

// Weak handle: empty once its object is destroyed. Two handles of one object compare equal.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _life = object->Life();
            _ptr = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The handle shares the life record (not the object), so reading its flag needs no lock.
    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle once named an object that is now destroyed.
    bool IsDestroyed() const { return _ptr != nullptr && Get() == nullptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    // Identity (not liveness) of the referenced object, for maps and equality.
    const void* Identity() const { return _ptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    // Owned by the handle: the record is small and outlives its object (cleared when it goes).
    std::shared_ptr<const ObjectLife> _life;
    T* _ptr = nullptr;
};

// A handle of another type to the same object, empty when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace tw

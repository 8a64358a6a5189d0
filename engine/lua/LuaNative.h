#pragma once
// Native objects in Lua. A registered class's objects cross as userdata "boxes" of one of two kinds:
//  - engine objects (tw::Object and below) held by a tw::Ref: the box never owns the object, and
//    once the object is destroyed every box of it reads as destroyed;
//  - plain objects held by std::shared_ptr (a byte buffer, a helper made by a script's
//    constructor call): Lua shares ownership and the object lives while a box or C++ holder does.
// Every class metatable shares one __eq, so two boxes of one object compare equal (and, like
// handles, two destroyed objects compare equal). Lua never calls __eq against nil, so a
// destroyed object is pushed as nil, and the global IsNull(x) is true for nil or a box whose
// object is destroyed. A box is pushed as the most-derived registered class of the object.
//
// Conversions: Ref<T> and T* (T an engine class) push and read engine objects; std::shared_ptr<T>
// pushes and reads shared objects; bound functions may also take T& / const T& (nil refused).
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/lua/LuaConvert.h"

namespace tw {

struct LuaFunctionSet;

// One registered class. Built by LuaClassRegistry; lives as long as its state.
struct LuaClassInfo {
    std::string name;  // the Lua name, e.g. "M_Core.ByteBuffer"
    std::type_index type = typeid(void);
    const LuaClassInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;        // this class's pointer as its base's pointer
    void* (*fromObject)(Object*) = nullptr;  // engine classes: the object as this class, or null
    LuaFunctionSet* constructor = nullptr;   // "New" and the class table's call, when registered
    // Plain classes whose objects can be gone while held (a killed tween's handle): true when the
    // object (as this class) reads as null for IsNull.
    bool (*isNull)(void*) = nullptr;
    // Registry references of the class's tables.
    int classTable = LUA_NOREF;     // what scripts see: an empty proxy whose writes are checked
    int statics = LUA_NOREF;        // static functions and constants
    int staticGetters = LUA_NOREF;  // name -> accessor (light userdata)
    int staticSetters = LUA_NOREF;
    int members = LUA_NOREF;    // instance functions; falls back to the base's members
    int getters = LUA_NOREF;    // falls back to the base's getters
    int setters = LUA_NOREF;    // falls back to the base's setters
    int metatable = LUA_NOREF;  // of the boxes

    bool DerivesFrom(const LuaClassInfo* other) const;
};

struct LuaBox {
    const LuaClassInfo* cls = nullptr;
    void* ptr = nullptr;             // the object as cls's C++ type
    const void* identity = nullptr;  // the object's address for equality
    Ref<Object> object;              // engine objects
    std::shared_ptr<void> owner;     // shared objects

    // The object, or null once an engine object is destroyed.
    void* Live() const { return owner ? ptr : (object.Get() ? ptr : nullptr); }
};

// The registered class of a C++ type in this state, or null.
const LuaClassInfo* LuaFindClass(lua_State* L, std::type_index type);
// The box at index, or null when the value is not one of this layer's boxes.
LuaBox* LuaToBox(lua_State* L, int index);
// The box's object as target's type (upcast along the base chain); null when it is not a target or is
// destroyed. steps (optional) receives the distance from the box's class to target.
void* LuaCastBox(const LuaBox& box, const LuaClassInfo* target, int* steps = nullptr);
// Pushes a box of cls (reusing a live box of the same object and class while one exists).
void LuaPushBox(lua_State* L, const LuaClassInfo* cls, void* ptr, const void* identity, Ref<Object> object,
                std::shared_ptr<void> owner);
// Pushes nil and logs that no class is registered for the type.
void LuaPushUnregistered(lua_State* L, const std::type_info& type);
// Cost of taking the value at index as the class (nil allowed or not), -1 when it cannot be.
int LuaNativeMatchCost(lua_State* L, int index, std::type_index type, bool nilAllowed);
std::string LuaClassName(lua_State* L, std::type_index type);

// The most-derived registered engine class of the object (null when none is registered), for
// pushing it as what it is rather than as the static type it was handed over as.
const LuaClassInfo* LuaFindObjectClass(lua_State* L, Object* object);

template <class T>
void LuaPushObject(lua_State* L, T* object) {
    static_assert(std::is_base_of_v<Object, T>, "only engine objects (tw::Object) cross by handle");
    if (!object || !object->IsAlive()) {
        lua_pushnil(L);
        return;
    }
    Object* base = const_cast<Object*>(static_cast<const Object*>(object));
    const LuaClassInfo* cls = LuaFindObjectClass(L, base);
    void* ptr = cls ? cls->fromObject(base) : nullptr;
    if (!ptr) {
        cls = LuaFindClass(L, typeid(T));
        ptr = const_cast<std::remove_cv_t<T>*>(object);
    }
    if (!cls) return LuaPushUnregistered(L, typeid(T));
    LuaPushBox(L, cls, ptr, base, Ref<Object>(base), nullptr);
}

template <class T>
void LuaPushShared(lua_State* L, std::shared_ptr<T> object) {
    using U = std::remove_cv_t<T>;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    U* raw = const_cast<U*>(object.get());
    const LuaClassInfo* cls = nullptr;
    void* ptr = nullptr;
    const void* identity = raw;
    if constexpr (std::is_base_of_v<Object, U>) {
        cls = LuaFindObjectClass(L, raw);
        ptr = cls ? cls->fromObject(raw) : nullptr;
        identity = static_cast<const Object*>(raw);
    } else if constexpr (std::is_polymorphic_v<U>) {
        identity = dynamic_cast<const void*>(raw);
    }
    if (!ptr) {
        cls = LuaFindClass(L, typeid(U));
        ptr = raw;
    }
    if (!cls) return LuaPushUnregistered(L, typeid(U));
    LuaPushBox(L, cls, ptr, identity, {}, std::const_pointer_cast<U>(std::move(object)));
}

// Reads the object at index as T*: nil gives null; a destroyed engine object gives Destroyed.
template <class T>
LuaRead LuaReadNative(lua_State* L, int index, T*& out, const LuaBox** boxOut = nullptr) {
    out = nullptr;
    if (lua_isnoneornil(L, index)) return LuaRead::Ok;
    LuaBox* box = LuaToBox(L, index);
    const LuaClassInfo* target = box ? LuaFindClass(L, typeid(std::remove_cv_t<T>)) : nullptr;
    if (!box || !target || !box->cls || !box->cls->DerivesFrom(target)) return LuaRead::WrongType;
    void* ptr = LuaCastBox(*box, target);
    if (!ptr) return LuaRead::Destroyed;
    out = static_cast<T*>(ptr);
    if (boxOut) *boxOut = box;
    return LuaRead::Ok;
}

template <class T>
struct LuaConvert<Ref<T>> {
    static void Push(lua_State* L, const Ref<T>& ref) { LuaPushObject<T>(L, ref.Get()); }
    static LuaRead Read(lua_State* L, int i, Ref<T>& out) {
        T* ptr = nullptr;
        LuaRead r = LuaReadNative<T>(L, i, ptr);
        out = Ref<T>(ptr);
        return r;
    }
    static int MatchCost(lua_State* L, int i) {
        return LuaNativeMatchCost(L, i, typeid(std::remove_cv_t<T>), true);
    }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(std::remove_cv_t<T>)); }
};

template <class T>
struct LuaConvert<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& object) { LuaPushShared<T>(L, object); }
    static LuaRead Read(lua_State* L, int i, std::shared_ptr<T>& out) {
        T* ptr = nullptr;
        const LuaBox* box = nullptr;
        out.reset();
        LuaRead r = LuaReadNative<T>(L, i, ptr, &box);
        if (r != LuaRead::Ok || !ptr) return r;
        if (!box->owner) return LuaRead::WrongType;  // an engine object is owned by the engine
        out = std::shared_ptr<T>(box->owner, ptr);
        return LuaRead::Ok;
    }
    static int MatchCost(lua_State* L, int i) {
        return LuaNativeMatchCost(L, i, typeid(std::remove_cv_t<T>), true);
    }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(std::remove_cv_t<T>)); }
};

// Raw pointers of registered classes. Pushing is for engine objects only (they are reached by
// handle); a plain object must be handed over as std::shared_ptr.
template <class T>
struct LuaConvert<T*, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T* object) {
        static_assert(std::is_base_of_v<Object, T>,
                      "a plain object crosses into Lua as std::shared_ptr<T>, not as a raw pointer");
        LuaPushObject<T>(L, object);
    }
    static LuaRead Read(lua_State* L, int i, T*& out) { return LuaReadNative<T>(L, i, out); }
    static int MatchCost(lua_State* L, int i) {
        return LuaNativeMatchCost(L, i, typeid(std::remove_cv_t<T>), true);
    }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(std::remove_cv_t<T>)); }
};

}  // namespace tw

#pragma once
// LuaTarget<T>: an object argument of the script helpers. Nil and an object destroyed under the
// script's feet both read as missing (null), which the helpers treat as "nothing to act on";
// anything that is not a T is still an argument error.
#include <string>
#include <typeinfo>

#include "engine/lua/LuaNative.h"

namespace M_Logic {

template <class T>
struct LuaTarget {
    T* ptr = nullptr;
    T* get() const { return ptr; }
};

}  // namespace M_Logic

namespace tw {

template <class T>
struct LuaConvert<M_Logic::LuaTarget<T>> {
    static LuaRead Read(lua_State* L, int i, M_Logic::LuaTarget<T>& out) {
        // A handle of exactly T (the common case) holds a T*: no class lookup needed.
        if (LuaBox* box = LuaToBox(L, i); box && box->cls && box->cls->type == typeid(T)) {
            out.ptr = static_cast<T*>(box->Live());
            return LuaRead::Ok;
        }
        T* ptr = nullptr;
        LuaRead r = LuaReadNative<T>(L, i, ptr);
        if (r == LuaRead::Destroyed) r = LuaRead::Ok;
        out.ptr = r == LuaRead::Ok ? ptr : nullptr;
        return r;
    }
    static int MatchCost(lua_State* L, int i) { return LuaNativeMatchCost(L, i, typeid(T), true); }
    static std::string Expected(lua_State* L) { return LuaClassName(L, typeid(T)); }
};

}  // namespace tw

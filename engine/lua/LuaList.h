#pragma once
// A list of engine objects held by a registered object (std::vector<Ref<U>> member), as scripts
// see it: not a copy but the list itself. LuaClass::ListField registers it.
//
//   ui.elements[1]          the first entry (Lua lists count from 1); false for an empty entry
//                           (nothing set, or its object destroyed), so the length stays whole
//   #ui.elements            the number of entries, empty ones included
//   ui.elements[2] = obj    sets an entry; false or nil empties it; #list + 1 appends
//   ui.elements = {a, false, b}   replaces the whole list (false marks an empty entry)
//
// Reading an index outside 1..#list gives nil; writing outside 1..#list + 1, or a value that is no
// object of the element class, raises an error naming the list. Once the holder is destroyed,
// every use raises.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaNative.h"
#include "engine/lua/LuaOverload.h"

namespace tw {

// What the list proxy needs of one kind of list, without its types.
struct LuaListKind {
    std::string qualified;  // "M_Component.UIElements.elements"
    std::string element;    // the element class's Lua name, for messages
    size_t (*size)(Object* holder);
    // Pushes entry k (0-based) or false.
    void (*push)(lua_State* L, Object* holder, size_t k);
    // Sets entry k (0-based, k <= size: k == size appends) from the value at index; false when the
    // value is no element (nil and false empty the entry).
    LuaRead (*set)(lua_State* L, Object* holder, size_t k, int index);
    // Whether the value at index could be set (Ok), without setting it.
    LuaRead (*check)(lua_State* L, int index);
    void (*resize)(Object* holder, size_t n);
};

// Pushes the proxy of holder's list.
void LuaPushList(lua_State* L, Object* holder, const LuaListKind& kind);
// Replaces holder's list with the table or list proxy at index.
void LuaAssignList(lua_State* L, Object* holder, const LuaListKind& kind, int index);

namespace luadetail {

template <class M>
struct ListMember;
template <class C, class U>
struct ListMember<std::vector<Ref<U>> C::*> {
    using Class = C;
    using Element = U;
};

template <class T, class U, std::vector<Ref<U>> T::*Member>
struct ListOps {
    static std::vector<Ref<U>>& Of(Object* holder) { return static_cast<T*>(holder)->*Member; }
    static size_t Size(Object* holder) { return Of(holder).size(); }
    static void Push(lua_State* L, Object* holder, size_t k) {
        U* object = Of(holder)[k].Get();
        if (object) {
            LuaPushObject<U>(L, object);
        } else {
            lua_pushboolean(L, 0);
        }
    }
    static LuaRead Read(lua_State* L, int index, U*& object) {
        object = nullptr;
        if (lua_isnoneornil(L, index) || (lua_isboolean(L, index) && !lua_toboolean(L, index)))
            return LuaRead::Ok;
        return LuaReadNative<U>(L, index, object);
    }
    static LuaRead Check(lua_State* L, int index) {
        U* object = nullptr;
        return Read(L, index, object);
    }
    static LuaRead Set(lua_State* L, Object* holder, size_t k, int index) {
        U* object = nullptr;
        if (LuaRead r = Read(L, index, object); r != LuaRead::Ok) return r;
        auto& list = Of(holder);
        if (k == list.size()) {
            list.emplace_back(object);
        } else {
            list[k] = Ref<U>(object);
        }
        return LuaRead::Ok;
    }
    static void Resize(Object* holder, size_t n) { Of(holder).resize(n); }
};

// The accessor of a list member: reads push the proxy, writes replace the list.
template <class T, class U, std::vector<Ref<U>> T::*Member>
class ListAccessor final : public LuaAccessor {
public:
    explicit ListAccessor(LuaListKind kind) : _kind(std::move(kind)) {}
    int Get(lua_State* L) override {
        LuaPushList(L, Holder(L), _kind);
        return 1;
    }
    bool Writable() const override { return true; }
    void Set(lua_State* L) override { LuaAssignList(L, Holder(L), _kind, 3); }
    std::string ValueType(lua_State*) const override { return "list of " + _kind.element; }

private:
    Object* Holder(lua_State* L) {
        LuaBox* box = LuaToBox(L, 1);
        void* ptr = box && box->cls && box->cls->DerivesFrom(owner) ? LuaCastBox(*box, owner) : nullptr;
        if (!ptr) LuaRaiseSelf(L, qualified, owner->name, box ? LuaRead::Destroyed : LuaRead::WrongType);
        return static_cast<T*>(ptr);
    }
    LuaListKind _kind;
};

}  // namespace luadetail
}  // namespace tw

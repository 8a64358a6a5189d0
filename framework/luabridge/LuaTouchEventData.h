#pragma once
// The event data a script listener of a UI object's touch events gets, as a plain table:
//   pointer events  {position, delta, pressPosition, scrollDelta (Engine.Vector2), button (0 left,
//                    1 right, 2 middle), clickCount, dragging, pointerId}
//   move events     {moveVector (Engine.Vector2), moveDir (0 left, 1 up, 2 right, 3 down, 4 none)}
//   other events    {} (the object the event is about is the listener's first argument)
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaValueTable.h"
#include "engine/ui/EventData.h"

namespace M_Logic {

struct TouchPointerValues {
    const tw::PointerEventData* data;
};
struct TouchAxisValues {
    const tw::AxisEventData* data;
};
struct TouchBaseValues {};

}  // namespace M_Logic

namespace tw {

namespace luatouch {
template <class V>
void Set(lua_State* L, const char* name, const V& value) {
    LuaPush(L, value);
    lua_setfield(L, -2, name);
}
// Values that only go to scripts.
template <class T>
struct PushOnly {
    static LuaRead Read(lua_State*, int, T&) { return LuaRead::WrongType; }
    static int MatchCost(lua_State*, int) { return -1; }
    static std::string Expected(lua_State*) { return "touch event data"; }
};
}  // namespace luatouch

template <>
struct LuaConvert<M_Logic::TouchPointerValues> : luatouch::PushOnly<M_Logic::TouchPointerValues> {
    static void Push(lua_State* L, const M_Logic::TouchPointerValues& v) {
        const PointerEventData& e = *v.data;
        lua_createtable(L, 0, 8);
        luatouch::Set(L, "position", e.position);
        luatouch::Set(L, "delta", e.delta);
        luatouch::Set(L, "pressPosition", e.pressPosition);
        luatouch::Set(L, "scrollDelta", e.scrollDelta);
        luatouch::Set(L, "button", static_cast<int>(e.button));
        luatouch::Set(L, "clickCount", e.clickCount);
        luatouch::Set(L, "dragging", e.dragging);
        luatouch::Set(L, "pointerId", e.pointerId);
    }
};

template <>
struct LuaConvert<M_Logic::TouchAxisValues> : luatouch::PushOnly<M_Logic::TouchAxisValues> {
    static void Push(lua_State* L, const M_Logic::TouchAxisValues& v) {
        lua_createtable(L, 0, 2);
        luatouch::Set(L, "moveVector", v.data->moveVector);
        luatouch::Set(L, "moveDir", static_cast<int>(v.data->moveDir));
    }
};

template <>
struct LuaConvert<M_Logic::TouchBaseValues> : luatouch::PushOnly<M_Logic::TouchBaseValues> {
    static void Push(lua_State* L, const M_Logic::TouchBaseValues&) { lua_createtable(L, 0, 0); }
};

}  // namespace tw

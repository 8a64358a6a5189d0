#pragma once
// Pieces shared by the binding layer's own sources; not for users of the layer.
#include <string>

#include "engine/lua/LuaConvert.h"

namespace tw::luainternal {

// Registry and metatable keys (light userdata of these addresses).
inline char kBoxClassKey;    // in a box metatable: the LuaClassInfo
inline char kTableClassKey;  // in a class table's metatable: the LuaClassInfo
inline char kStateKey;       // in the registry: the LuaState

// Shared metamethods of every box metatable, and the global IsNull.
int BoxEq(lua_State* L);
int BoxGc(lua_State* L);
int BoxToString(lua_State* L);
int IsNull(lua_State* L);

// The function set shared by LuaDispatch and the class table's call.
int DispatchSet(lua_State* L, const void* set);

// Text of the key at index for messages.
std::string KeyText(lua_State* L, int index);

}  // namespace tw::luainternal

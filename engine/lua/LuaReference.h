#pragma once
// The scripting reference, written from a state's catalogue (LuaCatalogue.h) after every bind step
// has run: a Markdown page (docs/scripting-api.md) and a Lua language-server annotation file
// (docs/scripting-api.lua, `---@class`, `---@field`, `---@param`, `---@return`) that editors load
// for completion. tidewell-scriptref writes both; the scripting_reference test compares them with
// the committed copies.
#include <string>
#include <vector>

#include "engine/lua/LuaCatalogue.h"

struct lua_State;

namespace tw {

class LuaState;

// One form of a member as the reference shows it.
struct LuaMemberForm {
    std::vector<std::string> params;  // kinds, in order
    std::vector<std::string> names;   // parameter names (the description's, else arg1...)
    size_t required = 0;              // params from here on may be nil or left out
    std::string returns;              // empty: nothing
    std::string signature;            // "(v: int32, name: string or nil)"
};

LuaMemberForm LuaFormOf(lua_State* L, const LuaCatalogueMember& member);
// The value kind of a property ("number"), with " (read-only)" when scripts cannot write it.
std::string LuaPropertyKind(lua_State* L, const LuaCatalogueMember& member, bool* writable = nullptr);
// "(v: int32, name: string or nil)": the form's parameters with their names and kinds.
std::string LuaSignature(lua_State* L, const LuaCatalogueTable& table, const LuaCatalogueMember& member);
// The member's description, or that of another form of the same name.
const std::string& LuaDescriptionOf(const LuaCatalogueTable& table, const LuaCatalogueMember& member);
// Entries that still have no description ("M_Core.ByteBuffer.WriteInt").
std::vector<std::string> LuaUndocumented(const LuaCatalogue& catalogue);

std::string WriteScriptingReference(LuaState& state);
std::string WriteScriptingAnnotations(LuaState& state);

}  // namespace tw

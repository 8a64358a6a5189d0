/*
 * Finds script bytes by name and hands them to Lua. Install puts Searcher, LoadFile and DoFile
 * into a state, each closure holding this loader's raw pointer as its upvalue. All three turn
 * their Lua argument into a file name and share LoadChunk, which calls Read, compiles the bytes
 * and returns a status that the caller words in its own way. Read goes to the read step or to
 * Base, and Base to the bundles or to the disk, not both. Unless a places step is set, the Places
 * functions follow the same choices for the not-found message, so the two sides have to change
 * together.
 */
#include "engine/lua/LuaLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/lua/LuaErrors.h"
#include "engine/lua/LuaResult.h"

namespace tw {

namespace {

constexpr std::string_view kExtension = ".lua";

bool EndsWith(std::string_view text, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned: for "a" it would wrap to a
    // huge position and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing path without throwing, and directories are refused
    // before a stream is opened on them.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Reads `file` through the loader and compiles it; on success the chunk is on the stack. Raises
// nothing, so each caller reports a failure in its own words.
LuaStatus LoadChunk(lua_State* L, const LuaLoader& loader, const std::string& file) {
    std::optional<std::string> bytes;
    try {
        // A read step may throw. Catching here turns the exception into a status instead of
        // letting it unwind through Lua's C frames.
        bytes = loader.Read(file);
    } catch (const std::exception& e) {
        return {LuaCode::ReadFailed, e.what()};
    }
    if (!bytes) return {LuaCode::NotFound, "no script '" + file + "'; looked in " + loader.PlacesText(file)};
    // The leading "@" marks the chunk name as a file name, so Lua's messages read "a/b.lua:3: ..."
    // and not [string "..."].
    std::string chunkName = "@" + file;
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
        // Copied before the pop, because Lua may collect the message once it is off the stack.
        std::string reason = lua_tostring(L, -1) ? lua_tostring(L, -1) : "unknown error";
        lua_pop(L, 1);
        return {LuaCode::SyntaxError, reason};
    }
    return LuaStatus::Ok();
}

// package.loaders entry (module name); upvalue: the LuaLoader.
int Searcher(lua_State* L) {
    auto* loader = static_cast<LuaLoader*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t size = 0;
    const char* module = luaL_checklstring(L, 1, &size);
    std::string file = LuaLoader::ModuleFileName(std::string_view(module, size));
    LuaStatus loaded = LoadChunk(L, *loader, file);
    switch (loaded.Code()) {
        case LuaCode::Ok: return 1;
        // A returned string tells require that this searcher has nothing: it moves on and adds the
        // text to its final error. The other failures raise, which ends the search, since the
        // script exists but cannot be used.
        case LuaCode::NotFound: lua_pushstring(L, ("\n\t" + loaded.Message()).c_str()); return 1;
        case LuaCode::ReadFailed:
            LuaRaise(L, "error loading module '" + std::string(module) + "' from the script loader: " +
                            loaded.Message());
        default:
            LuaRaise(L, "error loading module '" + std::string(module) + "' from file '" + file + "':\n\t" +
                            loaded.Message());
    }
}

// dofile(name) and loadfile(name) through the loader; upvalue: the LuaLoader. loadfile returns
// nil and the message when the script cannot be had, as the standard one does.
std::optional<std::string> LoadThroughLoader(lua_State* L, const char* what) {
    auto* loader = static_cast<LuaLoader*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t size = 0;
    const char* name = luaL_checklstring(L, 1, &size);
    std::string file = LuaLoader::ScriptFileName(std::string_view(name, size));
    LuaStatus loaded = LoadChunk(L, *loader, file);
    switch (loaded.Code()) {
        case LuaCode::Ok: return std::nullopt;
        case LuaCode::NotFound: return std::string(what) + ": " + loaded.Message();
        case LuaCode::ReadFailed: return "cannot read '" + file + "': " + loaded.Message();
        default: return loaded.Message();
    }
}

int LoadFile(lua_State* L) {
    if (auto error = LoadThroughLoader(L, "loadfile")) {
        lua_pushnil(L);
        lua_pushlstring(L, error->data(), error->size());
        return 2;
    }
    return 1;
}

int DoFile(lua_State* L) {
    if (auto error = LoadThroughLoader(L, "dofile")) LuaRaise(L, *error);
    // The chunk is on top, so base counts what lies below it. With the name at 1 and the chunk at
    // 2, base is 1; three results replace the chunk, the top becomes 4, and 4 - 1 = 3 values are
    // returned.
    int base = lua_gettop(L) - 1;
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - base;
}

}  // namespace

void LuaLoader::AddSearchPath(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) return;
    // Compared after trimming, so "/a" and "/a/" count as one folder. The earlier position is
    // kept, and position decides which folder wins when both hold the script.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) == _searchPaths.end()) {
        _searchPaths.push_back(std::move(folder));
    }
}

void LuaLoader::RemoveSearchPath(const std::string& folder) {
    // Compares with the stored text, so the folder has to be given in its trimmed form.
    std::erase(_searchPaths, folder);
}

void LuaLoader::AddBundleSource(std::string name, ReadStep source) {
    for (auto& [existing, step] : _bundles) {
        if (existing == name) {
            // Replaced in place, so the source keeps its turn in the search order.
            step = std::move(source);
            return;
        }
    }
    _bundles.emplace_back(std::move(name), std::move(source));
}

bool LuaLoader::HasBundleSource(const std::string& name) const {
    return std::any_of(_bundles.begin(), _bundles.end(), [&](const auto& b) { return b.first == name; });
}

std::optional<std::string> LuaLoader::Read(const std::string& name) const {
    return _readStep ? _readStep(name) : Base(name);
}

std::optional<std::string> LuaLoader::Base(const std::string& name) const {
    if (_bundleMode) {
        for (const auto& [bundle, source] : _bundles) {
            // Calling an empty std::function would throw, so a bundle registered without a source
            // is passed over.
            if (!source) continue;
            // Tests whether there is a value, not whether there are bytes: an empty script counts
            // as found and ends the search.
            if (auto bytes = source(name)) return bytes;
        }
        return std::nullopt;
    }
    if (std::filesystem::path(name).is_absolute()) return ReadWholeFile(name);
    for (const auto& folder : _searchPaths) {
        if (auto bytes = ReadWholeFile(folder + "/" + name)) return bytes;
    }
    return std::nullopt;
}

std::vector<std::string> LuaLoader::Places(const std::string& name) const {
    if (_placesStep) return _placesStep(name);
    if (_readStep) return {"the script loader's read step"};
    return BasePlaces(name);
}

std::vector<std::string> LuaLoader::BasePlaces(const std::string& name) const {
    std::vector<std::string> out;
    if (_bundleMode) {
        // Lists bundles in the order Base asks them; the folder list below does the same for the
        // search paths.
        for (const auto& [bundle, source] : _bundles) out.push_back("the script bundle '" + bundle + "'");
        return out;
    }
    if (std::filesystem::path(name).is_absolute()) return {"the file '" + name + "'"};
    for (const auto& folder : _searchPaths) out.push_back("the search path '" + folder + "'");
    return out;
}

std::string LuaLoader::PlacesText(const std::string& name) const {
    std::vector<std::string> places = Places(name);
    if (places.empty()) return "no script source (none is registered)";
    // One "looked in" list, in the order the places are read.
    std::string out;
    for (const auto& place : places) out += (out.empty() ? "" : ", ") + place;
    return out;
}

std::string LuaLoader::ModuleFileName(std::string_view module) {
    // Must come before the dots are replaced: "a.b.lua" becomes "a.b", then "a/b", then "a/b.lua".
    // In the other order it would end as "a/b/lua.lua".
    if (EndsWith(module, kExtension)) module.remove_suffix(kExtension.size());
    std::string file(module);
    std::replace(file.begin(), file.end(), '.', '/');
    return file + std::string(kExtension);
}

std::string LuaLoader::ScriptFileName(std::string_view file) {
    std::string name(file);
    if (!EndsWith(name, kExtension)) name += kExtension;
    return name;
}

void LuaLoader::Install(lua_State* L) {
    int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    if (lua_istable(L, -1)) {
        int package = lua_gettop(L);
        lua_getfield(L, package, "loaders");
        if (lua_istable(L, -1)) {
            int loaders = lua_gettop(L);
            // Keep the preload searcher (modules a C++ host put into package.preload), drop the
            // Lua-file, C-module and all-in-one searchers.
            for (int k = static_cast<int>(lua_objlen(L, loaders)); k >= 2; --k) {
                lua_pushnil(L);
                lua_rawseti(L, loaders, k);
            }
            lua_pushlightuserdata(L, this);
            lua_pushcclosure(L, Searcher, 1);
            // The length is now 1 if a preload searcher was there, giving slot 2, or 0 for an
            // empty table, giving slot 1. Either way the list has no gap, at which require would
            // stop.
            lua_rawseti(L, loaders, lua_objlen(L, loaders) >= 1 ? 2 : 1);
        }
        lua_pop(L, 1);
        lua_pushnil(L);
        lua_setfield(L, package, "loadlib");
        lua_pushliteral(L, "");
        lua_setfield(L, package, "path");
        lua_pushliteral(L, "");
        lua_setfield(L, package, "cpath");
    }
    // Outside the package test, so both globals are replaced even in a state opened without the
    // package library.
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, LoadFile, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadfile");
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, DoFile, 1);
    lua_setfield(L, LUA_GLOBALSINDEX, "dofile");
    lua_settop(L, top);
}

}  // namespace tw

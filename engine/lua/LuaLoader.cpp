#include "engine/lua/LuaLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/lua/LuaErrors.h"

namespace tw {

namespace {

constexpr std::string_view kExtension = ".lua";

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// package.loaders entry (module name); upvalue: the LuaLoader.
int Searcher(lua_State* L) {
    auto* loader = static_cast<LuaLoader*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t size = 0;
    const char* module = luaL_checklstring(L, 1, &size);
    std::string file = LuaLoader::ModuleFileName(std::string_view(module, size));
    std::optional<std::string> bytes;
    std::optional<std::string> failure;
    try {
        bytes = loader->Read(file);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Raised outside the handler, so no C++ exception is active while Lua unwinds.
    if (failure) {
        LuaRaise(L, "error loading module '" + std::string(module) + "' from the script loader: " + *failure);
    }
    if (!bytes) {
        lua_pushstring(L, ("\n\tno script '" + file + "' in the script loader").c_str());
        return 1;
    }
    std::string chunkName = "@" + file;
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
        std::string reason = lua_tostring(L, -1) ? lua_tostring(L, -1) : "unknown error";
        LuaRaise(L,
                 "error loading module '" + std::string(module) + "' from file '" + file + "':\n\t" + reason);
    }
    return 1;
}

}  // namespace

void LuaLoader::AddSearchPath(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) return;
    if (std::find(_searchPaths.begin(), _searchPaths.end(), folder) == _searchPaths.end()) {
        _searchPaths.push_back(std::move(folder));
    }
}

void LuaLoader::RemoveSearchPath(const std::string& folder) {
    std::erase(_searchPaths, folder);
}

void LuaLoader::AddBundleSource(std::string name, ReadStep source) {
    for (auto& [existing, step] : _bundles) {
        if (existing == name) {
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
            if (!source) continue;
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

std::string LuaLoader::ModuleFileName(std::string_view module) {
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
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            int loaders = lua_gettop(L);
            int count = static_cast<int>(lua_objlen(L, loaders));
            for (int k = count; k >= 2; --k) {  // shift entries 2.. up by one
                lua_rawgeti(L, loaders, k);
                lua_rawseti(L, loaders, k + 1);
            }
            lua_pushlightuserdata(L, this);
            lua_pushcclosure(L, Searcher, 1);
            lua_rawseti(L, loaders, count >= 1 ? 2 : 1);
        }
    }
    lua_settop(L, top);
}

}  // namespace tw

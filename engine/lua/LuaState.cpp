/*
 * Owns one Lua interpreter: sets it up, runs script text in it, finds and calls functions by
 * dotted name, and closes it. Script runs and calls by name reach lua_pcall through
 * CallWithHandler, with the message handler in a known slot below the function, so a script error
 * becomes a log line and a false result. Name lookup reads tables raw first and falls back to a
 * protected lookup where a metatable or userdata could still supply the value. DoFile, DoString,
 * GetFunction and CallGlobalList put the stack top back to where they found it. A registry entry
 * leads from a lua_State back to its owner.
 */
#include "engine/lua/LuaState.h"

#include <atomic>

#include <exception>
#include <new>

#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaClassRegistry.h"
#include "engine/lua/LuaInternal.h"
#include "engine/lua/LuaLog.h"
#include "engine/lua/LuaLooper.h"
#include "engine/lua/LuaStackCheck.h"

namespace tw {

namespace {

// Message handler of protected calls: the error text followed by the Lua traceback.
// Upvalue: debug.traceback as it was when the state opened (scripts replacing it do not matter).
int Traceback(lua_State* L) {
    // lua_isstring also accepts numbers. Any other error value is replaced in slot 1 by its
    // __tostring result, or by a text naming its type when that is absent or gives no string,
    // because the concatenation in the callers needs text.
    if (!lua_isstring(L, 1)) {
        if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) {
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
        lua_replace(L, 1);
    }
    // The upvalue is nil when there was no debug table at opening; the message then goes out
    // without a traceback.
    if (!lua_isfunction(L, lua_upvalueindex(1))) {
        lua_settop(L, 1);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 2);  // skip the handler itself
    lua_call(L, 2, 1);
    return 1;
}

// Lua calls this for an error raised outside any protected call. Returning does not resume the
// script: Lua ends the process afterwards, so the log line is the last thing done here.
int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    LogLuaError(std::string("Lua: unprotected error: ") + (message ? message : "(no message)"));
    return 0;
}

// print(...): the arguments through tostring, tab-separated, as one informational log line.
int Print(lua_State* L) {
    int count = lua_gettop(L);
    // Pushed after count is taken, so tostring sits just above the arguments and is not printed
    // itself. Each round pops its result, which brings tostring back to -1 for the next one.
    lua_getfield(L, LUA_GLOBALSINDEX, "tostring");
    std::string line;
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t size = 0;
        const char* text = lua_tolstring(L, -1, &size);
        if (!text) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) line += '\t';
        // Appending with the size keeps embedded zero bytes, and the copy must come before the
        // pop, after which Lua may free the string. print(1, "a") logs "1", a tab, then "a".
        line.append(text, size);
        lua_pop(L, 1);
    }
    LogLuaInfo(line);
    return 0;
}

// The dotted lookup through metamethods, run in protected mode: (path) -> value or nil.
int LookupPath(lua_State* L) {
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    // The view stays valid because the path string remains in slot 1 for the whole lookup.
    std::string_view path(text, size);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string_view segment = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int type = lua_type(L, -1);
        if (type != LUA_TTABLE && type != LUA_TUSERDATA) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushlstring(L, segment.data(), segment.size());
        // Honours __index, so it can run script code and raise an error; PushPathProtected catches
        // that. Removing the container afterwards keeps just the current value on top.
        lua_gettable(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return 1;
        start = dot + 1;
    }
}

// Shared by all states and read once in the constructor, so a change affects states opened later,
// not those already open.
std::atomic<bool> keepProcessCommands{false};

// The standard library's ways to start a process.
void RemoveProcessCommands(lua_State* L) {
    const std::pair<const char*, const char*> commands[] = {{"os", "execute"}, {"io", "popen"}};
    for (auto [library, name] : commands) {
        lua_getfield(L, LUA_GLOBALSINDEX, library);
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            lua_setfield(L, -2, name);
        }
        lua_pop(L, 1);
    }
}

}  // namespace

void LuaState::KeepProcessCommands(bool keep) { keepProcessCommands = keep; }
bool LuaState::KeepsProcessCommands() { return keepProcessCommands; }

LuaState::LuaState() : _life(std::make_shared<const int>(0)), _loader(std::make_unique<LuaLoader>()) {
    _L = luaL_newstate();
    if (!_L) throw std::bad_alloc();
    lua_atpanic(_L, Panic);
    // The address of kStateKey serves as a unique registry key that no string or number key can
    // collide with. It is stored before the libraries and helpers are set up, so From already
    // works for them.
    lua_pushlightuserdata(_L, &luainternal::kStateKey);
    lua_pushlightuserdata(_L, this);
    lua_rawset(_L, LUA_REGISTRYINDEX);
    luaL_openlibs(_L);
    if (!keepProcessCommands) RemoveProcessCommands(_L);

    lua_getfield(_L, LUA_GLOBALSINDEX, "debug");
    if (lua_istable(_L, -1)) {
        lua_getfield(_L, -1, "traceback");
    } else {
        // Both branches leave one value above the debug entry, since the closure below takes
        // exactly one upvalue. luaL_ref then pops the closure, and the last pop removes the debug
        // entry.
        lua_pushnil(_L);
    }
    lua_pushcclosure(_L, Traceback, 1);
    _traceback = luaL_ref(_L, LUA_REGISTRYINDEX);
    lua_pop(_L, 1);

    _classes = std::make_unique<LuaClassRegistry>(_L);
    _loader->Install(_L);
    lua_pushcfunction(_L, luainternal::IsNull);
    lua_setfield(_L, LUA_GLOBALSINDEX, "IsNull");
    // Set after luaL_openlibs, so this replaces the standard print, which writes to stdout.
    lua_pushcfunction(_L, Print);
    lua_setfield(_L, LUA_GLOBALSINDEX, "print");
    _looper = std::make_unique<LuaLooper>(*this);
    // Only names, signatures and descriptions are passed here, no function pointers; the IsNull
    // and print globals themselves were set above.
    LuaBinder(*this)
        .RawFunction("IsNull", "(x: any value)", "boolean",
                     "True for nil and for an object that has been destroyed (a kept handle of one)")
        .RawFunction("print", "(...: any value)", "",
                     "Writes its arguments, tab-separated, to the log while the script log switch is on")
        .RawFunction("Looper.Add", "(phase: string, fn: function, self: any value or nil)", "boolean",
                     "Calls fn every Update, LateUpdate, FixedUpdate or SceneLoaded; false when already added")
        .RawFunction("Looper.Remove", "(phase: string, fn: function, self: any value or nil)", "boolean",
                     "Stops calling fn (with that self) in the phase; false when it was not subscribed")
        .RawFunction("Looper.Count", "(phase: string)", "int32", "The number of subscribers of the phase");
    _classes->Catalogue().Table(LuaCatalogueTable::Kind::Namespace, "Looper",
                                "The scripts' per-frame functions: phases Update (dt), LateUpdate (), "
                                "FixedUpdate (dt) and SceneLoaded (index, name)");
    lua_settop(_L, 0);
    LogLuaInfo(std::string("Lua: state opened (") + LUAJIT_VERSION + ")");
}

LuaState::~LuaState() {
    _life.reset();  // references turn empty before anything else happens
    // Closing runs the remaining __gc finalizers. The class registry, loader and looper are
    // members, destroyed after this body, so they still exist while those run.
    lua_close(_L);
    _L = nullptr;
    LogLuaInfo("Lua: state closed");
}

// Gives null when the registry has no entry, as lua_touserdata returns null for nil. The stack is
// left as it was.
LuaState* LuaState::From(lua_State* L) {
    lua_pushlightuserdata(L, &luainternal::kStateKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* state = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return state;
}

bool LuaState::DoFile(const std::string& name) {
    std::string file = LuaLoader::ScriptFileName(name);
    std::optional<std::string> bytes;
    try {
        bytes = _loader->Read(file);
    } catch (const std::exception& e) {
        LogLuaError("Lua: reading script '" + file + "' failed: " + e.what());
        return false;
    }
    // An empty optional means not found. A script file with no content still has a value and runs
    // as an empty chunk.
    if (!bytes) {
        LogLuaError("Lua: script '" + file + "' not found; looked in " + _loader->PlacesText(file));
        return false;
    }
    int top = lua_gettop(_L);
    // The leading "@" tells Lua that the chunk name is a file name, so messages read "file:line:".
    // DoString uses "=" instead, which shows its name as given.
    std::string chunkName = "@" + file;
    if (luaL_loadbuffer(_L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
        LogLuaError("Lua: cannot load '" + file +
                    "': " + (lua_tostring(_L, -1) ? lua_tostring(_L, -1) : "?"));
        lua_settop(_L, top);
        return false;
    }
    bool ok = ProtectedCall(0, 0, file);
    lua_settop(_L, top);
    return ok;
}

bool LuaState::DoString(std::string_view chunk, const std::string& chunkName) {
    int top = lua_gettop(_L);
    std::string name = "=" + chunkName;
    if (luaL_loadbuffer(_L, chunk.data(), chunk.size(), name.c_str()) != 0) {
        LogLuaError("Lua: cannot load " + chunkName + ": " +
                    (lua_tostring(_L, -1) ? lua_tostring(_L, -1) : "?"));
        lua_settop(_L, top);
        return false;
    }
    bool ok = ProtectedCall(0, 0, chunkName);
    lua_settop(_L, top);
    return ok;
}

// Accepts real functions only: a table with __call is logged as missing, and the default
// LuaFunction is returned. The function is taken from the stack before the top is restored, which
// would drop it.
LuaFunction LuaState::GetFunction(std::string_view dottedName) {
    int top = lua_gettop(_L);
    PushPath(dottedName);
    LuaFunction fn;
    if (lua_isfunction(_L, -1)) {
        fn = LuaFunction::FromStack(_L, -1);
        fn.SetName(std::string(dottedName));
    } else {
        LogMissingFunction(dottedName, luaL_typename(_L, -1));
    }
    lua_settop(_L, top);
    return fn;
}

bool LuaState::CallGlobalList(std::string_view dottedName, const std::vector<LuaArg>& args) {
    int top = lua_gettop(_L);
    // The handler goes in first, at top + 1, so function and arguments can be pushed straight
    // above it without the lua_insert that ProtectedCall needs.
    PushMessageHandler();
    if (PushPath(dottedName) != LUA_TFUNCTION) {
        LogMissingFunction(dottedName, luaL_typename(_L, -1));
        lua_settop(_L, top);
        return false;
    }
    // Each argument must push exactly one value, because args.size() is what lua_pcall is told to
    // consume.
    for (const auto& arg : args) arg.Push(_L);
    bool ok = CallWithHandler(top + 1, static_cast<int>(args.size()), 0, dottedName);
    lua_settop(_L, top);
    return ok;
}

// Leaves exactly one value, nil when a step is missing or is not a table. Raw reads run no
// metamethods, so no script code runs here, as the stack guard requires. For "a.b", "a" is read
// from the globals, then "b" from that table, which is removed.
void LuaState::PushPathRaw(std::string_view dottedName) {
    TW_LUA_STACK_GUARD(_L, 1);
    lua_State* L = _L;
    size_t start = 0;
    bool first = true;
    while (true) {
        size_t dot = start;
        while (dot < dottedName.size() && dottedName[dot] != '.') ++dot;
        lua_pushlstring(L, dottedName.data() + start, dot - start);
        if (first) {
            lua_rawget(L, LUA_GLOBALSINDEX);
            first = false;
        } else {
            lua_rawget(L, -2);
            lua_remove(L, -2);
        }
        if (dot >= dottedName.size()) return;
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        start = dot + 1;
    }
}

// Expects a failed call's message on top with the handler right below. Returning true pops just
// the message, so the handler stays for another attempt; returning false logs the error and
// removes both.
bool LuaState::FailedCallWasUncallable(std::string_view dottedName) {
    // Calling a value that is not callable fails before anything runs, with "attempt to call a <type>
    // value"; the raw value is then still not callable.
    int top = lua_gettop(_L);  // the message; the handler below it
    size_t size = 0;
    const char* text = lua_tolstring(_L, top, &size);
    std::string_view message(text ? text : "", text ? size : 0);
    constexpr std::string_view kPrefix = "attempt to call a ";
    // An error inside a Lua function normally starts with its position, such as "x.lua:3: attempt
    // to call a nil value", and so does not match at the start.
    bool uncallable = message.substr(0, kPrefix.size()) == kPrefix;
    if (uncallable) {
        PushPathRaw(dottedName);
        // luaL_getmetafield pushes the field when it finds one; the settop below drops it together
        // with the looked-up value.
        uncallable = lua_type(_L, -1) != LUA_TFUNCTION && !luaL_getmetafield(_L, -1, "__call");
        lua_settop(_L, top);
    }
    if (uncallable) {
        lua_pop(_L, 1);
        return true;
    }
    LogLuaError("Lua error in " + std::string(dottedName) + ": " + std::string(message));
    lua_settop(_L, top - 2);
    return false;
}

void LuaState::LogMissingFunction(std::string_view dottedName, const char* found) {
    std::string what = std::string(found) == "nil" ? "does not exist" : std::string("is a ") + found;
    LogLuaError("Lua: function '" + std::string(dottedName) + "' " + what);
}

// Expects the function with its nargs arguments on top. With a top of 5 and nargs 2 the function
// is at 3; the handler is inserted there and moves it to 4. Removing slot 3 afterwards leaves the
// results, or nothing extra on failure.
bool LuaState::ProtectedCall(int nargs, int nresults, std::string_view what) {
    int function = lua_gettop(_L) - nargs;
    PushMessageHandler();
    lua_insert(_L, function);
    bool ok = CallWithHandler(function, nargs, nresults, what);
    lua_remove(_L, function);
    return ok;
}

// lua_pcall consumes function and arguments either way. The handler is left in place for the
// caller to remove. On failure the message is copied before its pop and nothing else remains above
// the handler.
bool LuaState::CallWithHandler(int handlerIndex, int nargs, int nresults, std::string_view what) {
    if (lua_pcall(_L, nargs, nresults, handlerIndex) == 0) return true;
    const char* message = lua_tostring(_L, -1);
    std::string text = "Lua error in " + std::string(what) + ": " + (message ? message : "(no message)");
    lua_pop(_L, 1);
    LogLuaError(text);
    return false;
}

// Pushes exactly one value and returns its type, with nil standing for not found. A lookup that
// fails with an error also ends as nil.
int LuaState::PushPath(std::string_view dottedName) {
    lua_State* L = _L;
    bool dotted = false;
    for (char c : dottedName) dotted = dotted || c == '.';  // names are short: a plain loop beats memchr
    if (!dotted) {                                          // a plain global: the common case, kept short
        lua_pushlstring(L, dottedName.data(), dottedName.size());
        lua_rawget(L, LUA_GLOBALSINDEX);
        int type = lua_type(L, -1);
        // lua_getmetatable pushes nothing when there is none, so the nil already on top is the
        // answer. Otherwise nil and metatable are both dropped before the slower lookup.
        if (type != LUA_TNIL || !lua_getmetatable(L, LUA_GLOBALSINDEX)) return type;
        lua_pop(L, 2);
        return PushPathProtected(dottedName);
    }
    int top = lua_gettop(L);
    // Fast path: plain tables read raw. A miss in a container with a metatable, or a userdata on the
    // way, takes the protected path, which honours metamethods.
    size_t dot = dottedName.find('.');
    lua_pushlstring(L, dottedName.data(), dot == std::string_view::npos ? dottedName.size() : dot);
    lua_rawget(L, LUA_GLOBALSINDEX);
    int type = lua_type(L, -1);
    bool slow = type == LUA_TNIL && lua_getmetatable(L, LUA_GLOBALSINDEX);
    // For "a.b.c", "a" is read above, then the rounds read "b" and "c"; after "c" no dot is left
    // and the loop ends.
    while (!slow && type != LUA_TNIL && dot != std::string_view::npos) {
        if (type != LUA_TTABLE) {
            slow = type == LUA_TUSERDATA;
            type = LUA_TNIL;  // a number or string cannot be indexed further
            break;
        }
        size_t start = dot + 1;
        dot = dottedName.find('.', start);
        std::string_view segment =
            dottedName.substr(start, dot == std::string_view::npos ? dot : dot - start);
        lua_pushlstring(L, segment.data(), segment.size());
        lua_rawget(L, -2);
        type = lua_type(L, -1);
        slow = type == LUA_TNIL && lua_getmetatable(L, -2);
        // On a miss with a metatable the stack holds container, nil, metatable, so the container
        // is at -3; otherwise it is directly below the value, at -2.
        lua_remove(L, slow ? -3 : -2);
    }
    if (!slow && type != LUA_TNIL) return type;
    // Clears whatever the walk left, which may be a number or string that could not be indexed
    // further, so that one nil takes its place.
    lua_settop(L, top);
    if (!slow) {
        lua_pushnil(L);
        return LUA_TNIL;
    }
    return PushPathProtected(dottedName);
}

int LuaState::PushPathProtected(std::string_view dottedName) {
    lua_State* L = _L;
    lua_pushcfunction(L, LookupPath);
    lua_pushlstring(L, dottedName.data(), dottedName.size());
    // No handler is given: an error raised by a metamethod is dropped unlogged and reported as
    // nil.
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    return lua_type(L, -1);
}

void LuaState::FullGc() {
    lua_gc(_L, LUA_GCCOLLECT, 0);
}

size_t LuaState::MemoryInUse() const {
    // Lua reports whole kilobytes and the remaining bytes separately: 300 and 512 give 300 * 1024
    // + 512 = 307712 bytes.
    return static_cast<size_t>(lua_gc(_L, LUA_GCCOUNT, 0)) * 1024 +
           static_cast<size_t>(lua_gc(_L, LUA_GCCOUNTB, 0));
}

// Drops every slot, so it must not run while a caller still relies on stack indices; a later
// lua_settop to a saved higher top would fill the gap with nils.
void LuaState::ClearStack() {
    lua_settop(_L, 0);
}

bool LuaSetPath(LuaState& state, std::string_view dottedName) {
    return state.Classes().SetPath(dottedName);
}

}  // namespace tw

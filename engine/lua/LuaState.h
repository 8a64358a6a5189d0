#pragma once
// LuaState: owns one Lua state (LuaJIT through the Lua 5.1 API) and the binding layer's pieces
// around it: the script loader, the registered classes and the per-frame looper. Everything runs
// on the main thread.
//
// Construction opens the standard libraries and the layer's own globals:
//   IsNull(x)  true for nil or an object that has been destroyed
//   Looper     frame subscriptions (LuaLooper.h)
//   print      writes through tw::EngineLog::Info while tw::ScriptLogSwitch is on
// and puts the loader's searcher into package.loaders, so `require` reads through LuaLoader.
// Scripts come from game packages, which are outside input: `os.execute` and `io.popen`, which
// start processes, are removed unless KeepProcessCommands(true) was called first (the player's
// --lua-process-commands, for local tools). Files stay reachable through `io` and FileUtil.
// The state closes when the LuaState is destroyed; every LuaRef turns empty then.
//
// No operation here throws or raises into C++: failures are logged through tw::EngineLog::Error
// (with the Lua traceback for errors in scripts) and reported by the return value.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaArg.h"
#include "engine/lua/LuaLoader.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaValues.h"

namespace tw {

class LuaClassRegistry;
class LuaLooper;

class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Whether states made from now on keep os.execute and io.popen (off by default).
    static void KeepProcessCommands(bool keep);
    static bool KeepsProcessCommands();

    lua_State* Raw() const { return _L; }
    // The LuaState of L (or of any of its coroutines); null for a state not made here.
    static LuaState* From(lua_State* L);

    LuaLoader& Loader() { return *_loader; }
    LuaClassRegistry& Classes() { return *_classes; }
    LuaLooper& Looper() { return *_looper; }

    // Runs a script by name through the loader ("lua_main.lua"; ".lua" is appended when missing).
    // False, logged, when the script is not found, does not compile or raises an error.
    bool DoFile(const std::string& name);
    // Runs a chunk of source; chunkName names it in messages and tracebacks.
    bool DoString(std::string_view chunk, const std::string& chunkName = "chunk");

    // The function at a dotted path ("Main", "Game.Start"); empty and logged when it is missing
    // or not a function.
    LuaFunction GetFunction(std::string_view dottedName);
    // The same for an optional script hook ("OnSceneWasLoaded"): empty without a word when the
    // script does not define it; a value that is not a function is still logged.
    LuaFunction FindFunction(std::string_view dottedName);
    // Calls the function at a dotted path with the arguments, results ignored; false (logged) when it
    // is missing or raises an error.
    template <class... A>
    bool CallGlobal(std::string_view dottedName, const A&... args);
    bool CallGlobalList(std::string_view dottedName, const std::vector<LuaArg>& args);

    // The value at a dotted path converted to T; nullopt when missing or of another kind.
    template <class T>
    std::optional<T> Get(std::string_view dottedName);
    // Stores a value at a dotted path, creating namespace tables on the way.
    template <class T>
    bool Set(std::string_view dottedName, const T& value);

    // Calls the function below nargs arguments on top of the stack in protected mode. On success
    // leaves nresults results; on failure pops the function and arguments, logs
    // "Lua error in <what>: <message>" with the Lua traceback, and returns false.
    bool ProtectedCall(int nargs, int nresults, std::string_view what);
    // The same with the message handler already pushed at handlerIndex (PushMessageHandler; an index
    // relative to the top works too), below the function: the cheaper form for repeated calls. The
    // handler stays on the stack; the error message is popped.
    void PushMessageHandler() { lua_rawgeti(_L, LUA_REGISTRYINDEX, _traceback); }
    bool CallWithHandler(int handlerIndex, int nargs, int nresults, std::string_view what);
    // Pushes the value at a dotted path from the globals (nil when a part is missing) and returns
    // its Lua type. Never raises, even through metamethods.
    int PushPath(std::string_view dottedName);

    // A full garbage collection.
    void FullGc();
    // Bytes in use by the state.
    size_t MemoryInUse() const;
    // Empties the stack.
    void ClearStack();

    // For LuaRef: expires when the state closes.
    std::weak_ptr<const int> LifeToken() const { return _life; }

private:
    void LogMissingFunction(std::string_view dottedName, const char* found);
    LuaFunction LookUpFunction(std::string_view dottedName, bool logMissing);
    int PushPathProtected(std::string_view dottedName);
    // Pushes the value at a dotted path reading plain tables raw only (nil otherwise).
    void PushPathRaw(std::string_view dottedName);
    // After a failed call of a raw-looked-up global (handler and message on the stack): true, with the
    // message popped, when the value was not callable and nothing ran; otherwise logs the error, pops
    // both and returns false.
    bool FailedCallWasUncallable(std::string_view dottedName);

    lua_State* _L = nullptr;
    std::shared_ptr<const int> _life;
    int _traceback = LUA_NOREF;
    std::unique_ptr<LuaLoader> _loader;
    std::unique_ptr<LuaClassRegistry> _classes;
    std::unique_ptr<LuaLooper> _looper;
};

template <class... A>
bool LuaState::CallGlobal(std::string_view dottedName, const A&... args) {
    constexpr int kArgs = static_cast<int>(sizeof...(A));
    // Optimistic path: a raw lookup called at once; a value that turns out not callable (nothing ran)
    // is looked up again through metamethods before it is reported missing.
    PushMessageHandler();
    if (dottedName.find('.') == std::string_view::npos) {  // a plain global, inlined (the common case)
        lua_pushlstring(_L, dottedName.data(), dottedName.size());
        lua_rawget(_L, LUA_GLOBALSINDEX);
    } else {
        PushPathRaw(dottedName);
    }
    (LuaPush(_L, args), ...);
    if (lua_pcall(_L, kArgs, 0, -(kArgs + 2)) == 0) {
        lua_pop(_L, 1);  // the handler
        return true;
    }
    if (!FailedCallWasUncallable(dottedName)) return false;
    if (PushPath(dottedName) != LUA_TFUNCTION) {
        LogMissingFunction(dottedName, luaL_typename(_L, -1));
        lua_pop(_L, 2);
        return false;
    }
    (LuaPush(_L, args), ...);
    bool ok = CallWithHandler(-(kArgs + 2), kArgs, 0, dottedName);
    lua_pop(_L, 1);
    return ok;
}

template <class T>
std::optional<T> LuaState::Get(std::string_view dottedName) {
    static_assert(!luadetail::kViewType<T>, "a view does not outlive the call; take std::string");
    int top = lua_gettop(_L);
    PushPath(dottedName);
    T value{};
    LuaRead r = LuaConvert<T>::Read(_L, -1, value);
    lua_settop(_L, top);
    if (r != LuaRead::Ok) return std::nullopt;
    return value;
}

bool LuaSetPath(LuaState& state, std::string_view dottedName);  // value on top, popped

template <class T>
bool LuaState::Set(std::string_view dottedName, const T& value) {
    LuaPush(_L, value);
    return LuaSetPath(*this, dottedName);
}

}  // namespace tw

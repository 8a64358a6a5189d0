/*
 * Runs one Lua chunk in a state the game creates later, so the work is split over time. Load fills
 * _source, Attach registers a late step, and that step retries RunIfReady until the state is
 * ready. _ran and _failed then decide ExitCode. Load must succeed before Attach, since the step
 * compiles whatever _source holds, and the runtime must outlive this object, whose destructor
 * calls into it.
 */
#include "player/ScriptRun.h"

#include <fstream>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Log.h"
#include "framework/core/G.h"
#include "framework/luabridge/LuaMgr.h"

namespace tw::player {

namespace {
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}
}  // namespace

ScriptRun::~ScriptRun() {
    // The step's callback captures this, so it must not outlive the object.
    if (_runtime && _lateStep) _runtime->RemoveLateStep(_lateStep);
}

bool ScriptRun::Load(std::string& error) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        error = _file + ": can't read the --lua file";
        return false;
    }
    _source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = _file + ": can't read the --lua file";
        return false;
    }
    return true;
}

void ScriptRun::Attach(Runtime& runtime) {
    _runtime = &runtime;
    _lateStep = runtime.AddLateStep([this] { RunIfReady(); });
}

void ScriptRun::RunIfReady() {
    if (_ran) return;
    M_Logic::LuaMgr* luaMgr = _G::luaMgr.Get();
    M_Logic::LuaClientEx* client = luaMgr ? luaMgr->Client() : nullptr;
    LuaState* state = client ? client->State() : nullptr;
    // Not ready yet: the next late step tries again.
    if (!state || !client->MainCalled()) return;
    // Set before the chunk runs, so a file that fails isn't run again.
    _ran = true;

    lua_State* L = state->Raw();
    int top = lua_gettop(L);
    // The handler lands at top + 1, the index lua_pcall gets below.
    state->PushMessageHandler();
    // A leading "@" makes Lua report the chunk as a file name.
    std::string chunkName = "@" + _file;
    std::string message;
    if (luaL_loadbuffer(L, _source.data(), _source.size(), chunkName.c_str()) != 0 ||
        lua_pcall(L, 0, 0, top + 1) != 0) {
        // Null for an error value such as a table. The text is copied before lua_settop drops it
        // from the stack.
        const char* text = lua_tostring(L, -1);
        message = text ? text : "(error object is not a string)";
        _failed = true;
    }
    lua_settop(L, top);
    if (!_failed) return;
    EngineLog::Error("Lua error in --lua " + _file + ": " + message);
    _err << "tidewell: --lua " << _file << ": " << FirstLine(message) << "\n";
    _runtime->Quit(1);
}

int ScriptRun::ExitCode(int runtimeCode) {
    if (_failed) return 1;
    if (!_ran) {
        _err << "tidewell: --lua " << _file << ": not run: the game's Main was not called during the run\n";
        return 1;
    }
    return runtimeCode;
}

}  // namespace tw::player

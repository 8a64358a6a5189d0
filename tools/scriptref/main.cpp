// tidewell-scriptref: the scripting reference from the live registrations.
//
//   tidewell-scriptref --write DIR   writes DIR/scripting-api.md and DIR/scripting-api.lua
//   tidewell-scriptref --check DIR   exit 1, naming each file of DIR that differs from what --write
//                                    would write (and the command that rewrites them)
//
// The registrations are those of the player's own Lua client, made the way the game's start
// makes them (every module's scripts hook, then the framework's bind step).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/lua/LuaReference.h"
#include "engine/platform/Log.h"
#include "framework/luabridge/LuaClientEx.h"

namespace {

constexpr const char* kUsage =
    "usage: tidewell-scriptref --write DIR | --check DIR\n"
    "Writes (or compares with) DIR/scripting-api.md and DIR/scripting-api.lua, the scripting reference\n"
    "generated from the player's registrations.\n";

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The first line where the two texts differ (1-based), for the check's message.
size_t FirstDifferentLine(const std::string& a, const std::string& b) {
    size_t line = 1;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k] != b[k]) return line;
        if (a[k] == '\n') ++line;
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2 || (args[0] != "--write" && args[0] != "--check")) {
        std::cerr << kUsage;
        return 2;
    }
    bool write = args[0] == "--write";
    std::filesystem::path dir = args[1];

    tw::ScriptLogSwitch::Set(false);  // the state's own notes are not the tool's output
    tw::Runtime runtime;
    tw::SceneObject* holder = runtime.ActiveScene().CreateObject("Lua");
    auto* client = holder->AddComponent<M_Logic::LuaClientEx>();
    if (!client->State()) {
        std::cerr << "tidewell-scriptref: the Lua client did not start\n";
        return 1;
    }
    const std::vector<std::pair<std::string, std::string>> files = {
        {"scripting-api.md", tw::WriteScriptingReference(*client->State())},
        {"scripting-api.lua", tw::WriteScriptingAnnotations(*client->State())},
    };

    int status = 0;
    for (const auto& [name, text] : files) {
        std::filesystem::path path = dir / name;
        if (write) {
            if (!WriteFile(path, text)) {
                std::cerr << "tidewell-scriptref: can't write " << path.string() << "\n";
                status = 1;
            }
            continue;
        }
        std::string committed;
        if (!ReadFile(path, committed)) {
            std::cerr << path.string() << ": missing; run `ninja -C build scripting_reference_doc` and commit it\n";
            status = 1;
        } else if (committed != text) {
            std::cerr << path.string() << ": differs from the registrations from line "
                      << FirstDifferentLine(committed, text)
                      << "; run `ninja -C build scripting_reference_doc` and commit the result\n";
            status = 1;
        }
    }
    return status;
}

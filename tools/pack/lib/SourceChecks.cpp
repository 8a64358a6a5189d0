/*
 * Three checks that share no state and report in two ways. The Lua check hands its reason back,
 * and ScanAssets turns it into an error for that script before the script joins a bundle. The
 * other two write warnings straight into Problems. The preload check looks bundles up in the map,
 * so it must run once the scan has filled it.
 */
#include "tools/pack/lib/SourceChecks.h"

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/update/VersionCommand.h"
#include "tools/pack/lib/Packer.h"

namespace fs = std::filesystem;

namespace tw::pack {

bool CheckLuaSyntax(std::string_view source, std::string& reason) {
    // The pointer closes the state on every return below, and does not call lua_close when no
    // state could be made.
    std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
    if (!L) {
        reason = "can't make a Lua state to check the script";
        return false;
    }
    // "=s" names the chunk "s", so the message reads "s:LINE: reason".
    if (luaL_loadbuffer(L.get(), source.data(), source.size(), "=s") == 0) return true;
    // The text belongs to the Lua state, so it is copied before the state closes.
    std::string message = lua_tostring(L.get(), -1) ? lua_tostring(L.get(), -1) : "unknown error";
    if (message.rfind("s:", 0) == 0) {
        // The search starts after "s:". For "s:12: unexpected symbol" the colon is at 4, so
        // substr(2, 2) gives "12" and the rest follows as the reason.
        size_t colon = message.find(':', 2);
        if (colon != std::string::npos) {
            reason =
                "Lua syntax error at line " + message.substr(2, colon - 2) + ":" + message.substr(colon + 1);
            return false;
        }
    }
    // Messages without the chunk prefix, such as running out of memory, have no line number to
    // show.
    reason = "Lua syntax error: " + message;
    return false;
}

void CheckTopLevel(const fs::path& source, Problems& problems) {
    static const char* const known[] = {"package.json", "app.json",        "scenes",
                                        "Resources",    "StreamingAssets", kAssetRoot};
    std::vector<std::string> names;
    // Listing errors end the loop instead of throwing; a folder that can't be opened gives no
    // names and so no warnings.
    std::error_code ec;
    for (auto it = fs::directory_iterator(source, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting keeps the warnings in the same order on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The comparison is exact, case included: "Scenes" at the top level is warned about,
        // "scenes" is not.
        if (std::find(std::begin(known), std::end(known), name) != std::end(known)) continue;
        if (!name.empty() && name[0] == '.') {
            problems.Warning(name, "hidden; skipped");
        } else {
            problems.Warning(name,
                             "not part of a package source (package.json, app.json, scenes/, Resources/, "
                             "StreamingAssets/, BundleResources/); skipped");
        }
    }
}

void CheckPreloads(const std::map<BundleName, SourceBundle>& bundles, Problems& problems) {
    for (const M_Core::AssetName& preload : M_Logic::VersionCommand::PreloadList()) {
        BundleName name{preload.type, preload.name};
        // Kind and name must both match, so an audio bundle called "lua64" would not satisfy the
        // Lua entry.
        if (bundles.count(name)) continue;
        std::string where = preload.type == BundleType::Lua
                                ? std::string(kAssetRoot) + "/Lua/ (lua_main.lua and the other scripts)"
                                : std::string(kAssetRoot) + "/Audio/" + preload.name + ".* (a clip)";
        problems.Warning(kAssetRoot, "no " + BundleTypeName(name.type) + " bundle '" + name.name +
                                         "', which every package ships: the client preloads it at start and "
                                         "logs an error without it; add " +
                                         where);
    }
}

}  // namespace tw::pack

/*
 * Finds a Lua script's bytes by name, either in a map of bundle text assets or among loose files,
 * and serves them to the loader through the callbacks set in Attach. Attach has to run first,
 * since AddSearchBundle does nothing without a loader. AddAssetBundle and ReplaceScripts fill the
 * map, and ReadFile looks there under the name cut down by BundleScriptName. The mode flag is read
 * anew at each lookup, while the loader gets its copy in Attach.
 */
#include "framework/luabridge/LuaFileUtilsEx.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "framework/core/Log.h"
#include "framework/core/_GPath.h"

namespace M_Logic {

namespace {

// An empty file gives an empty string, so only a missing or unreadable file reads as nothing. The
// error_code overload reports a failed file check without throwing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators stop alike at the end of the file and at a read error, so bad() is what keeps
    // a cut-off script from being returned.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

void LuaFileUtilsEx::Attach(tw::LuaLoader& mLoader) {
    _base = &mLoader;
    mLoader.SetBundleMode(assetBundleMode);
    // Both callbacks capture this, so the object must stay at its address for as long as the
    // loader may call them.
    mLoader.SetReadStep([this](const std::string& name) { return ReadFile(name); });
    mLoader.SetPlacesStep([this](const std::string& name) { return Places(name); });
}

std::vector<std::string> LuaFileUtilsEx::Places(const std::string& mFileName) const {
    std::vector<std::string> out;
    if (assetBundleMode) {
        out.push_back("the Lua bundle's scripts (as '" + BundleScriptName(mFileName) + "')");
        if (_base)
            for (auto& place : _base->BasePlaces(mFileName)) out.push_back(std::move(place));
        return out;
    }
    if (_base) out = _base->BasePlaces(mFileName);
    out.push_back("the built-in resources ('Lua/" + mFileName + "')");
    if (!std::filesystem::path(mFileName).is_absolute()) out.push_back("the download folder ('" + __DownloadPath(mFileName) + "')");
    return out;
}

std::string LuaFileUtilsEx::__DownloadPath(const std::string& mFileName) {
    std::string persistent = tw::Application::PersistentDataPath();
    std::replace(persistent.begin(), persistent.end(), '\\', '/');
    return persistent + "/" + _GPath::GetPlatformName() + "/Lua/" + mFileName;
}

std::string LuaFileUtilsEx::BundleScriptName(const std::string& mFileName) {
    std::string name = tw::LuaLoader::ScriptFileName(mFileName);
    auto slash = name.find_last_of('/');
    // "ui/shop/Main" becomes "Main.lua", so scripts of the same file name in different folders
    // share one entry.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::optional<std::string> LuaFileUtilsEx::ReadFile(const std::string& mFileName) {
    std::optional<std::string> bytes;
    if (assetBundleMode) {
        auto it = bundleLuas.find(BundleScriptName(mFileName));
        // An entry with an empty handle counts as a miss, and the loader's own sources are asked
        // next.
        if (it != bundleLuas.end() && it->second) bytes = it->second->Text();
        if (!bytes && _base) bytes = _base->Base(mFileName);
    } else {
        bytes = __ReadLoose(mFileName);
    }
    if (!bytes) Log::Error("Lua file bundle load failed: " + mFileName);
    return bytes;
}

std::optional<std::string> LuaFileUtilsEx::__ReadLoose(const std::string& mFileName) {
    if (_base) {
        if (auto bytes = _base->Base(mFileName)) return bytes;
    }
    if (auto* text = tw::Resources::Load<tw::TextAsset>("Lua/" + mFileName)) {
        // The text is copied out before Unload gives the asset up.
        std::string bytes = text->Text();
        tw::Resources::Unload(text);
        return bytes;
    }
    std::string path = mFileName;
    if (!std::filesystem::path(mFileName).is_absolute()) path = __DownloadPath(mFileName);
    return ReadWholeFile(path);
}

void LuaFileUtilsEx::AddAssetBundle(tw::AssetObject* obj) {
    if (!obj) return;
    const std::string& name = obj->Name();
    if (bundleLuas.count(name)) {
        Log::Error(name + "重名！");
        return;
    }
    bundleLuas.emplace(name, tw::Ref<tw::TextAsset>(tw::AssetAs<tw::TextAsset>(obj)));
}

void LuaFileUtilsEx::ReplaceScripts(const std::vector<tw::AssetObject*>& mScripts) {
    // Assignment through [] overwrites, unlike AddAssetBundle, and an asset that is no text leaves
    // an empty handle under its name.
    for (tw::AssetObject* obj : mScripts)
        if (obj) bundleLuas[obj->Name()] = tw::Ref<tw::TextAsset>(tw::AssetAs<tw::TextAsset>(obj));
}

void LuaFileUtilsEx::AddSearchBundle(const std::string& mName, std::unique_ptr<tw::AssetBundle> mBundle) {
    if (!mBundle || !_base) return;
    tw::AssetBundle* bundle = mBundle.get();
    // _searchBundles owns the bundle; the callback holds only a handle and finds nothing once the
    // bundle is gone or closed.
    tw::Ref<tw::AssetBundle> handle(bundle);
    _searchBundles.push_back(std::move(mBundle));
    _base->AddBundleSource(mName, [handle](const std::string& file) -> std::optional<std::string> {
        tw::AssetBundle* open = handle.Get();
        if (!open || !open->IsOpen()) return std::nullopt;
        auto* text = open->LoadAsset<tw::TextAsset>(BundleScriptName(file));
        if (!text) return std::nullopt;
        return text->Text();
    });
}

}  // namespace M_Logic

/*
 * Opens a game package, checks its package.json and turns its scene files into the runtime's build
 * list. OpenPackage makes the root absolute first, because URLs, error texts and a missing name
 * all derive from it, then passes the text it read to ReadPackageJson. The settings and scene
 * functions work from the PackageInfo this yields. Bad package.json content comes back as a false
 * or empty result with error set, while a scene that can't be built throws ContentError.
 */
#include "player/Package.h"

#include <filesystem>

#include "engine/core/SceneFile.h"
#include "engine/platform/PackageReader.h"
#include "engine/platform/Random.h"
#include "framework/core/_GConst.h"

namespace tw::player {

std::string PackageInfo::EntryUrl(const std::string& entry) const { return "jar:file://" + root + "!/" + entry; }

bool ReadPackageJson(const std::string& text, const std::string& file, PackageInfo& info, std::string& error) {
    Json j;
    try {
        j = ParseContentJson(text, file);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    // Always returns false, so a failed check can set the error and leave in one statement.
    auto fail = [&](const std::string& path, const std::string& expected) {
        error = file + ": " + path + ": expected " + expected;
        return false;
    };
    if (!j.is_object()) return fail("/", "an object");
    if (auto name = j.find("name"); name != j.end()) {
        if (!name->is_string()) return fail("/name", "a string, got " + std::string(name->type_name()));
        info.name = name->get<std::string>();
    } else {
        // Needs info.root to be set already: "/games/hello.zip" gives the name "hello".
        info.name = std::filesystem::path(info.root).stem().string();
    }
    auto scenes = j.find("scenes");
    // An empty list is refused because RunPackage takes scenes.front() without checking.
    if (scenes == j.end() || !scenes->is_array() || scenes->empty())
        return fail("/scenes", "an array listing at least one scene name");
    info.scenes.clear();
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& s = (*scenes)[i];
        // The index in the message counts from 0, so a bad second entry is reported at
        // "/scenes/1".
        if (!s.is_string() || s.get<std::string>().empty())
            return fail("/scenes/" + std::to_string(i), "a scene name (a non-empty string)");
        info.scenes.push_back(s.get<std::string>());
    }
    // Without settings the field keeps its default empty object, so ApplyPackageSettings can look
    // keys up either way.
    if (auto settings = j.find("settings"); settings != j.end()) {
        if (!settings->is_object()) return fail("/settings", "an object");
        info.settings = *settings;
    }
    return true;
}

std::optional<PackageInfo> OpenPackage(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": no such package (a folder or a .zip file)";
        return std::nullopt;
    }
    PackageInfo info;
    // Normalising keeps a trailing slash, and the stem of "/games/hello/" would be empty, so the
    // loop below strips it before a name is derived.
    info.root = std::filesystem::absolute(path, ec).lexically_normal().string();
    while (info.root.size() > 1 && info.root.back() == '/') info.root.pop_back();
    std::string file = info.root + "/package.json";
    PackageData data = PackageReader::Read(info.EntryUrl("package.json"));
    if (!data) {
        error = file + ": " + data.error;
        return std::nullopt;
    }
    if (!ReadPackageJson(data.Text(), file, info, error)) return std::nullopt;
    return info;
}

bool ApplyPackageSettings(const PackageInfo& package, std::string& error) {
    const std::string file = package.root + "/package.json";
    // False means either that the key is absent, which is fine, or that it isn't text; only error
    // tells the two apart. So error must be empty when this function is called.
    auto text = [&](const char* key, std::string& out) {
        if (!package.settings.contains(key)) return false;
        if (!package.settings[key].is_string()) {
            error = file + ": settings." + key + " must be text";
            return false;
        }
        out = package.settings[key].get<std::string>();
        return true;
    };
    std::string value;
    if (text("webUrl", value) && !_GConst::SetWebUrl(value)) {
        error = file + ": settings.webUrl must be an http(s) address ending in \"/\"";
        return false;
    }
    if (!error.empty()) return false;
    if (text("toServerSeek", value) && !_GConst::SetToServerSeek(value)) {
        error = file + ": settings.toServerSeek must be 21 printable ASCII characters";
        return false;
    }
    if (package.settings.contains("seed")) {
        // 42 passes; -1, 1.5 and "42" are refused.
        const Json& seed = package.settings["seed"];
        if (!seed.is_number_unsigned()) {
            error = file + ": settings.seed must be a whole number of 0 or more";
            return false;
        }
        Random::Seed(seed.get<uint64_t>());
    }
    // Catches a toServerSeek that isn't text, which the lambda reports only through error.
    return error.empty();
}

std::unique_ptr<Scene> BuildPackageScene(const PackageInfo& package, const std::string& sceneName) {
    std::string entry = "scenes/" + sceneName + ".json";
    std::string file = package.root + "/" + entry;
    PackageData data = PackageReader::Read(package.EntryUrl(entry));
    if (!data) throw ContentError(file + ": " + data.error);
    auto scene = SceneFile::LoadScene(data.Text(), file);
    scene->SetName(sceneName);
    return scene;
}

// Build indices are the positions in the scenes list. Each entry reads its scene file only when
// the runtime calls it, so a broken file goes unnoticed here.
void RegisterPackageScenes(Runtime& runtime, const PackageInfo& package) {
    // One copy of the package shared by every entry of the build list.
    auto shared = std::make_shared<const PackageInfo>(package);
    for (size_t i = 0; i < shared->scenes.size(); ++i) {
        std::string name = shared->scenes[i];
        runtime.RegisterScene(name, static_cast<int>(i), [shared, name] { return BuildPackageScene(*shared, name); });
    }
}

}  // namespace tw::player

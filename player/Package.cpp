#include "player/Package.h"

#include <filesystem>

#include "engine/core/SceneFile.h"
#include "engine/platform/PackageReader.h"
#include "engine/platform/Random.h"
#include "framework/core/_GConst.h"

namespace tw::player {

std::string PackageInfo::EntryUrl(const std::string& entry) const { return "jar:file://" + root + "!/" + entry; }

std::optional<PackageInfo> OpenPackage(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": no such package (a folder or a .zip file)";
        return std::nullopt;
    }
    PackageInfo info;
    info.root = std::filesystem::absolute(path, ec).lexically_normal().string();
    while (info.root.size() > 1 && info.root.back() == '/') info.root.pop_back();
    std::string file = info.root + "/package.json";
    PackageData data = PackageReader::Read(info.EntryUrl("package.json"));
    if (!data) {
        error = file + ": " + data.error;
        return std::nullopt;
    }
    Json j;
    try {
        j = Json::parse(data.Text());
    } catch (const Json::parse_error& e) {
        error = file + ": invalid JSON at byte " + std::to_string(e.byte);
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = file + ": expected a JSON object";
        return std::nullopt;
    }
    info.name = j.value("name", std::filesystem::path(info.root).stem().string());
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        error = file + ": \"scenes\" must list at least one scene name";
        return std::nullopt;
    }
    for (auto& s : j["scenes"]) {
        if (!s.is_string() || s.get<std::string>().empty()) {
            error = file + ": \"scenes\" must hold scene names (text)";
            return std::nullopt;
        }
        info.scenes.push_back(s.get<std::string>());
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) {
            error = file + ": \"settings\" must be an object";
            return std::nullopt;
        }
        info.settings = j["settings"];
    }
    return info;
}

bool ApplyPackageSettings(const PackageInfo& package, std::string& error) {
    const std::string file = package.root + "/package.json";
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
        const Json& seed = package.settings["seed"];
        if (!seed.is_number_unsigned()) {
            error = file + ": settings.seed must be a whole number of 0 or more";
            return false;
        }
        Random::Seed(seed.get<uint64_t>());
    }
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

void RegisterPackageScenes(Runtime& runtime, const PackageInfo& package) {
    for (size_t i = 0; i < package.scenes.size(); ++i) {
        std::string name = package.scenes[i];
        runtime.RegisterScene(name, static_cast<int>(i), [package, name] { return BuildPackageScene(package, name); });
    }
}

}  // namespace tw::player

/*
 * Builds the paths and names of bundles, manifests and version files by joining text; nothing here
 * checks that a file exists. There are three roots: the directory inside the package, the patch
 * directory in persistent storage, and a server URL given by the caller. Local and patch paths put
 * the file name directly under the root. Remote paths first add name, platform, tag and sub-tag,
 * and then, except for the version file, a version folder.
 */
#include "framework/update/records/AssetURL.h"

#include <string_view>

#include "engine/platform/Application.h"
#include "framework/update/records/VersionData.h"

namespace {
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    // A flag is used instead of testing out for emptiness, so an empty first part still gets its
    // slash: {"", "a"} gives "/a". An empty part in the middle leaves two slashes in a row.
    bool first = true;
    for (auto part : parts) {
        if (!first) out += '/';
        out += part;
        first = false;
    }
    return out;
}
}  // namespace

std::string AssetURL::LOCAL_DIR_PATH() {
    return "jar:file://" + tw::Application::DataPath() + "!/assets/bundles";
}

std::string AssetURL::PATCH_DIR_PATH() {
    // A plain file path with no scheme, unlike the local directory above, so code that needs a URL
    // has to add one.
    return tw::Application::PersistentDataPath() + "/bundles";
}

int32_t AssetURL::GetVersionCode(int32_t major, int32_t minor, int32_t patch) {
    return M_Core::VersionData::Code(major, minor, patch);
}

std::string AssetURL::GetAppPackageName(const std::string& appName, const std::string& platform,
                                        const std::string& channel, const std::string& tag, int32_t major,
                                        int32_t minor, int32_t patch) {
    // The tag comes before the channel in the name, although the parameters are in the opposite
    // order. App "game", platform "android", channel "ch", tag "rel" and version 1, 2, 3 give
    // "game_android_rel_ch_v1.2.3.apk".
    return appName + "_" + platform + "_" + tag + "_" + channel + "_v" + std::to_string(major) + "." +
           std::to_string(minor) + "." + std::to_string(patch) + ".apk";
}

std::string AssetURL::GetLocalAppInfoFilePath() {
    return LOCAL_DIR_PATH() + "/" + FILE_APPINFO;
}
std::string AssetURL::GetLocalVersionInfoFilePath() {
    return LOCAL_DIR_PATH() + "/" + FILE_VERSIONINFO;
}
std::string AssetURL::GetPatchVersionInfoFilePath() {
    return PATCH_DIR_PATH() + "/" + FILE_VERSIONINFO;
}

std::string AssetURL::GetRemoteVersionInfoFilePath(const std::string& url, const std::string& name,
                                                   const std::string& platform, const std::string& tag,
                                                   const std::string& subTag) {
    return Join({url, name, platform, tag, subTag, FILE_VERSIONINFO});
}

std::string AssetURL::GetLocalAssetManifestFilePath() {
    return LOCAL_DIR_PATH() + "/" + FILE_ASSETMANIFEST;
}
std::string AssetURL::GetPatchAssetManifestFilePath() {
    return PATCH_DIR_PATH() + "/" + FILE_ASSETMANIFEST;
}

std::string AssetURL::GetRemoteAssetManifestFilePath(const std::string& url, const std::string& name,
                                                     const std::string& platform, const std::string& tag,
                                                     const std::string& subTag, const std::string& version) {
    return Join({url, name, platform, tag, subTag, version, FILE_ASSETMANIFEST});
}

std::string AssetURL::GetRemoteAssetPath(const std::string& url, const std::string& name,
                                         const std::string& platform, const std::string& tag,
                                         const std::string& subTag, const std::string& version,
                                         const std::string& hash) {
    // Join receives only a view of the temporary file name, which lives until the end of this
    // statement; Join copies the text before then.
    return Join({url, name, platform, tag, subTag, version, GetAssetFullName(hash)});
}

std::string AssetURL::GetAssetFullName(const std::string& hash) {
    std::string name = hash + ASSET_EXT_Bundle;
    // Lowers ASCII letters only, independent of the locale, and covers the extension too. A hash
    // "AB12" and a hash "ab12" therefore name the same file.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string AssetURL::GetAssetLoadPath(const std::string& hash, bool isPatch) {
    return (isPatch ? PATCH_DIR_PATH() : LOCAL_DIR_PATH()) + "/" + GetAssetFullName(hash);
}

AssetURL::AssetDefineDict AssetURL::GetAssetDefineDict() {
    // Built anew on each call, so a caller that looks up kinds often should keep the result. Each
    // AssetType has an entry; a new kind needs one here as well.
    AssetDefineDict dict;
    // The two flags are isCache and isGroup, in that order. Only Shader and Lua are cached.
    dict.emplace(AssetType::Shader, AssetDefine("Shader", true, true));
    dict.emplace(AssetType::Lua, AssetDefine("TextAsset", true, true));
    dict.emplace(AssetType::Scene, AssetDefine("Object", false, false));
    dict.emplace(AssetType::Audio, AssetDefine("AudioClip", false, false));
    dict.emplace(AssetType::UIPrefab, AssetDefine("SceneObject", false, false));
    dict.emplace(AssetType::UITexture, AssetDefine("Texture", false, false));
    // A group that is not cached, so being a group does not by itself keep a bundle loaded.
    dict.emplace(AssetType::UISprite, AssetDefine("Sprite", false, true));
    dict.emplace(AssetType::FontSystem, AssetDefine("Font", false, false));
    dict.emplace(AssetType::FontBitmap, AssetDefine("Font", false, false));
    dict.emplace(AssetType::Animator, AssetDefine("AnimatorController", false, false));
    return dict;
}

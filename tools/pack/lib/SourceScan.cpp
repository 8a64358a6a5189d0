// Reading SOURCE/BundleResources: which folder makes which bundle, and checking each file.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AnimatorController.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/SceneFile.h"
#include "tools/pack/lib/PackModel.h"
#include "tools/pack/lib/SourceChecks.h"
#include "tools/pack/lib/SourceFile.h"
#include "tools/pack/lib/SpriteData.h"
#include "tools/pack/lib/ToneWriter.h"

namespace fs = std::filesystem;

namespace tw::pack {

// Works byte by byte; in the C locale only A to Z change, so UTF-8 letters beyond ASCII keep their
// case. The unsigned char parameter matters, as std::tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

namespace {

// PerFile makes a bundle of each file, PerAtlas one of each first-level folder, and One puts the
// whole folder into the bundle the rule names.
enum class Grouping { PerFile, PerAtlas, One };

struct FolderRule {
    const char* folder;  // below BundleResources
    BundleType type;
    AssetKind kind;
    // Written in lower case with the dot, because they are compared with the lowered file name.
    std::vector<std::string> extensions;
    Grouping grouping;
    const char* bundle = nullptr;  // Grouping::One
};

// Files of the shader folder whose objects are materials rather than shaders.
constexpr const char* kMaterialExtension = ".mat";

// The tables are static, so the pointers to rules and extensions that the scan keeps stay valid.
const std::vector<FolderRule>& Rules() {
    static const std::vector<std::string> images = {".png", ".jpg", ".jpeg", ".tga", ".bmp"};
    static const std::vector<FolderRule> rules = {
        {"Lua", BundleType::Lua, AssetKind::Text, {".lua"}, Grouping::One, kLuaBundle},
        {"Shader", BundleType::Shader, AssetKind::Shader, {".shader", kMaterialExtension}, Grouping::One, kShaderBundle},
        {"UI/Prefab", BundleType::UIPrefab, AssetKind::Template, {".prefab"}, Grouping::PerFile},
        {"UI/Texture", BundleType::UITexture, AssetKind::Texture, images, Grouping::PerFile},
        {"UI/Sprite", BundleType::UISprite, AssetKind::Sprite, images, Grouping::PerAtlas},
        {"Audio",
         BundleType::Audio,
         AssetKind::Audio,
         {".tone.json", ".mp3", ".wav", ".ogg"},
         Grouping::PerFile},
        {"Font/System", BundleType::FontSystem, AssetKind::Font, {".otf", ".ttf"}, Grouping::PerFile},
        {"Font/BmFont", BundleType::FontBitmap, AssetKind::Font, {".fontsettings"}, Grouping::PerFile},
        {"Animator", BundleType::Animator, AssetKind::AnimatorController, {".controller"}, Grouping::PerFile},
        {"Scenes", BundleType::Scene, AssetKind::Scene, {".kelpo"}, Grouping::PerFile},
    };
    return rules;
}

// Looks at the last path component only. Files below a hidden folder never get here, since the
// scan does not descend into one.
bool Hidden(const fs::path& name) {
    std::string s = name.filename().string();
    return !s.empty() && s[0] == '.';
}

// Checks the content of one source and turns it into what the bundle stores.
bool Prepare(SourceObject& o, Problems& problems) {
    // An empty text at the end means the source is accepted. The parsers' results decide, not what
    // they leave in this string, so it is cleared on success.
    std::string error;
    // Points into o.bytes, so it must not be used after the bytes are replaced, as the tone case
    // does.
    std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(o.bytes.data()), o.bytes.size());
    switch (o.kind) {
        case AssetKind::Template:
        case AssetKind::Scene: {
            try {
                // Parsed only to check it; the bundle stores the text as it was read.
                Json j = ParseContentJson(o.bytes, "");
                if (!j.is_object()) error = "expected a JSON object";
            } catch (const ContentError& e) {
                error = std::string(e.what()).substr(2);  // "<file>: <reason>", with the file left empty
            }
            break;
        }
        case AssetKind::AnimatorController:
            if (!AnimatorController::Parse(o.name, o.bytes, error)) break;
            error.clear();
            break;
        case AssetKind::Material:
            if (!Material::Parse(o.name, o.bytes, error)) break;
            error.clear();
            break;
        case AssetKind::Texture:
        case AssetKind::Sprite: {
            // Decoding proves that the image is readable. The pixels are dropped and the encoded
            // file is what gets stored.
            auto t = Texture::Decode(o.name, view, error);
            if (t) error.clear();
            break;
        }
        case AssetKind::Audio: {
            // A tone description is rendered to WAV here, so the bundle holds sound and not the
            // recipe. The stored path follows: "beep.tone.json" loses its last 10 characters and
            // becomes "beep.wav". o.file keeps the source name, which problems refer to.
            if (Lower(o.file.filename().string()).ends_with(".tone.json")) {
                std::string wav;
                if (!RenderTone(o.bytes, wav, error)) break;
                o.bytes = std::move(wav);
                o.storedPath =
                    o.storedPath.substr(0, o.storedPath.size() - std::string(".tone.json").size()) + ".wav";
                break;
            }
            AudioInfo info;
            ReadAudioInfo(view, info, error);
            // Finding at least one channel is what counts as a readable clip.
            if (info.channels > 0) error.clear();
            break;
        }
        case AssetKind::Font:
            if (o.bytes.empty()) error = "the font file is empty";
            break;
        default:
            break;
    }
    if (error.empty()) return true;
    problems.Error(o.file, error);
    return false;
}

}  // namespace

// Lists the tree, then takes each file through rule, names, clash tests, reading and content check
// before it joins a bundle. A failure drops only that file and the loop goes on, so one run
// reports the problems of all files. Atlas data comes last.
std::map<BundleName, SourceBundle> ScanAssets(const fs::path& source, Problems& problems) {
    std::map<BundleName, SourceBundle> bundles;
    fs::path root = source / kAssetRoot;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.Warning(kAssetRoot, "no asset folder: the package gets no bundles");
        return bundles;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path rel = it->path().lexically_relative(root);
        fs::path shown = fs::path(kAssetRoot) / rel;
        std::error_code kindError;
        // Stopping the descent gives one warning for a hidden folder instead of one for each file
        // inside it.
        if (Hidden(rel)) {
            problems.Warning(shown, "hidden; skipped");
            it.disable_recursion_pending();
        } else if (!IsUtf8Name(rel)) {
            problems.Error(shown, "the name is not UTF-8 text; rename it");
            it.disable_recursion_pending();
        } else if (it->is_directory(kindError)) {
            // is_directory follows links but the iterator by default does not descend into them,
            // so a linked folder needs no stop, only the warning.
            if (it->is_symlink(kindError)) problems.Warning(shown, "a link to a folder; skipped");
        } else if (it->is_regular_file(kindError)) {
            files.push_back(rel);
        } else {
            problems.Warning(shown, "not a regular file; skipped");
        }
    }
    // A listing that breaks off midway is an error; otherwise the files not reached would silently
    // be absent from the package.
    if (ec) problems.Error(kAssetRoot, "can't list the folder: " + ec.message());
    // Listing order is unspecified. Sorting fixes the object order in bundles and which file of a
    // clash counts as the first.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });

    // The data files of sprite atlases, read once every sprite is in.
    std::vector<std::pair<BundleName, fs::path>> spriteData;

    // Where each bundle and object came from, to name both files of a clash.
    std::map<BundleName, fs::path> bundleSource;
    // Keyed by lower-case object name within a bundle, so the case-blind lookup of references
    // can't meet two candidates in one bundle.
    std::map<std::pair<BundleName, std::string>, fs::path> objectSource;

    for (auto& rel : files) {
        fs::path shown = fs::path(kAssetRoot) / rel;
        std::string relText = rel.generic_string();
        const FolderRule* rule = nullptr;
        for (auto& r : Rules()) {
            // The slash keeps "AudioOld/a.mp3" from matching the folder "Audio". If several
            // folders match, the longest wins.
            std::string prefix = std::string(r.folder) + "/";
            if (relText.starts_with(prefix) &&
                (!rule || std::string(r.folder).size() > std::string(rule->folder).size()))
                rule = &r;
        }
        if (!rule) {
            problems.Warning(shown, "not in a known asset folder; skipped");
            continue;
        }
        // Drops the folder and its slash: "UI/Sprite/common/btn_ok.png" leaves
        // "common/btn_ok.png".
        std::string inFolder = relText.substr(std::string(rule->folder).size() + 1);
        if (rule->type == BundleType::Scene && inFolder.starts_with("_")) continue;  // scene-side sources
        std::string fileName = rel.filename().string();
        std::string lowerName = Lower(fileName);
        // True only when the data file lies directly in an atlas folder, where the first slash is
        // also the one before the file name. Deeper down it goes on to the extension test like any
        // other file.
        if (rule->grouping == Grouping::PerAtlas && fileName == kSpriteDataFile && inFolder.find('/') != std::string::npos &&
            inFolder.find('/') == inFolder.size() - fileName.size() - 1) {
            spriteData.push_back({BundleName{rule->type, Lower(inFolder.substr(0, inFolder.find('/')))}, rel});
            continue;
        }
        const std::string* ext = nullptr;
        for (auto& e : rule->extensions)
            if (lowerName.ends_with(e) && lowerName.size() > e.size()) {
                ext = &e;
                break;
            }
        if (!ext) {
            std::string list;
            for (auto& e : rule->extensions) list += (list.empty() ? "" : ", ") + e;
            problems.Warning(
                shown, std::string("not a ") + AssetKindName(rule->kind) + " source (" + list + "); skipped");
            continue;
        }
        // The stem keeps its case and loses the whole extension: "Btn_OK.PNG" gives "Btn_OK",
        // "beep.tone.json" gives "beep".
        std::string stem = fileName.substr(0, fileName.size() - ext->size());

        SourceObject o;
        o.kind = rule->type == BundleType::Shader && *ext == kMaterialExtension ? AssetKind::Material : rule->kind;
        o.file = shown;
        // Scripts keep their extension in the object name; other assets go by the bare stem.
        o.name = rule->type == BundleType::Lua ? fileName : stem;
        BundleName bundle{rule->type, ""};
        switch (rule->grouping) {
            case Grouping::One:
                bundle.name = rule->bundle;
                o.storedPath = inFolder;
                break;
            case Grouping::PerFile:
                // Subfolders don't enter the name, so a/Ok.prefab and b/ok.prefab both claim the
                // bundle "ok" and the second is refused below.
                bundle.name = Lower(stem);
                o.storedPath = fileName;
                break;
            case Grouping::PerAtlas: {
                auto slash = inFolder.find('/');
                if (slash == std::string::npos) {
                    problems.Error(
                        shown, "a sprite must sit in an atlas folder (UI/Sprite/<atlas>/" + fileName + ")");
                    continue;
                }
                // The first folder names the atlas and deeper ones survive only in the stored
                // path: "common/icons/a.png" becomes "icons/a.png" in atlas "common".
                bundle.name = Lower(inFolder.substr(0, slash));
                o.storedPath = inFolder.substr(slash + 1);
                break;
            }
        }
        if (rule->grouping == Grouping::PerFile) {
            // emplace leaves an existing entry alone, so the message can name the earlier file.
            // The claim is made before reading and holds even if that file turns out bad.
            auto [it, fresh] = bundleSource.emplace(bundle, shown);
            if (!fresh) {
                problems.Error(shown, std::string("two ") + BundleTypeName(bundle.type) + " assets named '" +
                                          bundle.name + "': " + problems.Name(it->second) + " and this one");
                continue;
            }
        }
        // Shared bundles need this second test. Scripts of the same name in two subfolders of Lua
        // clash, and so do x.shader and x.mat, as both are called "x".
        auto [oit, freshObject] = objectSource.emplace(std::make_pair(bundle, Lower(o.name)), shown);
        if (!freshObject) {
            problems.Error(shown, std::string("two ") + AssetKindName(o.kind) + " objects named '" + o.name +
                                      "' in bundle '" + bundle.name + "': " + problems.Name(oit->second) +
                                      " and this one");
            continue;
        }
        std::string reason;
        if (!ReadSourceFile(root / rel, o.bytes, reason)) {
            problems.Error(shown, reason);
            continue;
        }
        if (rule->type == BundleType::Lua) {
            if (!CheckLuaSyntax(o.bytes, reason)) {
                problems.Error(shown, reason);
                continue;
            }
        }
        if (!Prepare(o, problems)) continue;
        // The bundle comes into being only with its first accepted object, so the map never holds
        // an empty one.
        auto& b = bundles[bundle];
        b.name = bundle;
        b.objects.push_back(std::move(o));
    }
    // Waits until all files are through, because a data file may sort ahead of sprites it belongs
    // to.
    for (auto& [atlas, rel] : spriteData) {
        fs::path shown = fs::path(kAssetRoot) / rel;
        std::string text, reason;
        if (!ReadSourceFile(root / rel, text, reason)) {
            problems.Error(shown, reason);
            continue;
        }
        // Uses find, since indexing would create an empty bundle for an atlas without accepted
        // sprites.
        auto it = bundles.find(atlas);
        if (it == bundles.end()) {
            problems.Warning(shown, "the atlas has no sprites; skipped");
            continue;
        }
        ApplySpriteData(shown, text, it->second, problems);
    }
    return bundles;
}

}  // namespace tw::pack

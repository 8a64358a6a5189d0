#include "engine/assets/AssetDecoder.h"

#include "engine/assets/AnimatorController.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneData.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"

namespace tw {

namespace {

bool ReadFloats(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!JsonNumberAs(j[i], out[i])) return false;
    }
    return true;
}

std::unique_ptr<AssetObject> DecodeSprite(DecodeInput& in, std::string& error) {
    if (!in.spriteTexture) {
        error = "a sprite needs its texture";
        return nullptr;
    }
    Texture* texture = in.spriteTexture(error);
    if (!texture) return nullptr;
    Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Vector2 pivot{0.5f, 0.5f};
    if (in.data && in.data->contains("rect")) {
        float r[4];
        if (!ReadFloats((*in.data)["rect"], 4, r)) {
            error = "sprite data \"rect\" must be [x, y, width, height]";
            return nullptr;
        }
        rect = {r[0], r[1], r[2], r[3]};
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
            rect.x + rect.width > texture->Width() || rect.y + rect.height > texture->Height()) {
            error = "sprite rectangle lies outside its " + std::to_string(texture->Width()) + "x" +
                    std::to_string(texture->Height()) + " texture";
            return nullptr;
        }
    }
    if (in.data && in.data->contains("pivot")) {
        float p[2];
        if (!ReadFloats((*in.data)["pivot"], 2, p)) {
            error = "sprite data \"pivot\" must be [x, y]";
            return nullptr;
        }
        pivot = {p[0], p[1]};
    }
    return std::make_unique<Sprite>(std::move(in.name), texture, rect, pivot);
}

}  // namespace

// The assets module's own kinds, the first entries of AssetKinds.
void AddBuiltInAssetKinds(std::deque<AssetKindInfo>& kinds) {
    kinds.push_back({AssetKind::Text, "text", "TextAsset", [](DecodeInput& in, std::string&) {
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<TextAsset>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Texture, "texture", "Texture", [](DecodeInput& in, std::string& error) {
                         std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(in.bytes.data()),
                                                       in.bytes.size());
                         return std::unique_ptr<AssetObject>(
                             Texture::Decode(std::move(in.name), view, error));
                     }});
    kinds.push_back({AssetKind::Sprite, "sprite", "Sprite", &DecodeSprite});
    kinds.push_back({AssetKind::Audio, "audio", "AudioClip", [](DecodeInput& in, std::string& error) {
                         return std::unique_ptr<AssetObject>(
                             AudioClip::Decode(std::move(in.name), std::move(in.bytes), error));
                     }});
    kinds.push_back({AssetKind::Font, "font", "Font", [](DecodeInput& in, std::string& error) {
                         if (in.bytes.empty()) {
                             error = "the font file is empty";
                             return std::unique_ptr<AssetObject>();
                         }
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<Font>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Shader, "shader", "Shader", [](DecodeInput& in, std::string&) {
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<Shader>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Template, "template", "Template", [](DecodeInput& in, std::string& error) {
                         static const AssetResolver none;
                         return std::unique_ptr<AssetObject>(
                             Template::Parse(std::move(in.name), in.bytes, in.fileName,
                                             in.assets ? *in.assets : none, error));
                     }});
    kinds.push_back({AssetKind::Scene, "scene", "SceneData", [](DecodeInput& in, std::string&) {
                         return std::unique_ptr<AssetObject>(std::make_unique<SceneData>(
                             std::move(in.name), std::move(in.bytes), in.fileName));
                     }});
    kinds.push_back({AssetKind::AnimatorController, "animator", "AnimatorController",
                     [](DecodeInput& in, std::string& error) {
                         return std::unique_ptr<AssetObject>(
                             AnimatorController::Parse(std::move(in.name), in.bytes, error));
                     }});
    kinds.push_back({AssetKind::Material, "material", "Material", [](DecodeInput& in, std::string& error) {
                         return std::unique_ptr<AssetObject>(Material::Parse(std::move(in.name), in.bytes, error));
                     }});
}

std::unique_ptr<AssetObject> DecodeAsset(DecodeInput in, std::string& error) {
    const AssetKindInfo* info = AssetKinds::Instance().Find(in.kind);
    if (!info) {
        error = in.kind == AssetKind::Any
                    ? "objects of kind 'any' can't be stored"
                    : "no asset kind has the value " + std::to_string(static_cast<uint32_t>(in.kind));
        return nullptr;
    }
    return info->decode(in, error);
}

}  // namespace tw

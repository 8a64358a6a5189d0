/*
 * Dispatches a DecodeInput to the decoder that the AssetKinds table holds for its kind. The
 * built-in decoders are added to that table here, so they are reached by the same lookup as those
 * of other modules. Each decoder gets the input by reference and moves its name, and often its
 * bytes, out of it, so one input serves one decode. Parsers that answer with null and an error
 * string pass through DecodedOrMalformed, which turns that pair into an AssetDecoded.
 */
#include "engine/assets/AssetDecoder.h"

#include "engine/assets/AnimatorController.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Material.h"
#include "engine/assets/SceneData.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"

namespace tw {

namespace {

// The count must match exactly, so a rect of three or five numbers is refused. On false, out may
// already hold the leading elements; callers use it only after true.
bool ReadFloats(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!JsonNumberAs(j[i], out[i])) return false;
    }
    return true;
}

// The sprite's own bytes are not read: the pixels come from the spriteTexture callback, and
// in.data only narrows the defaults, which are the whole texture and a pivot at 0.5, 0.5. The
// texture arrives as a raw pointer that is not owned here.
AssetDecoded DecodeSprite(DecodeInput& in) {
    if (!in.spriteTexture) return {AssetCode::BadArgument, "a sprite needs its texture"};
    std::string error;
    Texture* texture = in.spriteTexture(error);
    // A missing callback is the caller's mistake (BadArgument), while a null texture is blamed on
    // the content. The callback's message is passed on as it is, with no fallback text, so it has
    // to fill error.
    if (!texture) return {AssetCode::Malformed, error};
    Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Vector2 pivot{0.5f, 0.5f};
    if (in.data && in.data->contains("rect")) {
        float r[4];
        if (!ReadFloats((*in.data)["rect"], 4, r)) {
            return {AssetCode::Malformed, "sprite data \"rect\" must be [x, y, width, height]"};
        }
        rect = {r[0], r[1], r[2], r[3]};
        // Touching the far edge is allowed: on a 64x64 texture, [32, 0, 32, 64] ends at 64 and
        // passes, while [33, 0, 32, 64] ends at 65 and is refused.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
            rect.x + rect.width > texture->Width() || rect.y + rect.height > texture->Height()) {
            return {AssetCode::Malformed, "sprite rectangle lies outside its " + std::to_string(texture->Width()) + "x" +
                    std::to_string(texture->Height()) + " texture"};
        }
    }
    if (in.data && in.data->contains("pivot")) {
        float p[2];
        if (!ReadFloats((*in.data)["pivot"], 2, p)) {
            return {AssetCode::Malformed, "sprite data \"pivot\" must be [x, y]"};
        }
        // Unlike the rectangle and the border, the pivot has no range check, so values outside 0
        // to 1 are accepted.
        pivot = {p[0], p[1]};
    }
    SpriteBorder border;
    if (in.data && in.data->contains("border")) {
        float b[4];
        // Must run after the rect block, because the border is measured against the final
        // rectangle and not the texture. Opposite sides are summed: in a sprite 20 wide, left 12
        // and right 8 fit, left 12 and right 9 do not. ReadFloats comes first so that b is read
        // only once it is filled.
        if (!ReadFloats((*in.data)["border"], 4, b) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 ||
            b[0] + b[2] > rect.width || b[1] + b[3] > rect.height) {
            return {AssetCode::Malformed, "sprite data \"border\" must be [left, bottom, right, top], each 0 or more, "
                                          "within the sprite's " + std::to_string(static_cast<int>(rect.width)) + "x" +
                                              std::to_string(static_cast<int>(rect.height)) + " pixels"};
        }
        border = {b[0], b[1], b[2], b[3]};
    }
    return std::unique_ptr<AssetObject>(std::make_unique<Sprite>(std::move(in.name), texture, rect, pivot, border));
}

}  // namespace

// The assets module's own kinds, the first entries of AssetKinds.
void AddBuiltInAssetKinds(std::deque<AssetKindInfo>& kinds) {
    // Entries go straight into the table without the clash checks of AssetKinds::Add, so each one
    // here needs a value, name and type name that no other uses. The text decoder itself refuses
    // nothing, not even empty bytes.
    kinds.push_back({AssetKind::Text, "text", "TextAsset", [](DecodeInput& in) -> AssetDecoded {
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<TextAsset>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Texture, "texture", "Texture", [](DecodeInput& in) {
                         // The view borrows in.bytes, so the bytes must stay in place until Decode
                         // returns; only the name is moved out.
                         std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(in.bytes.data()),
                                                       in.bytes.size());
                         std::string error;
                         auto texture = Texture::Decode(std::move(in.name), view, error);
                         return DecodedOrMalformed(std::move(texture), std::move(error));
                     }});
    kinds.push_back({AssetKind::Sprite, "sprite", "Sprite", &DecodeSprite});
    kinds.push_back({AssetKind::Audio, "audio", "AudioClip", [](DecodeInput& in) {
                         std::string error;
                         // The bytes are moved because the clip keeps the encoded file; in.bytes
                         // must not be read after this.
                         auto clip = AudioClip::Decode(std::move(in.name), std::move(in.bytes), error);
                         return DecodedOrMalformed(std::move(clip), std::move(error));
                     }});
    kinds.push_back({AssetKind::Font, "font", "Font", [](DecodeInput& in) -> AssetDecoded {
                         // Emptiness is the one thing checked here; other bytes are handed to Font
                         // as they are.
                         if (in.bytes.empty()) return {AssetCode::Malformed, "the font file is empty"};
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<Font>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Shader, "shader", "Shader", [](DecodeInput& in) -> AssetDecoded {
                         return std::unique_ptr<AssetObject>(
                             std::make_unique<Shader>(std::move(in.name), std::move(in.bytes)));
                     }});
    kinds.push_back({AssetKind::Template, "template", "Template", [](DecodeInput& in) {
                         // Used when the input has no resolver, since a null in.assets can't be
                         // dereferenced. It has the same const type as *in.assets, so the
                         // conditional below selects one of the two without copying it.
                         static const AssetResolver none;
                         std::string error;
                         auto t = Template::Parse(std::move(in.name), in.bytes, in.fileName,
                                                  in.assets ? *in.assets : none, error);
                         return DecodedOrMalformed(std::move(t), std::move(error));
                     }});
    // The text is not parsed in this decoder, so a mistake in the scene is not reported as
    // Malformed at this point.
    kinds.push_back({AssetKind::Scene, "scene", "SceneData", [](DecodeInput& in) -> AssetDecoded {
                         return std::unique_ptr<AssetObject>(std::make_unique<SceneData>(
                             std::move(in.name), std::move(in.bytes), in.fileName));
                     }});
    kinds.push_back({AssetKind::AnimatorController, "animator", "AnimatorController", [](DecodeInput& in) {
                         std::string error;
                         auto controller = AnimatorController::Parse(std::move(in.name), in.bytes, error);
                         return DecodedOrMalformed(std::move(controller), std::move(error));
                     }});
    kinds.push_back({AssetKind::Material, "material", "Material", [](DecodeInput& in) {
                         std::string error;
                         auto material = Material::Parse(std::move(in.name), in.bytes, error);
                         return DecodedOrMalformed(std::move(material), std::move(error));
                     }});
    // The value comes from BundleManifest itself, as the AssetKind enum has no member for it.
    kinds.push_back({BundleManifest::kKind, "bundlemanifest", "BundleManifest", [](DecodeInput& in) {
                         std::string error;
                         auto manifest = BundleManifest::Parse(std::move(in.name), in.bytes, error);
                         return DecodedOrMalformed(std::move(manifest), std::move(error));
                     }});
}

AssetDecoded DecodedOrMalformed(std::unique_ptr<AssetObject> object, std::string error) {
    // A non-null object wins, and whatever the parser left in error is dropped. Null with an empty
    // error still gets a reason, the general text below.
    if (object) return object;
    return {AssetCode::Malformed, error.empty() ? "the bytes are not an object of this kind" : std::move(error)};
}

AssetDecoded DecodeAsset(DecodeInput in) {
    // The lookup releases the table's lock before the decoder runs, so a decoder may look up kinds
    // itself. The pointer remains good because entries are never moved or removed.
    const AssetKindInfo* info = AssetKinds::Instance().Find(in.kind);
    // No built-in entry uses Any, which gets its own message. Other unknown values are shown as
    // numbers, because AssetKindName would give just "?" for them.
    if (!info)
        return {AssetCode::BadArgument,
                in.kind == AssetKind::Any
                    ? "objects of kind 'any' can't be stored"
                    : "no asset kind has the value " + std::to_string(static_cast<uint32_t>(in.kind))};
    return info->decode(in);
}

}  // namespace tw

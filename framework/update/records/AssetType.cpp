/*
 * Turns an asset kind into text through a switch, with the number as fallback.
 */
#include "framework/update/records/AssetType.h"

namespace M_Core {

std::string AssetTypeName(AssetType mType) {
    // There is no default case, so compilers that warn about unhandled enum values can point out a
    // kind added without a name.
    switch (mType) {
        case AssetType::Shader:
            return "Shader";
        case AssetType::Lua:
            return "Lua";
        case AssetType::UISprite:
            return "UISprite";
        case AssetType::UITexture:
            return "UITexture";
        case AssetType::UIPrefab:
            return "UIPrefab";
        case AssetType::Audio:
            return "Audio";
        case AssetType::FontSystem:
            return "FontSystem";
        case AssetType::FontBitmap:
            return "FontBitmap";
        case AssetType::Animator:
            return "Animator";
        case AssetType::Scene:
            return "Scene";
    }
    // Reached only by values outside the enum's list: 12 gives "12".
    return std::to_string(static_cast<int32_t>(mType));
}

}  // namespace M_Core

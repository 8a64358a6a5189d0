#include "framework/resources/AssetObjectKind.h"

#include <utility>

namespace M_Core {

tw::AssetKind AssetObjectKind(const std::string& mDefineType) {
    static const std::pair<const char*, tw::AssetKind> kinds[] = {
        {"TextAsset", tw::AssetKind::Text},
        {"Texture", tw::AssetKind::Texture},
        {"Sprite", tw::AssetKind::Sprite},
        {"AudioClip", tw::AssetKind::Audio},
        {"Font", tw::AssetKind::Font},
        {"Shader", tw::AssetKind::Shader},
        {"Material", tw::AssetKind::Material},
        // A UI template is a stored scene object tree.
        {"SceneObject", tw::AssetKind::Template},
        {"Template", tw::AssetKind::Template},
        {"AnimatorController", tw::AssetKind::AnimatorController},
    };
    for (auto& [name, kind] : kinds)
        if (mDefineType == name) return kind;
    return tw::AssetKind::Any;
}

std::vector<AssetType> AssetTypesHolding(tw::AssetKind mKind) {
    switch (mKind) {
        case tw::AssetKind::Text:
            return {AssetType::Lua};
        case tw::AssetKind::Texture:
            return {AssetType::UITexture};
        case tw::AssetKind::Sprite:
            return {AssetType::UISprite};
        case tw::AssetKind::Audio:
            return {AssetType::Audio};
        case tw::AssetKind::Font:
            return {AssetType::FontSystem, AssetType::FontBitmap};
        case tw::AssetKind::Shader:
        case tw::AssetKind::Material:
            return {AssetType::Shader};
        case tw::AssetKind::Template:
            return {AssetType::UIPrefab};
        case tw::AssetKind::Scene:
            return {AssetType::Scene};
        case tw::AssetKind::AnimatorController:
            return {AssetType::Animator};
        case tw::AssetKind::Any:
            break;
    }
    std::vector<AssetType> all;
    for (int32_t t = 0; t <= static_cast<int32_t>(AssetType::Scene); ++t)
        all.push_back(static_cast<AssetType>(t));
    return all;
}

}  // namespace M_Core

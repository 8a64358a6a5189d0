#include "framework/resources/AssetObjectKind.h"

#include <algorithm>

#include "engine/assets/AssetKinds.h"
#include "framework/update/records/AssetURL.h"

namespace M_Core {

tw::AssetKind AssetObjectKind(const std::string& mDefineType) {
    // A UI template is a stored scene object tree.
    if (mDefineType == "SceneObject") return tw::AssetKind::Template;
    const tw::AssetKindInfo* info = tw::AssetKinds::Instance().FindTypeName(mDefineType);
    return info ? info->kind : tw::AssetKind::Any;
}

std::vector<AssetType> AssetTypesHolding(tw::AssetKind mKind) {
    // Materials travel in the shader bundle beside the shaders they use.
    if (mKind == tw::AssetKind::Material) return {AssetType::Shader};
    // The bundle kinds whose rule names the object's type; when none does, those whose rule takes
    // any object ("Object": scenes). Every bundle kind for Any.
    std::vector<AssetType> exact, anyObject, all;
    for (const auto& [type, define] : AssetURL::GetAssetDefineDict()) {
        all.push_back(type);
        tw::AssetKind kind = AssetObjectKind(define.type);
        if (kind == mKind) exact.push_back(type);
        if (kind == tw::AssetKind::Any) anyObject.push_back(type);
    }
    std::vector<AssetType>& result = mKind == tw::AssetKind::Any ? all : !exact.empty() ? exact : anyObject;
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace M_Core

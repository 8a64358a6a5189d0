/*
 * Builds the record object for a bundle kind: a factory table keyed by kind is asked first, and
 * the kind's rule decides only when the table has no entry.
 */
#include "framework/resources/AssetRecords.h"

#include <map>

#include "framework/resources/GroupAsset.h"
#include "framework/resources/LuaAsset.h"
#include "framework/resources/SceneAsset.h"
#include "framework/resources/ShaderAsset.h"
#include "framework/resources/SingleAsset.h"

namespace M_Core {

namespace {
template <class T>
std::unique_ptr<Asset> Make() {
    return std::make_unique<T>();
}

std::map<AssetType, AssetRecordFactory>& Factories() {
    // Built on the first call, so AddAssetRecord also works while other statics are still being
    // initialised.
    static std::map<AssetType, AssetRecordFactory> factories = {
        {AssetType::Shader, &Make<ShaderAsset>},
        {AssetType::Lua, &Make<LuaAsset>},
        {AssetType::Scene, &Make<SceneAsset>},
    };
    return factories;
}
}  // namespace

void AddAssetRecord(AssetType mType, AssetRecordFactory mFactory) {
    Factories()[mType] = mFactory;
}

std::unique_ptr<Asset> MakeAssetRecord(AssetType mType, const AssetDefine& mDefine) {
    auto it = Factories().find(mType);
    // A table entry wins over the rule, so isGroup has no effect for a registered kind.
    if (it != Factories().end()) return it->second();
    if (mDefine.isGroup) return std::make_unique<GroupAsset>();
    return std::make_unique<SingleAsset>();
}

}  // namespace M_Core

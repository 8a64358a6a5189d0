#pragma once
// The record class the asset bundle manager makes for each bundle kind. The kinds with a record
// class of their own (Shader, Lua, Scene) are in from the start; a module adds another with
// AddAssetRecord from its kinds hook. Any other kind gets a GroupAsset or a SingleAsset, as its
// rule's isGroup says.
#include <memory>

#include "framework/resources/Asset.h"
#include "framework/update/records/AssetDefine.h"
#include "framework/update/records/AssetType.h"

namespace M_Core {

using AssetRecordFactory = std::unique_ptr<Asset> (*)();

// Replaces the record class of the kind.
void AddAssetRecord(AssetType mType, AssetRecordFactory mFactory);
std::unique_ptr<Asset> MakeAssetRecord(AssetType mType, const AssetDefine& mDefine);

}  // namespace M_Core

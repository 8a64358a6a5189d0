#pragma once
// The engine object kind behind a kind rule's type name ("TextAsset", "Sprite", "SceneObject"...),
// and the bundle kinds that can hold an object of an engine kind.
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "framework/update/records/AssetType.h"

namespace M_Core {

// Any for "Object" and for a name the engine does not know.
tw::AssetKind AssetObjectKind(const std::string& mDefineType);

// Every bundle kind for Any.
std::vector<AssetType> AssetTypesHolding(tw::AssetKind mKind);

}  // namespace M_Core

#pragma once
// How a box obtains its UI template: from the asset bundle manager, kind UIPrefab, at once.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace M_Logic {

// Gets the bundle record's main object (null when it has none); not called when no record
// came back. Runs before the request returns unless the same bundle is already being loaded
// across frames, then when that load completes.
using BoxTemplateLoaded = std::function<void(tw::Object* mMainObject)>;

void LoadBoxTemplate(const std::string& mPrefabName, BoxTemplateLoaded mLoaded);

}  // namespace M_Logic

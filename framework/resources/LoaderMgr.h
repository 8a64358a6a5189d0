#pragma once
// LoaderMgr: loads a list of bundles one after another through the asset bundle manager,
// reports the overall progress every frame and calls one completion callback when the whole
// list is done.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"
#include "framework/update/records/AssetName.h"

namespace M_Logic {

class LoaderMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Logic.LoaderMgr")

    using LoadCompleteFunc = std::function<void()>;
    using LoadProgressFunc = std::function<void(const M_Core::AssetName&, float)>;

    // Starts walking the list from entry 0. A second Load while a list is walked takes over: the
    // earlier list is dropped (its pending entry still loads) and only the new callbacks are
    // called.
    void Load(std::vector<M_Core::AssetName> list, LoadCompleteFunc loadComplete,
              LoadProgressFunc loadProgress = {});

protected:
    void OnUpdate() override;

private:
    void LoadAsset(int32_t index);

    std::optional<std::vector<M_Core::AssetName>> _LoadList;
    int32_t _LoadingIndex = 0;
    float _LoadingProgress = 0;
    LoadCompleteFunc _LoadComplete;
    LoadProgressFunc _LoadProgress;
    // Tells the callbacks of an abandoned walk apart from the current one.
    int64_t _walk = 0;
};

}  // namespace M_Logic

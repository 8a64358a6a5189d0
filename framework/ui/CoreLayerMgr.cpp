/*
 * Keeps the UI layers as records in push order, each pointing to a full-size canvas object under
 * the root. PushLayer adds a record and updates the top and bottom ids, which the getters resolve
 * through Find, falling back to the UI root.
 */
#include "framework/ui/CoreLayerMgr.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Log.h"

namespace M_Core {

void CoreLayerMgr::__OnInit() {
    _cacheLayerObjs.clear();
    // This id stands for "nothing pushed yet" in both members, so it can't serve as a real layer
    // id.
    _topLayerId = DEFAULT_LAYERID;
    _bottomLayerId = DEFAULT_LAYERID;
}

bool CoreLayerMgr::__CheckUIRoot() const {
    return uiRoot.Get() != nullptr;
}

const CoreLayerMgr::Layer* CoreLayerMgr::Find(int32_t mLayerId) const {
    for (auto& [id, layer] : _cacheLayerObjs)
        if (id == mLayerId) return layer.get();
    return nullptr;
}

void CoreLayerMgr::PushLayer(int32_t mLayerId, const std::string& mLayerName) {
    if (!__CheckUIRoot()) {
        Log::Error("CoreLayerMgr uiRoot 未初始化");
        return;
    }
    if (Find(mLayerId)) return;
    // Top and bottom follow push order, not the size of the id: pushing 9, then 5, then 9 again
    // leaves bottom 9 and top 5, since the repeat returned above.
    if (_bottomLayerId == DEFAULT_LAYERID) _bottomLayerId = mLayerId;
    _topLayerId = mLayerId;
    std::string name = mLayerName.empty() ? "layer_" + std::to_string(mLayerId) : mLayerName;
    auto layer = std::make_unique<Layer>(mLayerId, name);
    tw::SceneObject* root = uiRoot.Get();
    // The canvas takes over the root's scene layer number, which is unrelated to mLayerId.
    layer->layerObj = __CreateCanvas(name, root, root->Layer());
    _cacheLayerObjs.emplace_back(mLayerId, std::move(layer));
}

tw::SceneObject* CoreLayerMgr::__CreateCanvas(const std::string& mName, tw::SceneObject* mParent,
                                              int mLayer) {
    auto object = std::make_unique<tw::SceneObject>(mName);
    object->SetLayer(mLayer);
    auto* rect = object->AddComponent<tw::RectTransform>();
    // The parent takes ownership here and the local pointer becomes empty, so later steps go
    // through layerObj and rect.
    tw::SceneObject* layerObj = mParent->AddChild(std::move(object), false);
    // Anchors at opposite corners with zero offsets make the rectangle fill its parent and follow
    // its size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->localPosition = {};
    rect->localScale = tw::Vector3::One();
    rect->localRotation = tw::Quaternion::Identity();
    layerObj->AddComponent<tw::Canvas>()->sortingOrder = 0;
    auto* raycaster = layerObj->AddComponent<tw::GraphicRaycaster>();
    raycaster->ignoreReversedGraphics = true;
    raycaster->blockingObjects = tw::BlockingObjects::None;
    return layerObj;
}

tw::SceneObject* CoreLayerMgr::GetLayer(int32_t mLayerId) const {
    const Layer* layer = Find(mLayerId);
    return layer ? layer->layerObj.Get() : uiRoot.Get();
}

tw::SceneObject* CoreLayerMgr::GetTopLayer() const {
    return _topLayerId == DEFAULT_LAYERID ? uiRoot.Get() : GetLayer(_topLayerId);
}

tw::SceneObject* CoreLayerMgr::GetBottomLayer() const {
    return _bottomLayerId == DEFAULT_LAYERID ? uiRoot.Get() : GetLayer(_bottomLayerId);
}

bool CoreLayerMgr::HasLayer(int32_t mLayerId) const {
    return Find(mLayerId) != nullptr;
}

std::vector<const CoreLayerMgr::Layer*> CoreLayerMgr::Layers() const {
    std::vector<const Layer*> out;
    for (auto& [id, layer] : _cacheLayerObjs) out.push_back(layer.get());
    return out;
}

}  // namespace M_Core

#pragma once
// CoreLayerMgr: the full-screen UI layers under the UI root. Each layer is a child canvas of
// the root; all canvases sort at 0, so a layer pushed later draws over the ones before it.
// Layers are created by PushLayer and never removed; they end with the UI root.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseManager.h"

namespace M_Core {

class CoreLayerMgr : public M_Core::BaseManager {
public:
    TW_TYPE_NAME("M_Core.CoreLayerMgr")

    // One pushed layer: its id, its name and its scene object.
    class Layer {
    public:
        Layer(int32_t mLayerId, std::string mLayerName)
            : _layerId(mLayerId), _layerName(std::move(mLayerName)) {}
        int32_t layerId() const { return _layerId; }
        const std::string& layerName() const { return _layerName; }

        tw::Ref<tw::SceneObject> layerObj;

    private:
        int32_t _layerId;
        std::string _layerName;
    };

    static constexpr int32_t DEFAULT_LAYERID = -10086;

    // The UI root; set by the driver before the first push. Scripts may replace it: existing
    // layers stay under the old root, later pushes go under the new one.
    tw::Ref<tw::SceneObject> uiRoot;

    // Creates the layer under the root; an id that exists already changes nothing. An empty name
    // becomes "layer_<id>".
    void PushLayer(int32_t mLayerId, const std::string& mLayerName = {});
    // The layer's object, or the UI root when no layer has that id.
    tw::SceneObject* GetLayer(int32_t mLayerId) const;
    // The layer pushed last / first, or the UI root before any push.
    tw::SceneObject* GetTopLayer() const;
    tw::SceneObject* GetBottomLayer() const;
    bool HasLayer(int32_t mLayerId) const;

    // The layer records in push order.
    std::vector<const Layer*> Layers() const;
    int32_t TopLayerId() const { return _topLayerId; }
    int32_t BottomLayerId() const { return _bottomLayerId; }

protected:
    void __OnInit() override;

private:
    bool __CheckUIRoot() const;
    tw::SceneObject* __CreateCanvas(const std::string& mName, tw::SceneObject* mParent, int mLayer);
    const Layer* Find(int32_t mLayerId) const;

    std::vector<std::pair<int32_t, std::unique_ptr<Layer>>> _cacheLayerObjs;
    int32_t _topLayerId = DEFAULT_LAYERID;
    int32_t _bottomLayerId = DEFAULT_LAYERID;
};

}  // namespace M_Core

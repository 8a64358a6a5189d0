/*
 * Connects a 3D effect to the flat image once, when the component starts. A camera object is
 * looked up or cloned, a new render texture becomes its target, and the raw image gets that same
 * texture. Without a camera object the start ends before any texture is made.
 */
#include "framework/ui/UIEffect3D.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

namespace M_Component {

tw::SceneObject* UIEffect3D::__CameraObject(const std::string& key) const {
    tw::Runtime* rt = GetRuntime();
    const std::string root = kCameraRoot;
    // Finds a camera made by an earlier call, since the copy below is put beside the template and
    // named with the key.
    if (tw::SceneObject* existing = rt->FindObject(root + "/" + key)) return existing;
    tw::SceneObject* source = rt->FindObject(root + "/" + kCameraTemplate);
    if (!source) {
        Log::Warn("UIEffect3D", "no camera template", root + "/" + kCameraTemplate, "for", key);
        return nullptr;
    }
    tw::SceneObject* cameras = source->Parent();
    tw::SceneObject* copy = Util::CopyGameObject(source, cameras);
    if (!copy) return nullptr;
    copy->SetName(key);
    // Id 0 lands at x = 1000, id 2 at x = 3000.
    copy->GetTransform()->SetPosition({1000.0f * static_cast<float>(id) + 1000.0f, 0, 0});
    copy->SetLayer(source->Layer());
    // Runs only for a new copy; a component that finds an existing camera instantiates no effect.
    if (tw::Template* t = effect.Get(); t && t->Root()) {
        tw::SceneObject* shown = t->Instantiate(copy);
        Util::AddChild(copy, shown);
    }
    return copy;
}

void UIEffect3D::OnStart() {
    std::string key = "uiEffectCamera_" + std::to_string(id);
    tw::SceneObject* cameraObject = __CameraObject(key);
    _key = key;
    if (!cameraObject) return;
    _texture = std::make_unique<tw::RenderTexture>(kTextureSize, kTextureSize, kTextureDepth, tw::RenderTextureFormat::R8);
    if (auto* camera = cameraObject->GetComponent<tw::Camera>()) camera->targetTexture = _texture.get();
    if (auto* image = GetComponent<tw::RawImage>())
        image->texture = _texture.get();
    else
        Log::Warn("UIEffect3D", Owner()->Path(), "has no raw image to show", key);
}

}  // namespace M_Component

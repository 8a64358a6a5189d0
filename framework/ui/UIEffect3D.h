#pragma once
// UIEffect3D: shows a 3D effect inside the flat UI. The effect gets a camera of its own, copied
// from the scene's camera template "Cameras/uiEffectCamera" and put 1000 units from the next
// effect's (x = 1000 * id + 1000), so each looks at an empty region of its own; the camera draws
// into a small render texture that the raw image on this component's object shows. Effects of
// the same id share the camera; the last one's texture is the one it draws into.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/render/RenderTexture.h"

namespace M_Component {

class UIEffect3D : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.UIEffect3D")

    static constexpr const char* kCameraRoot = "Cameras";
    static constexpr const char* kCameraTemplate = "uiEffectCamera";
    static constexpr int kTextureSize = 100;
    static constexpr int kTextureDepth = 2;

    int32_t id = 0;
    tw::Ref<tw::Template> effect;
    std::string _key;  // "uiEffectCamera_<id>", the camera's name

    // This effect's render texture (null before the first frame or when none could be shown).
    tw::RenderTexture* Texture() const { return _texture.get(); }

    static void Reflect(tw::TypeBuilder<UIEffect3D>& t) {
        t.Field("id", &UIEffect3D::id).Field("effect", &UIEffect3D::effect);
    }

protected:
    void OnStart() override;

private:
    // The effect's camera object, made from the template when there is none; null without one.
    tw::SceneObject* __CameraObject(const std::string& key) const;

    // Owned here: the camera and the raw image hold it by handle, so it goes with the component.
    std::unique_ptr<tw::RenderTexture> _texture;
};

}  // namespace M_Component

/*
 * Publishes the render classes to scripts through the binder, giving each a script name, a parent
 * class and descriptions of its members. Fields are bound by member pointer, and the quoted names
 * are what scripts write, so changing one breaks scripts that use it. The components expose only
 * part of what their Reflect functions list; a new field needs its own line here as well.
 */
#include "engine/render/LuaRender.h"

#include "engine/assets/Material.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

void BindRenderScripts(LuaBinder& bind) {
    bind.Class<Material, AssetObject>("Engine.Material", "How a mesh or the sky is drawn: a shader name and colours")
        .Field("color", &Material::color, "The main colour: a mesh's tint, the top of the sky")
        .Field("shader", &Material::shader, "The shader's name as the material file gives it");
    // clearFlags, rect and targetTexture are reflected but not bound here. The two methods undo
    // each other for a point ahead of the camera, because WorldToScreenPoint returns in z the
    // distance that ScreenToWorldPoint needs.
    bind.Class<Camera, Behaviour>("Engine.Camera", "A view of the 3D scene, drawn under the UI")
        .Field("fieldOfView", &Camera::fieldOfView, "The vertical field of view in degrees")
        .Field("orthographic", &Camera::orthographic, "Whether the view is orthographic")
        .Field("orthographicSize", &Camera::orthographicSize, "Half the height of an orthographic view")
        .Field("nearClipPlane", &Camera::nearClipPlane, "Nothing nearer than this is drawn")
        .Field("farClipPlane", &Camera::farClipPlane, "Nothing farther than this is drawn")
        .Field("backgroundColor", &Camera::backgroundColor, "The colour it clears to")
        .Field("cullingMask", &Camera::cullingMask, "Bit i set: objects on layer i are drawn")
        .Field("depth", &Camera::depth, "Cameras draw in increasing depth")
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint,
                {"Where a world point is seen: pixels from the screen's bottom left, z the distance ahead", {"world"}})
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint,
                {"The world point seen at a pixel, z units ahead", {"screen"}});
    // The mesh field is left out, so this binding offers the tint and texture but not the shape.
    bind.Class<MeshRenderer, Behaviour>("Engine.MeshRenderer", "Draws a built-in mesh at its object")
        .Field("material", &MeshRenderer::material, "Its colour tints the mesh; nil: white")
        .Field("texture", &MeshRenderer::texture, "Laid across the mesh; nil: the colour alone");
    bind.Class<Light, Behaviour>("Engine.Light", "A directional light shining along its object's forward")
        .Field("color", &Light::color, "The light's colour")
        .Field("intensity", &Light::intensity, "How strongly it lights");
}

}  // namespace tw

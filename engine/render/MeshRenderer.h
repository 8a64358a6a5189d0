#pragma once
// MeshRenderer: draws a mesh (a built-in shape) at its object, as the cameras that show the
// object's layer see it: in the material's colour, with the texture laid across it, lit by the
// directional lights and the ambient light of the render settings.
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace tw {

class MeshRenderer : public Behaviour {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    std::string TypeName() const override { return kTypeName; }

    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Ref<Material> material;  // none: white
    Ref<Texture> texture;    // the material's main texture; none: the colour alone

    static void Reflect(TypeBuilder<MeshRenderer>& t) {
        t.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material).Field("texture", &MeshRenderer::texture);
    }
};

}  // namespace tw

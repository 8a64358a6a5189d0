#pragma once
// Mesh: triangles to draw in 3D, with a normal and a texture coordinate at each vertex. Front
// faces wind clockwise as seen from outside. The built-in shapes are made once and shared:
//   Cube (1 unit a side), Quad (1x1 in the xy plane, facing -z), Plane (10x10 in the xz plane,
//   facing +y), Sphere (1 unit across). All centred on the origin.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/maths/Math.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;  // v up, as textures are mapped onto meshes
    std::vector<uint32_t> triangles;
};

enum class PrimitiveMesh { None, Cube, Quad, Plane, Sphere };
inline constexpr const char* kPrimitiveMeshNames[] = {"None", "Cube", "Quad", "Plane", "Sphere"};
constexpr std::span<const char* const> EnumNames(PrimitiveMesh) {
    return kPrimitiveMeshNames;
}
template <>
struct FieldCodec<PrimitiveMesh> : NamedEnumCodec<PrimitiveMesh> {};

// The shared built-in mesh; null for None.
const Mesh* BuiltInMesh(PrimitiveMesh shape);

}  // namespace tw

/*
 * Builds the built-in shapes in code and hands out shared, read-only pointers to them. The flat
 * shapes are put together from Face, while the sphere is a grid of latitude rows and longitude
 * columns. Vertices, normals and uv are parallel arrays that must grow together, since one
 * triangle index picks from all three.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace tw {

namespace {

// A square face: corners a, b, c, d clockwise as seen from the side its normal points to.
void Face(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Indices count from the vertices already present, so faces can be appended: a cube's second
    // face starts at 4 and adds 4, 5, 6, 4, 6, 7. Faces share no vertices, which keeps each normal
    // flat.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh MakeCube() {
    Mesh m;
    const float h = 0.5f;
    // Each face seen from outside: bottom left, top left, top right, bottom right.
    Face(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    Face(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back (+z)
    Face(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    Face(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    Face(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    Face(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    Face(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

Mesh MakePlane() {
    Mesh m;
    Face(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

Mesh MakeSphere() {
    Mesh m;
    const int rings = 12, segments = 24;
    const float pi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r) {
        float lat = pi * r / rings;  // 0 at the top
        // The last column repeats the first one's positions with u 1 instead of 0; without it the
        // final strip would run the texture backwards. That makes 13 rows of 25 vertices.
        for (int s = 0; s <= segments; ++s) {
            float lon = 2 * pi * s / segments;
            Vector3 n{std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)};
            m.vertices.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uv.push_back({static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b lies one row below a: for r 0, s 0 they are 0 and 25, giving 0, 1, 25 and 1, 26,
            // 25, clockwise from outside.
            auto a = static_cast<uint32_t>(r * (segments + 1) + s), b = a + segments + 1;
            m.triangles.insert(m.triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

}  // namespace

const Mesh* BuiltInMesh(PrimitiveMesh shape) {
    // The first call builds all four shapes, whichever is asked for; they last until the program
    // exits, so callers must not free them.
    static const Mesh cube = MakeCube(), quad = MakeQuad(), plane = MakePlane(), sphere = MakeSphere();
    switch (shape) {
        case PrimitiveMesh::Cube: return &cube;
        case PrimitiveMesh::Quad: return &quad;
        case PrimitiveMesh::Plane: return &plane;
        case PrimitiveMesh::Sphere: return &sphere;
        case PrimitiveMesh::None: return nullptr;
    }
    // Reached only by a value outside the enum, which gets null just as None does.
    return nullptr;
}

}  // namespace tw

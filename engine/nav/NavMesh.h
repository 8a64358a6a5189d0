#pragma once
// NavMesh: the walkable polygons of a runtime in world space, joined wherever two of them share
// a stretch of edge (the same two corners, or one edge lying along part of the other, as a door
// along a room's wall), and the two queries agents need: the point of the mesh nearest
// a point, and a path between two points. A path is found by A* over the polygons through their
// shared edges and then pulled straight with the funnel method, so it turns only at corners of
// the area. The search works seen from above (x, z); heights follow the polygons.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/maths/Math.h"

namespace tw {

// A join: the polygon across and the stretch of edge shared with it.
struct NavLink {
    int32_t polygon = -1;
    Vector3 a, b;
};

struct NavPath {
    std::vector<Vector3> corners;  // the start (on the mesh) first, the end last
    bool partial = false;          // the destination can't be reached: the end is the nearest point that can
};

class NavMesh {
public:
    void Clear();
    // Adds a convex polygon (CheckNavPolygon finds it walkable); Link joins the polygons.
    void AddPolygon(std::span<const Vector3> points);
    // Joins polygons that share an edge; call once after the last AddPolygon.
    void Link();

    bool Empty() const { return _polys.empty(); }
    size_t PolygonCount() const { return _polys.size(); }
    // The polygons joined to `polygon`.
    std::span<const NavLink> Links(int32_t polygon) const;

    // The point of the mesh nearest p and its polygon; false on an empty mesh.
    bool ClosestPoint(Vector3 p, Vector3& out, int32_t* polygon = nullptr) const;
    // A path from the mesh point nearest `from` to the one nearest `to`; false on an empty mesh.
    bool FindPath(Vector3 from, Vector3 to, NavPath& path) const;

private:
    struct Poly {
        uint32_t first = 0, count = 0;          // corners in _verts
        uint32_t firstLink = 0, linkCount = 0;  // joins in _links
        float sign = 1;                 // +1 counter-clockwise seen from above (x right, z up), else -1
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
        Vector3 centre;
    };
    Vector3 ClosestOnPolygon(int32_t poly, Vector3 p) const;
    float HeightAt(const Poly& poly, float x, float z) const;

    std::vector<Vector3> _verts;
    std::vector<NavLink> _links;  // by polygon
    std::vector<Poly> _polys;
};

}  // namespace tw

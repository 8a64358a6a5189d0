#pragma once
// NavWorld: the walkable areas of one runtime and the mesh made of them (a runtime service).
// The mesh is rebuilt when it is asked for after an area joined, left or was refreshed, or when
// an area's object has moved, turned or scaled (looked at once per frame). Polygons that would
// go past the world's limit, or that a placement makes unusable (a scale of 0, a turn that stands
// them on edge), are left out with one error naming the area.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/maths/Math.h"
#include "engine/nav/NavMesh.h"

namespace tw {

class NavArea;
class Runtime;

class NavWorld {
public:
    explicit NavWorld(Runtime& runtime) : _runtime(runtime) {}

    void Add(NavArea* area);
    void Remove(NavArea* area);
    void MarkChanged() { _dirty = true; }
    size_t AreaCount() const { return _areas.size(); }

    // The mesh of the areas as they are now.
    const NavMesh& Mesh();
    // Counts the mesh's rebuilds: a path found on an older revision is out of date.
    uint64_t Revision();

private:
    struct Placement {
        Vector3 position, scale;
        Quaternion rotation;
        bool operator==(const Placement&) const = default;
    };
    void CheckPlacements();
    void Rebuild();

    Runtime& _runtime;
    std::vector<Ref<NavArea>> _areas;
    std::vector<Placement> _placements;  // of each area at the last rebuild
    NavMesh _mesh;
    bool _dirty = true;
    uint64_t _revision = 0;
    int64_t _checkedFrame = -1;
};

}  // namespace tw

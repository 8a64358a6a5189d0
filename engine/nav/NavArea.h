#pragma once
// NavArea: a walkable area on a scene object, made of convex polygons in the object's local
// space. Polygons of every enabled area of a runtime form one walking mesh; two polygons are
// joined where they share a stretch of edge (corner for corner, or one edge along part of the
// other; within a thousandth of a unit), also across areas. The mesh follows the areas: it is rebuilt when an area joins, leaves or moves; after
// changing `polygons` in code, call Refresh.
//
//   {"type": "NavArea", "polygons": [[[0,0,0],[10,0,0],[10,0,10],[0,0,10]],
//                                    [[10,0,0],[20,0,0],[20,0,10],[10,0,10]]]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavPolygon.h"

namespace tw {

class NavArea : public Behaviour {
public:
    static constexpr const char* kTypeName = "NavArea";
    std::string TypeName() const override { return kTypeName; }

    std::vector<NavPolygon> polygons;

    // Takes up changed polygons at the next query.
    void Refresh();

    static void Reflect(TypeBuilder<NavArea>& t) { t.Field("polygons", &NavArea::polygons); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Runtime* _joined = nullptr;
};

}  // namespace tw

/*
 * Merges the registered areas into one world-space mesh, rebuilt only when somebody asks for it.
 * Add and Remove just set _dirty; Mesh and Revision first look for moved areas, at most once per
 * frame, and then rebuild if needed. The revision number rises with each rebuild, so a caller that
 * stored it can tell that its path is out of date.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavArea.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
std::string AreaName(const NavArea& area) {
    return "NavArea on '" + (area.Owner() ? area.Owner()->Path() : std::string("?")) + "'";
}
}  // namespace

void NavWorld::Add(NavArea* area) {
    for (auto& a : _areas)
        if (a.Get() == area) return;
    _areas.emplace_back(area);
    _dirty = true;
}

void NavWorld::Remove(NavArea* area) {
    auto it = std::find_if(_areas.begin(), _areas.end(),
                           [area](const Ref<NavArea>& r) { return r.Identity() == area; });
    if (it == _areas.end()) return;
    _areas.erase(it);
    _dirty = true;
}

const NavMesh& NavWorld::Mesh() {
    // Called for its effect: it brings _mesh up to date before the reference is handed out.
    Revision();
    return _mesh;
}

uint64_t NavWorld::Revision() {
    // An area moved after the frame's first query is therefore noticed in a later frame, while Add
    // and Remove take effect at the next query.
    if (_runtime.Time().frameCount != _checkedFrame) CheckPlacements();
    if (_dirty) Rebuild();
    return _revision;
}

void NavWorld::CheckPlacements() {
    _checkedFrame = _runtime.Time().frameCount;
    if (_dirty) return;
    // _placements[i] belongs to _areas[i], so the comparison below needs equal lengths.
    if (_placements.size() != _areas.size()) {
        _dirty = true;
        return;
    }
    for (size_t i = 0; i < _areas.size() && !_dirty; ++i) {
        const NavArea* area = _areas[i].Get();
        const Transform* t = area ? area->GetTransform() : nullptr;
        if (!t || !(Placement{t->Position(), t->LossyScale(), t->Rotation()} == _placements[i]))
            _dirty = true;
    }
}

void NavWorld::Rebuild() {
    _dirty = false;
    ++_revision;
    _mesh.Clear();
    _placements.clear();
    // Areas destroyed without leaving (their memory is gone) drop out here.
    std::erase_if(_areas, [](const Ref<NavArea>& r) { return !r.Get(); });
    size_t total = 0;
    std::vector<Vector3> world;
    for (auto& ref : _areas) {
        const NavArea& area = *ref.Get();
        const Transform* t = area.GetTransform();
        _placements.push_back({t->Position(), t->LossyScale(), t->Rotation()});
        size_t skipped = 0;
        std::string firstProblem;
        for (size_t i = 0; i < area.polygons.size(); ++i) {
            if (total == NavLimits::kMaxWorldPolygons) {
                EngineLog::Error(AreaName(area) + ": polygons from " + std::to_string(i) +
                                 " on left out; the walkable areas of a runtime hold at most " +
                                 std::to_string(NavLimits::kMaxWorldPolygons) + " polygons");
                break;
            }
            const auto& local = area.polygons[i].points;
            world.resize(local.size());
            for (size_t k = 0; k < local.size(); ++k) world[k] = t->TransformPoint(local[k]);
            // Checked in world space because the transform can spoil a good polygon: a scale of 0
            // on x leaves it no area seen from above. A rejected polygon is skipped and counted,
            // giving one log line per area instead of one per polygon.
            if (NavStatus check = CheckNavPolygon(world); !check) {
                if (skipped++ == 0) firstProblem = "polygon " + std::to_string(i) + ": " + check.Message();
                continue;
            }
            _mesh.AddPolygon(world);
            ++total;
        }
        if (skipped)
            EngineLog::Error(AreaName(area) + ": " + std::to_string(skipped) +
                             " polygon(s) left out, first " + firstProblem);
    }
    // Joins polygons across areas too, so it has to wait until the last one is in.
    _mesh.Link();
}

}  // namespace tw

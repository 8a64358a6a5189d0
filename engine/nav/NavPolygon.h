#pragma once
// NavPolygon: one convex piece of a walkable area, its corners in the area object's local space.
// Authored as a bare array of points, in either winding:
//   "polygons": [[[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]], ...]
// Loading checks the counts before reading the points and each polygon's shape seen from above
// (convex, not flat, finite), so a bad area fails where it is written, naming the limit.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/nav/NavResult.h"

namespace tw {

struct NavPolygon {
    std::vector<Vector3> points;
    bool operator==(const NavPolygon&) const = default;
};

struct NavLimits {
    static constexpr size_t kMaxPolygonPoints = 32;     // corners of one polygon
    static constexpr size_t kMaxAreaPolygons = 16384;   // polygons of one area
    static constexpr size_t kMaxWorldPolygons = 65536;  // polygons of every area of a runtime
};

// Whether the points make a walkable polygon: 3 to kMaxPolygonPoints of them (TooLarge), finite,
// with an area and convex seen from above (Malformed); the message says what is wrong.
NavStatus CheckNavPolygon(std::span<const Vector3> points);

template <>
struct FieldCodec<NavPolygon> {
    static Json Save(const NavPolygon& v, RefContext& ctx) {
        return FieldCodec<std::vector<Vector3>>::Save(v.points, ctx);
    }
    static void Load(NavPolygon& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (!j.is_array()) FieldTypeError(path, "an array of points", j);
        if (j.size() < 3 || j.size() > NavLimits::kMaxPolygonPoints)
            throw ContentError(path + ": " + std::to_string(j.size()) + " points; a polygon has 3 to " +
                               std::to_string(NavLimits::kMaxPolygonPoints));
        std::vector<Vector3> points;
        FieldCodec<std::vector<Vector3>>::Load(points, j, ctx, path);
        if (NavStatus check = CheckNavPolygon(points); !check)
            throw ContentError(path + ": " + check.Message());
        v.points = std::move(points);
    }
};

template <>
struct FieldCodec<std::vector<NavPolygon>> {
    static Json Save(const std::vector<NavPolygon>& v, RefContext& ctx) {
        Json a = Json::array();
        for (const auto& p : v) a.push_back(FieldCodec<NavPolygon>::Save(p, ctx));
        return a;
    }
    static void Load(std::vector<NavPolygon>& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (!j.is_array()) FieldTypeError(path, "an array of polygons", j);
        if (j.size() > NavLimits::kMaxAreaPolygons)
            throw ContentError(path + ": " + std::to_string(j.size()) + " polygons; an area holds at most " +
                               std::to_string(NavLimits::kMaxAreaPolygons));
        std::vector<NavPolygon> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<NavPolygon>::Load(out[i], j[i], ctx, path + "/" + std::to_string(i));
        v = std::move(out);
    }
};

}  // namespace tw

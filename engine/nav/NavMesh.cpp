#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <utility>

namespace tw {

namespace {

// Seen from above: the plane (x, z), counter-clockwise positive.
float Cross2(Vector3 u, Vector3 v) {
    return u.x * v.z - u.z * v.x;
}
// Twice the signed area of the triangle a b c, in the sense the funnel below uses: positive when c
// lies to the right of a -> b (clockwise).
float TriArea2(Vector3 a, Vector3 b, Vector3 c) {
    return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
}
bool SameSpot(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < 1e-10f;
}
float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

// The point of segment a-b nearest p seen from above, with its height along the segment.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
    return Vector3::Lerp(a, b, t);
}

// Welded corner: positions equal to a thousandth of a unit are one corner.
struct CornerKey {
    int64_t x, y, z;
    bool operator==(const CornerKey&) const = default;
};
struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        size_t h = std::hash<int64_t>()(k.x);
        h = h * 1000003u ^ std::hash<int64_t>()(k.y);
        return h * 1000003u ^ std::hash<int64_t>()(k.z);
    }
};
CornerKey KeyOf(Vector3 p) {
    return {std::llround(static_cast<double>(p.x) * 1000), std::llround(static_cast<double>(p.y) * 1000),
            std::llround(static_cast<double>(p.z) * 1000)};
}

// Pulls a path straight through the portals (left and right ends as seen walking through them),
// the first and the last portal being the start and the end point.
std::vector<Vector3> Funnel(const std::vector<std::pair<Vector3, Vector3>>& portals) {
    std::vector<Vector3> corners;
    // A corner met again from the next portal (several portals share it) is kept once.
    auto addCorner = [&corners](Vector3 c) {
        if (corners.empty() || !SameSpot(corners.back(), c) || std::fabs(corners.back().y - c.y) > 1e-4f)
            corners.push_back(c);
    };
    Vector3 apex = portals[0].first, left = portals[0].first, right = portals[0].second;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    addCorner(apex);
    for (size_t i = 1; i < portals.size(); ++i) {
        Vector3 l = portals[i].first, r = portals[i].second;
        // The right side closes in, unless it would cross the left: then the left end is a corner.
        if (TriArea2(apex, right, r) <= 0) {
            if (SameSpot(apex, right) || TriArea2(apex, left, r) > 0) {
                right = r;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                addCorner(apex);
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
        if (TriArea2(apex, left, l) >= 0) {
            if (SameSpot(apex, left) || TriArea2(apex, right, l) < 0) {
                left = l;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                addCorner(apex);
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    Vector3 end = portals.back().first;
    if (!SameSpot(corners.back(), end) || corners.size() == 1)
        corners.push_back(end);
    else
        corners.back() = end;
    return corners;
}

}  // namespace

void NavMesh::Clear() {
    _verts.clear();
    _links.clear();
    _polys.clear();
}

void NavMesh::AddPolygon(std::span<const Vector3> points) {
    Poly p;
    p.first = static_cast<uint32_t>(_verts.size());
    p.count = static_cast<uint32_t>(points.size());
    p.minX = p.maxX = points[0].x;
    p.minZ = p.maxZ = points[0].z;
    float area = 0;
    Vector3 sum;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 &a = points[i], &b = points[(i + 1) % points.size()];
        area += a.x * b.z - b.x * a.z;
        sum += a;
        p.minX = std::min(p.minX, a.x);
        p.maxX = std::max(p.maxX, a.x);
        p.minZ = std::min(p.minZ, a.z);
        p.maxZ = std::max(p.maxZ, a.z);
        _verts.push_back(a);
        _links.push_back(-1);
    }
    p.sign = area > 0 ? 1.0f : -1.0f;
    p.centre = sum / static_cast<float>(points.size());
    _polys.push_back(p);
}

void NavMesh::Link() {
    std::unordered_map<CornerKey, uint32_t, CornerKeyHash> cornerIds;
    std::vector<uint32_t> ids(_verts.size());
    for (size_t v = 0; v < _verts.size(); ++v)
        ids[v] =
            cornerIds.try_emplace(KeyOf(_verts[v]), static_cast<uint32_t>(cornerIds.size())).first->second;
    // An edge is joined to the first other polygon found with the same two corners.
    std::unordered_map<uint64_t, std::pair<int32_t, uint32_t>> open;  // corner pair -> polygon, edge
    for (size_t pi = 0; pi < _polys.size(); ++pi) {
        const Poly& p = _polys[pi];
        for (uint32_t k = 0; k < p.count; ++k) {
            uint32_t e = p.first + k, a = ids[e], b = ids[p.first + (k + 1) % p.count];
            if (a == b) continue;
            uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            auto [it, fresh] = open.try_emplace(key, static_cast<int32_t>(pi), e);
            if (fresh || it->second.first < 0 || it->second.first == static_cast<int32_t>(pi)) continue;
            _links[e] = it->second.first;
            _links[it->second.second] = static_cast<int32_t>(pi);
            it->second.first = -1;  // taken: a third polygon on this edge stays apart
        }
    }
}

int32_t NavMesh::Neighbour(int32_t polygon, size_t edge) const {
    if (polygon < 0 || static_cast<size_t>(polygon) >= _polys.size() || edge >= _polys[polygon].count)
        return -1;
    return _links[_polys[polygon].first + edge];
}

float NavMesh::HeightAt(const Poly& poly, float x, float z) const {
    // The fan of triangles from the first corner: the one holding (x, z), or the nearest miss.
    const Vector3* v = &_verts[poly.first];
    float bestY = v[0].y, bestMin = -std::numeric_limits<float>::infinity();
    for (uint32_t i = 1; i + 1 < poly.count; ++i) {
        Vector3 a = v[0], b = v[i], c = v[i + 1];
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (d == 0) continue;
        float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        float wc = 1 - wa - wb;
        float worst = std::min({wa, wb, wc});
        if (worst > bestMin) {
            bestMin = worst;
            bestY = wa * a.y + wb * b.y + wc * c.y;
        }
        if (worst >= 0) break;
    }
    return bestY;
}

Vector3 NavMesh::ClosestOnPolygon(int32_t index, Vector3 p) const {
    const Poly& poly = _polys[index];
    const Vector3* v = &_verts[poly.first];
    bool inside = true;
    for (uint32_t k = 0; k < poly.count && inside; ++k)
        if (Cross2(v[(k + 1) % poly.count] - v[k], p - v[k]) * poly.sign < 0) inside = false;
    if (inside) return {p.x, HeightAt(poly, p.x, p.z), p.z};
    Vector3 best;
    float bestD = std::numeric_limits<float>::infinity();
    for (uint32_t k = 0; k < poly.count; ++k) {
        Vector3 c = ClosestOnSegment(v[k], v[(k + 1) % poly.count], p);
        float dx = c.x - p.x, dz = c.z - p.z, d = dx * dx + dz * dz;
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

bool NavMesh::ClosestPoint(Vector3 p, Vector3& out, int32_t* polygon) const {
    float bestD = std::numeric_limits<float>::infinity();
    int32_t best = -1;
    for (size_t i = 0; i < _polys.size(); ++i) {
        const Poly& poly = _polys[i];
        // Seen from above the polygon is no nearer than its box.
        float bx = std::max({poly.minX - p.x, 0.0f, p.x - poly.maxX});
        float bz = std::max({poly.minZ - p.z, 0.0f, p.z - poly.maxZ});
        if (bx * bx + bz * bz >= bestD) continue;
        Vector3 c = ClosestOnPolygon(static_cast<int32_t>(i), p);
        Vector3 d = c - p;
        float d2 = Vector3::Dot(d, d);
        if (d2 < bestD) {
            bestD = d2;
            best = static_cast<int32_t>(i);
            out = c;
        }
    }
    if (polygon) *polygon = best;
    return best >= 0;
}

bool NavMesh::FindPath(Vector3 from, Vector3 to, NavPath& path) const {
    path = {};
    Vector3 start, end;
    int32_t startPoly = -1, endPoly = -1;
    if (!ClosestPoint(from, start, &startPoly) || !ClosestPoint(to, end, &endPoly)) return false;

    // A* over polygons; a polygon's place is the middle of the edge it was entered by.
    const size_t n = _polys.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int32_t> parent(n, -1), parentEdge(n, -1);
    std::vector<Vector3> place(n);
    std::vector<uint8_t> closed(n, 0);
    using Entry = std::pair<float, int32_t>;  // estimate, polygon: ties go to the lower index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[startPoly] = 0;
    place[startPoly] = start;
    open.push({Distance(start, end), startPoly});
    int32_t nearest = startPoly;
    float nearestD = std::numeric_limits<float>::infinity();
    bool reached = false;
    while (!open.empty()) {
        int32_t p = open.top().second;
        open.pop();
        if (closed[p]) continue;
        closed[p] = 1;
        if (p == endPoly) {
            reached = true;
            break;
        }
        float d = Distance(ClosestOnPolygon(p, end), end);
        if (d < nearestD) {
            nearestD = d;
            nearest = p;
        }
        const Poly& poly = _polys[p];
        for (uint32_t k = 0; k < poly.count; ++k) {
            int32_t q = _links[poly.first + k];
            if (q < 0 || closed[q]) continue;
            Vector3 mid = (_verts[poly.first + k] + _verts[poly.first + (k + 1) % poly.count]) * 0.5f;
            float g = cost[p] + Distance(place[p], mid);
            if (g >= cost[q]) continue;
            cost[q] = g;
            place[q] = mid;
            parent[q] = p;
            parentEdge[q] = static_cast<int32_t>(poly.first + k);
            open.push({g + Distance(mid, end), q});
        }
    }
    int32_t last = endPoly;
    if (!reached) {
        last = nearest;
        end = ClosestOnPolygon(nearest, end);
        path.partial = true;
    }

    // The walk's polygons from last back to the start, then its portals in walking order.
    std::vector<int32_t> chain;
    for (int32_t p = last; p >= 0; p = parent[p]) chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    std::vector<std::pair<Vector3, Vector3>> portals;
    portals.reserve(chain.size() + 1);
    portals.push_back({start, start});
    for (size_t i = 1; i < chain.size(); ++i) {
        int32_t from = chain[i - 1];
        const Poly& poly = _polys[from];
        uint32_t e = static_cast<uint32_t>(parentEdge[chain[i]]);
        Vector3 a = _verts[e], b = _verts[poly.first + (e - poly.first + 1) % poly.count];
        // Walking out of `from`: the end on the walker's left comes first.
        if (Cross2(b - a, poly.centre - a) > 0)
            portals.push_back({b, a});
        else
            portals.push_back({a, b});
    }
    portals.push_back({end, end});
    path.corners = Funnel(portals);
    return true;
}

}  // namespace tw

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
    static uint64_t Mix(uint64_t h) {  // splitmix64's finaliser: neighbouring cells spread apart
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebull;
        return h ^ (h >> 31);
    }
    size_t operator()(const CornerKey& k) const {
        return Mix(static_cast<uint64_t>(k.x) ^ Mix(static_cast<uint64_t>(k.y) ^ Mix(static_cast<uint64_t>(k.z))));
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
    }
    p.sign = area > 0 ? 1.0f : -1.0f;
    p.centre = sum / static_cast<float>(points.size());
    _polys.push_back(p);
}

void NavMesh::Link() {
    struct Join {
        int32_t p, q;
        Vector3 a, b;
    };
    std::vector<Join> joins;
    const size_t edges = _verts.size();
    std::vector<int32_t> polyOf(edges);
    for (size_t pi = 0; pi < _polys.size(); ++pi)
        for (uint32_t k = 0; k < _polys[pi].count; ++k)
            polyOf[_polys[pi].first + k] = static_cast<int32_t>(pi);
    auto edgeEnd = [this, &polyOf](size_t e) {
        const Poly& p = _polys[polyOf[e]];
        return _verts[p.first + (e - p.first + 1) % p.count];
    };

    // Edges with the same two corners: joined to the first other polygon found.
    std::unordered_map<CornerKey, uint32_t, CornerKeyHash> cornerIds;
    cornerIds.reserve(edges);
    std::vector<uint32_t> ids(edges);
    for (size_t v = 0; v < edges; ++v)
        ids[v] =
            cornerIds.try_emplace(KeyOf(_verts[v]), static_cast<uint32_t>(cornerIds.size())).first->second;
    std::vector<uint8_t> shared(edges, 0);
    std::unordered_map<uint64_t, uint32_t> open;  // corner pair -> the edge waiting for its partner
    open.reserve(edges);
    for (size_t e = 0; e < edges; ++e) {
        const Poly& p = _polys[polyOf[e]];
        uint32_t a = ids[e], b = ids[p.first + (e - p.first + 1) % p.count];
        if (a == b) continue;
        uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
        auto [it, fresh] = open.try_emplace(key, static_cast<uint32_t>(e));
        if (fresh) continue;
        uint32_t other = it->second;
        if (shared[other] || polyOf[other] == polyOf[e])
            continue;  // a third polygon on this edge stays apart
        shared[other] = shared[e] = 1;
        joins.push_back({polyOf[other], polyOf[e], _verts[e], edgeEnd(e)});
    }

    // Edges along part of another (a door in a room's wall): found through a grid of cells over
    // the edges still free, each edge entered in the cells it passes.
    std::vector<uint32_t> free;
    float totalLength = 0, longest = 0;
    for (size_t e = 0; e < edges; ++e) {
        if (shared[e]) continue;
        free.push_back(static_cast<uint32_t>(e));
        Vector3 d = edgeEnd(e) - _verts[e];
        float len = std::sqrt(d.x * d.x + d.z * d.z);
        totalLength += len;
        longest = std::max(longest, len);
    }
    if (free.size() > 1) {
        const float cell = std::max({totalLength / static_cast<float>(free.size()), longest / 1024, 1e-2f});
        auto cellOf = [cell](float x, float z) {
            return CornerKey{static_cast<int64_t>(std::floor(x / cell)), 0,
                             static_cast<int64_t>(std::floor(z / cell))};
        };
        std::unordered_map<CornerKey, std::vector<uint32_t>, CornerKeyHash> grid;
        for (uint32_t e : free) {
            Vector3 a = _verts[e], b = edgeEnd(e);
            float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
            int samples = static_cast<int>(std::ceil(len / (cell * 0.5f))) + 1;
            CornerKey last{INT64_MIN, 0, INT64_MIN};
            for (int i = 0; i <= samples; ++i) {
                Vector3 at = Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(samples));
                CornerKey c = cellOf(at.x, at.z);
                if (c == last) continue;
                grid[c].push_back(e);
                last = c;
            }
        }
        // Pairs of edges of different polygons near an end of one of them, each once.
        std::vector<uint64_t> pairs;
        for (uint32_t f : free) {
            for (Vector3 end : {_verts[f], edgeEnd(f)}) {
                CornerKey c = cellOf(end.x, end.z);
                for (int64_t dx = -1; dx <= 1; ++dx)
                    for (int64_t dz = -1; dz <= 1; ++dz) {
                        auto it = grid.find({c.x + dx, 0, c.z + dz});
                        if (it == grid.end()) continue;
                        for (uint32_t e : it->second)
                            if (polyOf[e] != polyOf[f])
                                pairs.push_back((static_cast<uint64_t>(std::min(e, f)) << 32) |
                                                std::max(e, f));
                    }
            }
        }
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        constexpr float kOnLine = 1e-3f, kHeight = 1e-2f;
        for (uint64_t pair : pairs) {
            uint32_t along = static_cast<uint32_t>(pair >> 32), other = static_cast<uint32_t>(pair);
            // One along the other (measured on the longer one's line): both ends of the shorter on
            // that line, a shared stretch longer than the tolerance, the same heights there, and
            // the two polygons on either side of it.
            Vector3 a = _verts[along], b = edgeEnd(along), p = _verts[other], q = edgeEnd(other);
            if ((b - a).Length() < (q - p).Length()) {
                std::swap(a, p);
                std::swap(b, q);
                std::swap(along, other);
            }
            Vector3 ab = b - a;
            float len = std::sqrt(ab.x * ab.x + ab.z * ab.z);
            if (len <= kOnLine) continue;
            Vector3 u{ab.x / len, 0, ab.z / len};
            if (std::fabs(Cross2(u, p - a)) > kOnLine || std::fabs(Cross2(u, q - a)) > kOnLine) continue;
            float tp = Vector3::Dot(u, p - a), tq = Vector3::Dot(u, q - a);
            float s0 = std::max(0.0f, std::min(tp, tq)), s1 = std::min(len, std::max(tp, tq));
            if (s1 - s0 <= kOnLine) continue;
            if (Cross2(u, _polys[polyOf[along]].centre - a) * Cross2(u, _polys[polyOf[other]].centre - a) >=
                0)
                continue;
            Vector3 e0 = Vector3::Lerp(a, b, s0 / len), e1 = Vector3::Lerp(a, b, s1 / len);
            Vector3 f0 = Vector3::Lerp(p, q, (s0 - tp) / (tq - tp)),
                    f1 = Vector3::Lerp(p, q, (s1 - tp) / (tq - tp));
            if (std::fabs(e0.y - f0.y) > kHeight || std::fabs(e1.y - f1.y) > kHeight) continue;
            joins.push_back({polyOf[along], polyOf[other], e0, e1});
        }
    }

    // By polygon, in the order found.
    for (auto& p : _polys) p.linkCount = 0;
    for (const Join& j : joins) {
        ++_polys[j.p].linkCount;
        ++_polys[j.q].linkCount;
    }
    uint32_t next = 0;
    for (auto& p : _polys) {
        p.firstLink = next;
        next += p.linkCount;
        p.linkCount = 0;
    }
    _links.assign(next, NavLink{});
    for (const Join& j : joins) {
        _links[_polys[j.p].firstLink + _polys[j.p].linkCount++] = {j.q, j.a, j.b};
        _links[_polys[j.q].firstLink + _polys[j.q].linkCount++] = {j.p, j.a, j.b};
    }
}

std::span<const NavLink> NavMesh::Links(int32_t polygon) const {
    if (polygon < 0 || static_cast<size_t>(polygon) >= _polys.size()) return {};
    const Poly& p = _polys[polygon];
    return {_links.data() + p.firstLink, p.linkCount};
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
    std::vector<int32_t> parent(n, -1), parentLink(n, -1);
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
        for (uint32_t k = 0; k < poly.linkCount; ++k) {
            const NavLink& link = _links[poly.firstLink + k];
            int32_t q = link.polygon;
            if (closed[q]) continue;
            Vector3 mid = (link.a + link.b) * 0.5f;
            float g = cost[p] + Distance(place[p], mid);
            if (g >= cost[q]) continue;
            cost[q] = g;
            place[q] = mid;
            parent[q] = p;
            parentLink[q] = static_cast<int32_t>(poly.firstLink + k);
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
        const NavLink& link = _links[parentLink[chain[i]]];
        Vector3 a = link.a, b = link.b, centre = _polys[chain[i - 1]].centre;
        // Walking out of the previous polygon: the end on the walker's left comes first.
        if (Cross2(b - a, centre - a) > 0)
            portals.push_back({b, a});
        else
            portals.push_back({a, b});
    }
    portals.push_back({end, end});
    path.corners = Funnel(portals);
    return true;
}

}  // namespace tw

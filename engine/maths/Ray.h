/*
 * Casts rays against boxes that are grown point by point. A Bounds starts from Empty(), takes in
 * points or other boxes through Encapsulate, and is then tested with IntersectRay. Distances along
 * a ray are true lengths only while its direction has unit length.
 */
#pragma once
// Ray: a half line from an origin along a direction (kept unit length), and axis-aligned bounds.
#include <utility>

#include "engine/maths/Math.h"

namespace tw {

struct Ray {
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vector3 min, max;
    // Inside out, so the first point wins both fmin and fmax: x = 5 turns 1e30 and -1e30 into 5
    // and 5.
    static Bounds Empty() { return {{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}}; }
    void Encapsulate(Vector3 p) {
        min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
        max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
    Vector3 Center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
    // Where the ray enters and leaves the box within [0, maxDistance]; false when it misses.
    bool IntersectRay(const Ray& r, float maxDistance, float& enter) const;
};

// Narrows [t0, t1] by each axis's pair of planes. From z = -5 along +z, a box from -1 to 1 gives
// tn = 4 and tf = 6, so enter = 4; with maxDistance 3 it misses. An origin inside gives 0, and a
// miss leaves enter untouched.
inline bool Bounds::IntersectRay(const Ray& r, float maxDistance, float& enter) const {
    float t0 = 0, t1 = maxDistance;
    const float o[3] = {r.origin.x, r.origin.y, r.origin.z};
    const float d[3] = {r.direction.x, r.direction.y, r.direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these planes never crosses them, and dividing by zero would bring
        // infinities or NaN into the comparisons.
        if (d[a] == 0) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float inv = 1.0f / d[a];
        float tn = (lo[a] - o[a]) * inv, tf = (hi[a] - o[a]) * inv;
        if (tn > tf) std::swap(tn, tf);
        t0 = tn > t0 ? tn : t0;
        t1 = tf < t1 ? tf : t1;
        if (t0 > t1) return false;
    }
    enter = t0;
    return true;
}

}  // namespace tw

/*
 * Decides whether points form a usable convex polygon seen from above, in either winding. Count
 * and finiteness are tested first, so the geometry below works on real numbers; the first failure
 * found is returned with a message.
 */
#include "engine/nav/NavPolygon.h"

#include <cmath>
#include <numbers>

namespace tw {

NavStatus CheckNavPolygon(std::span<const Vector3> points) {
    const size_t n = points.size();
    if (n < 3 || n > NavLimits::kMaxPolygonPoints)
        return {NavCode::TooLarge, std::to_string(n) + " points; a polygon has 3 to " +
                                       std::to_string(NavLimits::kMaxPolygonPoints)};
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return {NavCode::Malformed, "point " + std::to_string(i) + " is not a finite number"};
    }
    // Seen from above (x, z): every turn the same way, one full turn in all, some area.
    float area = 0, turning = 0;
    // 0 until the first real turn fixes the winding; points along a straight edge give s = 0 and
    // are accepted.
    int side = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 &a = points[i], &b = points[(i + 1) % n], &c = points[(i + 2) % n];
        float ex = b.x - a.x, ez = b.z - a.z, fx = c.x - b.x, fz = c.z - b.z;
        if (ex == 0 && ez == 0)
            return {NavCode::Malformed, "points " + std::to_string(i) + " and " +
                                            std::to_string((i + 1) % n) +
                                            " are at the same place seen from above"};
        float cross = ex * fz - ez * fx;
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s != 0 && side != 0 && s != side)
            return {NavCode::Malformed,
                    "not convex seen from above (turns back at point " + std::to_string((i + 1) % n) + ")"};
        if (s != 0) side = s;
        // Same-way turns alone don't prove convexity: a five-pointed star drawn in one stroke also
        // turns one way, but by 4 pi in all, where a convex outline turns 2 pi.
        turning += std::atan2(cross, ex * fx + ez * fz);
        // Sums to twice the signed area, so only its size is tested below.
        area += a.x * b.z - b.x * a.z;
    }
    if (std::fabs(area) <= 1e-6f) return {NavCode::Malformed, "flat seen from above (no area)"};
    if (std::fabs(turning) > 2 * std::numbers::pi_v<float> + 0.01f)
        return {NavCode::Malformed, "not convex seen from above (crosses itself)"};
    return NavStatus::Ok();
}

}  // namespace tw

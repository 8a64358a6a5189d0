// The narrow phase: world bounds and ray tests of the three shapes.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace tw {

namespace {

float Abs(float v) {
    return std::fabs(v);
}
float MaxAbs(Vector3 s) {
    return std::max({Abs(s.x), Abs(s.y), Abs(s.z)});
}
float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The smaller root t >= 0 of the ray entering a sphere; false when it misses or starts inside.
bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which has no factor for the direction's squared length and so
    // needs a unit direction. A ray aimed at a centre 5 away with r = 1 has b = -5, cc = 24 and
    // disc = 1, so t = 4.
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside (or on) the sphere
    float disc = b * b - cc;
    // With the origin outside, b > 0 means the ray is already moving away from the centre.
    if (disc < 0 || b > 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

// --- box

Bounds BoxCollider::WorldBounds() const {
    const Transform* tr = GetTransform();
    Bounds b = Bounds::Empty();
    // Half the size in each direction gives the corners. All eight go through the transform, so a
    // turned box gets the axis-aligned box around it, and a negative size only swaps corners.
    Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{center.x + (i & 1 ? h.x : -h.x), center.y + (i & 2 ? h.y : -h.y),
                       center.z + (i & 4 ? h.z : -h.z)};
        b.Encapsulate(tr->TransformPoint(corner));
    }
    return b;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* tr = GetTransform();
    Vector3 scale = tr->LossyScale();
    // A zero scale cannot be inverted, and the normal below is divided by each scale.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    // The same ray parameter t names the same point in local space, as the map is affine.
    Vector3 o = tr->InverseTransformPoint(ray.origin);
    // d keeps its mapped length, since normalising it would change what t means. At scale 2 a unit
    // step becomes 0.5, and a face 4 away in the world is 2 away here, so t is still 4.
    Vector3 d = tr->InverseTransformPoint(ray.origin + ray.direction) - o;
    Vector3 h{Abs(size.x) * 0.5f, Abs(size.y) * 0.5f, Abs(size.z) * 0.5f};
    Vector3 lo = center - h, hi = center + h;
    float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    float la[3] = {lo.x, lo.y, lo.z}, ha[3] = {hi.x, hi.y, hi.z};
    // Inside means strictly between the faces on all three axes, so a ray that starts on a face
    // and heads inwards can still hit at t = 0.
    bool inside = true;
    for (int a = 0; a < 3; ++a)
        if (oa[a] <= la[a] || oa[a] >= ha[a]) inside = false;
    if (inside) return false;
    // Slabs: the ray enters the box at the largest entering parameter over the three axes.
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    float sign = 0;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces is between them for its whole length or never, and
        // dividing by 0 is avoided.
        if (da[a] == 0) {
            if (oa[a] < la[a] || oa[a] > ha[a]) return false;
            continue;
        }
        float tn = (la[a] - oa[a]) / da[a], tf = (ha[a] - oa[a]) / da[a];
        float s = -1;  // entering through the low face, whose normal points down the axis
        // Travelling down the axis meets the high face first: faces at -1 and 1, origin 3 and
        // direction -1 give 4 and 2, swapped so that the ray enters at 2 with sign 1.
        if (tn > tf) {
            std::swap(tn, tf);
            s = 1;
        }
        if (tn > t0) {
            t0 = tn;
            axis = a;
            sign = s;
        }
        t1 = std::min(t1, tf);
    }
    // Entering one slab after leaving another is a miss, and a negative t0 puts the entry behind
    // the origin.
    if (t0 > t1 || t0 < 0 || t0 > maxDistance) return false;
    if (axis < 0) return false;
    Vector3 n{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    // Normals take the inverse scale, then the rotation.
    Vector3 world = tr->Rotation() * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z};
    FinishHit(ray, t0, world, hit);
    return true;
}

// --- sphere

void SphereCollider::World(Vector3& c, float& r) const {
    const Transform* tr = GetTransform();
    c = tr->TransformPoint(center);
    // Stays a sphere under uneven scale: radius 0.5 with scale (1, -3, 2) gives 1.5.
    r = Abs(radius) * MaxAbs(tr->LossyScale());
}

Bounds SphereCollider::WorldBounds() const {
    Vector3 c;
    float r;
    World(c, r);
    return {c - Vector3{r, r, r}, c + Vector3{r, r, r}};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c;
    float r;
    World(c, r);
    float t;
    if (r <= 0 || !RaySphere(ray, c, r, t) || t > maxDistance) return false;
    FinishHit(ray, t, ray.GetPoint(t) - c, hit);
    return true;
}

// --- capsule

void CapsuleCollider::World(Vector3& a, Vector3& b, float& r) const {
    const Transform* tr = GetTransform();
    // A direction outside 0 to 2 falls back to y.
    int axis = direction < 0 || direction > 2 ? 1 : direction;
    Vector3 s = tr->LossyScale();
    float along = Abs(AxisOf(s, axis));
    float across = std::max(Abs(AxisOf(s, (axis + 1) % 3)), Abs(AxisOf(s, (axis + 2) % 3)));
    r = Abs(radius) * across;
    // The height includes both caps, so the radius comes off each half: height 2 and radius 0.5 at
    // scale 1 leave a half segment of 0.5. A height below the diameter clamps to 0 and leaves a
    // sphere.
    float half = std::max(0.0f, Abs(height) * along * 0.5f - r);
    Vector3 unit{axis == 0 ? 1.0f : 0, axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0};
    Vector3 c = tr->TransformPoint(center);
    // Only the rotation is applied, as half already carries the scale.
    Vector3 dir = tr->Rotation() * unit;
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::WorldBounds() const {
    Vector3 a, b;
    float r;
    World(a, b, r);
    Bounds out = Bounds::Empty();
    out.Encapsulate(a - Vector3{r, r, r});
    out.Encapsulate(a + Vector3{r, r, r});
    out.Encapsulate(b - Vector3{r, r, r});
    out.Encapsulate(b + Vector3{r, r, r});
    return out;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float r;
    World(a, b, r);
    if (r <= 0) return false;
    Vector3 axis = b - a;
    float len = axis.Length();
    // When the segment has no length, a fixed unit vector avoids dividing by zero.
    Vector3 u = len > 0 ? axis / len : Vector3{0, 1, 0};
    // Starting inside: closer than r to the segment.
    Vector3 ao = ray.origin - a;
    float along = std::clamp(Vector3::Dot(ao, u), 0.0f, len);
    if ((ao - u * along).Length() <= r) return false;

    float best = maxDistance;
    Vector3 normal;
    bool found = false;
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    Vector3 dPerp = ray.direction - u * Vector3::Dot(ray.direction, u);
    // Removing the parts along u reduces the cylinder to a circle of radius r, giving qa*t*t +
    // qb*t + qc = 0.
    Vector3 oPerp = ao - u * Vector3::Dot(ao, u);
    float qa = Vector3::Dot(dPerp, dPerp), qb = 2 * Vector3::Dot(oPerp, dPerp), qc = Vector3::Dot(oPerp, oPerp) - r * r;
    // A ray almost parallel to the axis is left to the caps, as dividing by a tiny qa would be
    // unstable.
    if (qa > 1e-12f) {
        float disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / (2 * qa);
            if (t >= 0 && t <= best) {
                Vector3 p = ray.GetPoint(t);
                float s = Vector3::Dot(p - a, u);
                if (s >= 0 && s <= len) {
                    best = t;
                    normal = (p - a) - u * s;
                    found = true;
                }
            }
        }
    }
    // The caps.
    for (Vector3 c : {a, b}) {
        float t;
        // Whole spheres are tested, though only their outer halves are surface. A ray from outside
        // reaches an inner half only after entering the capsule elsewhere, so the smallest t picks
        // the real surface.
        if (RaySphere(ray, c, r, t) && t <= best) {
            best = t;
            normal = ray.GetPoint(t) - c;
            found = true;
        }
    }
    if (!found) return false;
    FinishHit(ray, best, normal, hit);
    return true;
}

}  // namespace tw

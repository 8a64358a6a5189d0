/*
 * Builds, blends and takes apart rotations, and measures angles between vectors. Angles enter and
 * leave in degrees and are radians inside. Euler composes three AngleAxis turns and EulerAngles
 * undoes that order, so the two must change together. Zero-length vectors get a fixed answer
 * instead of a division by zero.
 */
#include "engine/maths/Math.h"

namespace tw {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    float len = axis.Length();
    if (len <= 0) return {};
    axis = axis / len;
    float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float d = a.Length() * b.Length();
    if (d <= 1e-10f) return 0;
    float c = Dot(a, b) / d;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    return std::acos(c) / kDeg2Rad;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3{}) return {};
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3{}) {
        // Looking along `up`: any right axis perpendicular to forward will do.
        Vector3 other = std::fabs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
        // Y serves unless forward is itself nearly vertical, where that cross product would shrink
        // towards zero.
        r = Vector3::Cross(other, f).Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, so s stays well above zero.
    // Facing -z gives m00 = -1, m11 = 1, m22 = -1: the third branch has s = 4 and q = {0, 1, 0,
    // 0}, a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    float cosom = Dot(a, b);
    // q and -q are the same rotation, so b can be negated to bring the two within the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0, k1;
    // Nearly equal rotations make sinom vanish, so linear weights stand in; dividing by n below
    // restores unit length.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float omega = std::acos(cosom), sinom = std::sin(omega);
        k0 = std::sin((1 - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    Quaternion q{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
    float n = std::sqrt(Dot(q, q));
    if (n <= 0) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinX = 2 * (w * x - y * z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    // Wraps into 0 up to but not including 360: -90 becomes 270. The second loop also catches a
    // tiny negative that rounds up to 360.
    auto norm = [](float rad) {
        float d = rad / kDeg2Rad;
        while (d < 0) d += 360;
        while (d >= 360) d -= 360;
        return d;
    };
    return {norm(ex), norm(ey), norm(ez)};
}

}  // namespace tw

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

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinX = 2 * (w * x - y * z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    auto norm = [](float rad) {
        float d = rad / kDeg2Rad;
        while (d < 0) d += 360;
        while (d >= 360) d -= 360;
        return d;
    };
    return {norm(ex), norm(ey), norm(ez)};
}

}  // namespace tw

/*
 * Supplies the arithmetic a tween needs for one kind of value: blending by a fraction, applying
 * and measuring a change, and scaling a change. The functions are static and keep no state.
 * Tweener<T> combines them: Add(start, offset) gives a relative end, and Add(value, Scale(Sub(end,
 * start), loop)) moves incremental loops onward.
 */
#pragma once
// How each tweened kind of value is interpolated and offset (relative and incremental tweens).
#include <cmath>

#include "engine/maths/Math.h"

namespace tw {

template <class T>
struct TweenValue {
    // t is not clamped, so an eased 1.1 carries the value past b by a tenth of the change.
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
};

template <>
struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        // The difference is taken in double because an int subtraction could overflow. Halves
        // round away from zero: 0 to 3 at 0.5 gives 1.5, so 2.
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, float s) { return static_cast<int>(std::lround(a * s)); }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

template <>
struct TweenValue<Rect> {
    static Rect Lerp(const Rect& a, const Rect& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
                a.height + (b.height - a.height) * t};
    }
    static Rect Add(const Rect& a, const Rect& b) { return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height}; }
    static Rect Sub(const Rect& a, const Rect& b) { return {a.x - b.x, a.y - b.y, a.width - b.width, a.height - b.height}; }
    static Rect Scale(const Rect& a, float s) { return {a.x * s, a.y * s, a.width * s, a.height * s}; }
};

// Rotations take the shortest way (spherical interpolation); relative means "rotated further by".
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation, so flipping b on a negative dot picks the shorter arc.
        if (dot < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            dot = -dot;
        }
        float wa, wb;
        // For nearly equal rotations sin(theta) approaches zero and cannot be divided by; a
        // straight blend, normalised below, is close enough.
        if (dot > 0.9995f) {
            wa = 1 - t;
            wb = t;
        } else {
            float theta = std::acos(dot), s = std::sin(theta);
            wa = std::sin((1 - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
        float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion{};
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // The inverse stands on the left to match Add: b * (b.Inverse() * a) gives a again.
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return b.Inverse() * a; }
    static Quaternion Scale(const Quaternion& a, float s) { return Lerp({}, a, s); }
};

}  // namespace tw

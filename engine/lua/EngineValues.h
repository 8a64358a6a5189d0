#pragma once
// The engine's small value types as script tables: Engine.Vector2 {x, y}, Engine.Vector3 {x, y, z},
// Engine.Quaternion {x, y, z, w}, Engine.Color {r, g, b, a} and Engine.Rect {x, y, width, height}.
// Include this header wherever one of these types crosses into Lua, so every crossing uses the same
// conversion; RegisterEngineModule (EngineModule.h) installs their constructors.
#include <array>

#include "engine/maths/Math.h"
#include "engine/lua/LuaValueTable.h"

namespace tw {

template <>
struct LuaValueTable<Vector2> {
    static constexpr const char* name = "Engine.Vector2";
    static constexpr std::array<const char*, 2> fields{"x", "y"};
    static constexpr std::array<double, 2> defaults{0, 0};
    static std::array<double, 2> ToFields(const Vector2& v) { return {v.x, v.y}; }
    static Vector2 FromFields(const std::array<double, 2>& f) {
        return {static_cast<float>(f[0]), static_cast<float>(f[1])};
    }
};

template <>
struct LuaValueTable<Vector3> {
    static constexpr const char* name = "Engine.Vector3";
    static constexpr std::array<const char*, 3> fields{"x", "y", "z"};
    static constexpr std::array<double, 3> defaults{0, 0, 0};
    static std::array<double, 3> ToFields(const Vector3& v) { return {v.x, v.y, v.z}; }
    static Vector3 FromFields(const std::array<double, 3>& f) {
        return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])};
    }
};

template <>
struct LuaValueTable<Quaternion> {
    static constexpr const char* name = "Engine.Quaternion";
    static constexpr std::array<const char*, 4> fields{"x", "y", "z", "w"};
    static constexpr std::array<double, 4> defaults{0, 0, 0, 1};
    static std::array<double, 4> ToFields(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion FromFields(const std::array<double, 4>& f) {
        return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                static_cast<float>(f[3])};
    }
};

// A colour's channels are 0..1; a missing alpha is opaque.
template <>
struct LuaValueTable<Color> {
    static constexpr const char* name = "Engine.Color";
    static constexpr std::array<const char*, 4> fields{"r", "g", "b", "a"};
    static constexpr std::array<double, 4> defaults{0, 0, 0, 1};
    static std::array<double, 4> ToFields(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color FromFields(const std::array<double, 4>& f) {
        return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                static_cast<float>(f[3])};
    }
};

template <>
struct LuaValueTable<Rect> {
    static constexpr const char* name = "Engine.Rect";
    static constexpr std::array<const char*, 4> fields{"x", "y", "width", "height"};
    static constexpr std::array<double, 4> defaults{0, 0, 0, 0};
    static std::array<double, 4> ToFields(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
    static Rect FromFields(const std::array<double, 4>& f) {
        return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                static_cast<float>(f[3])};
    }
};

}  // namespace tw

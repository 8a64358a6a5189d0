#pragma once
// Conversion of field values to and from JSON: numbers, text, flags, enums, math types,
// handles to objects and components ({"ref": id}), assets ({"asset": {...}}), arrays and
// nested records (structs with a static Reflect(FieldListBuilder<R>&)).
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/maths/Math.h"
#include "engine/core/Object.h"

namespace tw {

using Json = nlohmann::ordered_json;

// Bad content of a scene, template or record: the message names the file, the JSON path and
// the reason.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How handles are written and read. `write` gets the referenced object (never null); `read`
// gets the JSON of the handle and returns the object (null when the JSON is null) or throws.
struct RefContext {
    std::function<Json(const Object*)> write;
    std::function<Object*(const Json&, const std::string& path)> read;
};

[[noreturn]] inline void FieldTypeError(const std::string& path, const std::string& expected,
                                        const Json& got) {
    throw ContentError(path + ": expected " + expected + ", got " + std::string(got.type_name()));
}

// A JSON number as a float or double. False for any other value and for a number beyond V's
// range (1e39 as a float): converting that would be undefined, not infinity. Takes either
// flavour of nlohmann's JSON value.
template <class V, class J>
bool JsonNumberAs(const J& j, V& out) {
    static_assert(std::is_floating_point_v<V>);
    if (!j.is_number()) return false;
    double d = j.template get<double>();
    if (!(d >= -static_cast<double>(std::numeric_limits<V>::max()) &&
          d <= static_cast<double>(std::numeric_limits<V>::max())))
        return false;
    out = static_cast<V>(d);
    return true;
}

// The same for a field: wrong types and numbers out of range are errors naming the path.
template <class V>
V FieldNumber(const Json& j, const std::string& path) {
    V v{};
    if (JsonNumberAs(j, v)) return v;
    if (!j.is_number()) FieldTypeError(path, "a number", j);
    throw ContentError(path + ": " + j.dump() + " is out of range");
}

template <class V, class = void>
struct FieldCodec;

template <class Owner>
class FieldListBuilder {
public:
    struct Entry {
        std::string name;
        std::function<Json(const Owner&, RefContext&)> save;
        std::function<void(Owner&, const Json&, RefContext&, const std::string&)> load;
    };
    template <class V>
    FieldListBuilder& Field(std::string name, V Owner::*member) {
        entries.push_back(
            Entry{std::move(name),
                  [member](const Owner& o, RefContext& ctx) { return FieldCodec<V>::Save(o.*member, ctx); },
                  [member](Owner& o, const Json& j, RefContext& ctx, const std::string& path) {
                      FieldCodec<V>::Load(o.*member, j, ctx, path);
                  }});
        return *this;
    }
    std::vector<Entry> entries;
};

template <class R>
concept ReflectedRecord = requires(FieldListBuilder<R>& b) {
    R::Reflect(b);
}
&&!std::is_polymorphic_v<R>;

template <>
struct FieldCodec<bool> {
    static Json Save(bool v, RefContext&) { return v; }
    static void Load(bool& v, const Json& j, RefContext&, const std::string& path) {
        if (!j.is_boolean()) FieldTypeError(path, "true or false", j);
        v = j.get<bool>();
    }
};

namespace detail {
// A whole number that fits V; a value out of its range is an error, not a silent wrap.
template <class V>
V WholeNumber(const Json& j, const std::string& path, const char* expected) {
    if (!j.is_number_integer()) FieldTypeError(path, expected, j);
    bool fits;
    if (j.is_number_unsigned()) {
        fits = j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<V>::max());
    } else {
        int64_t n = j.get<int64_t>();
        fits = std::is_signed_v<V> ? n >= static_cast<int64_t>(std::numeric_limits<V>::min()) &&
                                         n <= static_cast<int64_t>(std::numeric_limits<V>::max())
                                   : n >= 0;
    }
    if (!fits) throw ContentError(path + ": " + j.dump() + " is out of range");
    return j.get<V>();
}
}  // namespace detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static Json Save(V v, RefContext&) { return v; }
    static void Load(V& v, const Json& j, RefContext&, const std::string& path) {
        v = detail::WholeNumber<V>(j, path, "a whole number");
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static Json Save(V v, RefContext&) { return v; }
    static void Load(V& v, const Json& j, RefContext&, const std::string& path) {
        v = FieldNumber<V>(j, path);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static Json Save(V v, RefContext&) { return static_cast<std::underlying_type_t<V>>(v); }
    static void Load(V& v, const Json& j, RefContext&, const std::string& path) {
        v = static_cast<V>(
            detail::WholeNumber<std::underlying_type_t<V>>(j, path, "an enumeration value (whole number)"));
    }
};

template <>
struct FieldCodec<std::string> {
    static Json Save(const std::string& v, RefContext&) { return v; }
    static void Load(std::string& v, const Json& j, RefContext&, const std::string& path) {
        if (!j.is_string()) FieldTypeError(path, "a string", j);
        v = j.get<std::string>();
    }
};

// Math types: objects with named parts ({"x":1,"y":2}); missing parts keep their value.
namespace detail {
inline void LoadParts(const Json& j, const std::string& path,
                      std::initializer_list<std::pair<const char*, float*>> parts) {
    if (j.is_array()) {
        if (j.size() != parts.size())
            throw ContentError(path + ": expected " + std::to_string(parts.size()) + " numbers");
        size_t i = 0;
        for (auto& [name, out] : parts) {
            *out = FieldNumber<float>(j[i], path + "/" + std::to_string(i));
            ++i;
        }
        return;
    }
    if (!j.is_object()) FieldTypeError(path, "an object", j);
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (auto& [name, out] : parts)
            if (key == name) {
                *out = FieldNumber<float>(value, path + "/" + key);
                known = true;
            }
        if (!known) throw ContentError(path + ": unknown part '" + key + "'");
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static Json Save(const Vector2& v, RefContext&) { return Json{{"x", v.x}, {"y", v.y}}; }
    static void Load(Vector2& v, const Json& j, RefContext&, const std::string& path) {
        detail::LoadParts(j, path, {{"x", &v.x}, {"y", &v.y}});
    }
};
template <>
struct FieldCodec<Vector3> {
    static Json Save(const Vector3& v, RefContext&) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    static void Load(Vector3& v, const Json& j, RefContext&, const std::string& path) {
        detail::LoadParts(j, path, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
    }
};
template <>
struct FieldCodec<Quaternion> {
    static Json Save(const Quaternion& v, RefContext&) {
        return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
    }
    static void Load(Quaternion& v, const Json& j, RefContext&, const std::string& path) {
        // Also accepted: Euler angles in degrees, {"euler": {"x":..,"y":..,"z":..}}.
        if (j.is_object() && j.contains("euler")) {
            Vector3 e;
            detail::LoadParts(j["euler"], path + "/euler", {{"x", &e.x}, {"y", &e.y}, {"z", &e.z}});
            v = Quaternion::Euler(e.x, e.y, e.z);
            return;
        }
        detail::LoadParts(j, path, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
    }
};
template <>
struct FieldCodec<Color> {
    static Json Save(const Color& v, RefContext&) {
        return Json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
    }
    static void Load(Color& v, const Json& j, RefContext&, const std::string& path) {
        detail::LoadParts(j, path, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}});
    }
};
template <>
struct FieldCodec<Rect> {
    static Json Save(const Rect& v, RefContext&) {
        return Json{{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}};
    }
    static void Load(Rect& v, const Json& j, RefContext&, const std::string& path) {
        detail::LoadParts(j, path, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}});
    }
};

// Handles: null, {"ref": id} for objects of the same file or copy, {"asset": {...}} for assets.
template <class T>
struct FieldCodec<Ref<T>> {
    static Json Save(const Ref<T>& v, RefContext& ctx) {
        T* o = v.Get();
        return o && ctx.write ? ctx.write(o) : Json(nullptr);
    }
    static void Load(Ref<T>& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!ctx.read) throw ContentError(path + ": references can't be resolved here");
        Object* o = ctx.read(j, path);
        if (!o) {
            v.Reset();
            return;
        }
        T* t = dynamic_cast<T*>(o);
        if (!t)
            throw ContentError(path + ": reference to a " + o->TypeName() + " where another kind is needed");
        v = Ref<T>(t);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static Json Save(const std::vector<V>& v, RefContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<V>::Save(e, ctx));
        return a;
    }
    static void Load(std::vector<V>& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (!j.is_array()) FieldTypeError(path, "an array", j);
        // Element by element through a value (std::vector<bool> has no element references);
        // the field changes only once every element has loaded.
        std::vector<V> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            V e{};
            FieldCodec<V>::Load(e, j[i], ctx, path + "/" + std::to_string(i));
            out.push_back(std::move(e));
        }
        v = std::move(out);
    }
};

template <ReflectedRecord R>
struct FieldCodec<R> {
    static const FieldListBuilder<R>& Fields() {
        static FieldListBuilder<R> b = [] {
            FieldListBuilder<R> builder;
            R::Reflect(builder);
            return builder;
        }();
        return b;
    }
    static Json Save(const R& v, RefContext& ctx) {
        Json o = Json::object();
        for (auto& e : Fields().entries) o[e.name] = e.save(v, ctx);
        return o;
    }
    static void Load(R& v, const Json& j, RefContext& ctx, const std::string& path) {
        if (!j.is_object()) FieldTypeError(path, "an object", j);
        for (auto& [key, value] : j.items()) {
            const typename FieldListBuilder<R>::Entry* entry = nullptr;
            for (auto& e : Fields().entries)
                if (e.name == key) entry = &e;
            if (!entry) throw ContentError(path + ": unknown field '" + key + "'");
            entry->load(v, value, ctx, path + "/" + key);
        }
    }
};

// A record held by shared pointer (so scripts can keep a reference to it): saved as the record;
// loading fills the held record, making one when there is none, so the pointer is never empty.
template <ReflectedRecord R>
struct FieldCodec<std::shared_ptr<R>> {
    static Json Save(const std::shared_ptr<R>& v, RefContext& ctx) {
        return v ? FieldCodec<R>::Save(*v, ctx) : Json(nullptr);
    }
    static void Load(std::shared_ptr<R>& v, const Json& j, RefContext& ctx, const std::string& path) {
        // Load into a fresh record first, so a bad field leaves the held one as it was.
        auto fresh = std::make_shared<R>(v ? *v : R{});
        if (!j.is_null()) FieldCodec<R>::Load(*fresh, j, ctx, path);
        if (v)
            *v = std::move(*fresh);
        else
            v = std::move(fresh);
    }
};

}  // namespace tw

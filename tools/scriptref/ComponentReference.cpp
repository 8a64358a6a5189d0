#include "ComponentReference.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tw::scriptref {

namespace {

// Named enumerations have at most this many names; probing stops there.
constexpr int kMaxEnumNames = 64;

RefContext SavingContext() {
    RefContext ctx;
    ctx.write = [](const Object*) { return Json{{"ref", 0}}; };
    return ctx;
}

// The type a fresh instance of `name` can be made of: the type itself, or for an abstract type
// the first concrete type derived from it.
std::string ConcreteTypeOf(const TypeRegistry& registry, const TypeInfo& type) {
    if (type.factory) return type.name;
    for (const TypeInfo* other : registry.All())
        if (other->factory && registry.IsA(other->name, type.name)) return other->name;
    return {};
}

// Whether loading `value` into the field of a fresh component succeeds.
bool Loads(const TypeRegistry& registry, const std::string& concrete, const FieldInfo& field, const Json& value,
           RefContext& ctx, Json* saved = nullptr) {
    auto component = registry.Create(concrete);
    if (!component) return false;
    try {
        field.load(*component, value, ctx, "/probe");
    } catch (const std::exception&) {
        return false;
    }
    if (saved) {
        RefContext out = SavingContext();
        *saved = field.save(*component, out);
    }
    return true;
}

bool HasKeys(const Json& j, std::initializer_list<const char*> keys) {
    if (j.size() != keys.size()) return false;
    for (const char* k : keys)
        if (!j.contains(k)) return false;
    return true;
}

std::string Code(const std::string& text) { return "`" + text + "`"; }

// What a field takes, told from its default value and, for texts and handles, by probing.
std::string KindOf(const TypeRegistry& registry, const std::string& concrete, const FieldInfo& field,
                   const Json& value) {
    RefContext none;
    if (value.is_boolean()) return "true or false";
    if (value.is_number_integer() || value.is_number_unsigned()) return "whole number";
    if (value.is_number_float()) return "number";
    if (value.is_array()) return "list";
    if (value.is_string()) {
        // A named enumeration also takes its whole numbers and writes them back as names.
        std::vector<std::string> names;
        for (int i = 0; i < kMaxEnumNames; ++i) {
            Json saved;
            if (!Loads(registry, concrete, field, Json(i), none, &saved) || !saved.is_string()) break;
            names.push_back(saved.get<std::string>());
        }
        if (names.empty()) return "text";
        std::string out;
        for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + Code(names[i]) + " " + std::to_string(i);
        return out;
    }
    if (value.is_object()) {
        if (HasKeys(value, {"x", "y"})) return "Vector2 `{x, y}`";
        if (HasKeys(value, {"x", "y", "z"})) return "Vector3 `{x, y, z}`";
        if (HasKeys(value, {"x", "y", "z", "w"})) return "Quaternion `{x, y, z, w}` or `{\"euler\": {x, y, z}}`";
        if (HasKeys(value, {"r", "g", "b", "a"})) return "Color `{r, g, b, a}`";
        if (HasKeys(value, {"x", "y", "width", "height"})) return "Rect `{x, y, width, height}`";
        std::string keys;
        for (auto& [key, v] : value.items()) keys += (keys.empty() ? "" : ", ") + key;
        return "record `{" + keys + "}`";
    }
    if (value.is_null()) {
        // A handle: try a scene object, then a component, as the file's {"ref": id} would give.
        SceneObject target("probe");
        Object* offered = &target;
        RefContext ctx;
        ctx.read = [&offered](const Json&, const std::string&) { return offered; };
        if (Loads(registry, concrete, field, Json{{"ref", 1}}, ctx)) return "scene object `{\"ref\": id}`";
        offered = target.GetTransform();
        if (offered && Loads(registry, concrete, field, Json{{"ref", 1}}, ctx))
            return "component `{\"ref\": id}` (a transform)";
        return "component `{\"ref\": id}` or asset `{\"asset\": {...}}`";
    }
    return value.type_name();
}

// JSON as a file would write it, numbers of float fields in their shortest form (0.3, not
// 0.30000001192092896).
std::string Compact(const Json& value) {
    if (value.is_number_float()) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value.get<double>()));
        std::string text = ec == std::errc() ? std::string(buf, end) : value.dump();
        return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
    }
    if (value.is_object()) {
        std::string out = "{";
        for (auto& [key, v] : value.items()) out += (out.size() > 1 ? ", " : "") + Json(key).dump() + ": " + Compact(v);
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (const Json& v : value) out += (out.size() > 1 ? ", " : "") + Compact(v);
        return out + "]";
    }
    return value.dump();
}

std::string DefaultOf(const Json& value, bool named) {
    if (value.is_null()) return "none";
    if (named) return Code(value.get<std::string>());
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        return s.empty() ? "`\"\"`" : Code(value.dump());
    }
    if (value.is_array() && value.empty()) return "empty";
    return Code(Compact(value));
}

std::string Anchor(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == '.') ? '-' : c;
    return out;
}

void WriteType(std::ostringstream& md, const TypeRegistry& registry, const TypeInfo& type) {
    md << "<a id=\"" << Anchor(type.name) << "\"></a>\n\n## `" << type.name << "`\n\n";
    if (!type.baseName.empty())
        md << "Base [`" << type.baseName << "`](#" << Anchor(type.baseName) << ")"
           << (type.factory ? "" : "; abstract: files write the types derived from it") << ".\n\n";
    else if (!type.factory)
        md << "Abstract: files write the types derived from it.\n\n";
    const std::string concrete = ConcreteTypeOf(registry, type);
    if (type.fields.empty()) {
        md << "No fields of its own.\n\n";
    } else {
        md << "| field | takes | default |\n|---|---|---|\n";
        std::unique_ptr<Component> fresh = concrete.empty() ? nullptr : registry.Create(concrete);
        RefContext ctx = SavingContext();
        for (const FieldInfo& field : type.fields) {
            Json value = fresh ? field.save(*fresh, ctx) : Json();
            std::string kind = fresh ? KindOf(registry, concrete, field, value) : "";
            bool named = value.is_string() && kind != "text";
            md << "| `" << field.name << "` | " << kind << " | " << (fresh ? DefaultOf(value, named) : "") << " |\n";
        }
        md << "\n";
    }
    std::vector<std::string> operations;
    for (auto& [name, op] : type.operations) operations.push_back(Code(name));
    for (auto& [name, op] : type.textOperations) operations.push_back(Code(name) + " (text)");
    if (!operations.empty()) {
        md << "Operations:";
        for (size_t i = 0; i < operations.size(); ++i) md << (i ? ", " : " ") << operations[i];
        md << ".\n\n";
    }
}

}  // namespace

std::string WriteComponentReference() {
    const TypeRegistry& registry = TypeRegistry::Instance();
    std::ostringstream md;
    md << "# Components of scene and template files\n\n"
          "Generated from the reflection registry by `tidewell-scriptref`; do not edit by hand. "
          "`ninja -C build scripting_reference_doc` rewrites it, and the `scripting_reference` test fails "
          "while the committed copy differs. How scene and template files name these components and "
          "their references: [formats.md](formats.md).\n\n"
          "A component is written as `{\"type\": NAME, \"id\": N, field: value, ...}`; NAME is the full name "
          "below or, when only one type has it, the part after the last dot (`Image`). A field left out keeps "
          "its default; an unknown field is an error naming the file and the JSON path. A type also takes "
          "the fields of its bases. Enumerations are written by name or by number (the number follows each "
          "name).\n\n";
    for (const TypeInfo* type : registry.All())
        md << "- [`" << type->name << "`](#" << Anchor(type->name) << ")\n";
    md << "\n";
    for (const TypeInfo* type : registry.All()) WriteType(md, registry, *type);
    std::string text = md.str();
    while (text.size() > 1 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
    return text;
}

}  // namespace tw::scriptref

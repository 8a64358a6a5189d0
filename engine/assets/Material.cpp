/*
 * Turns the JSON text of a material into a Material. Parse checks the shader and main colour
 * first, then sends the three property tables through ReadTable, which takes a reader for the
 * value type. The first bad entry ends the parse with its JSON path in error, and the half-filled
 * material is freed.
 */
#include "engine/assets/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace tw {

namespace {

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Alpha starts at 1, so [0.4, 0.6, 1] reads as (0.4, 0.6, 1, 1). out is written only once
    // every element has converted.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!JsonNumberAs(j[i], v[i])) return false;
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

template <class V, class Read>
bool ReadTable(const nlohmann::json& j, const char* key, std::map<std::string, V>& out, Read read,
               const char* expected, std::string& error) {
    // A table that is left out is valid and leaves the map empty.
    if (!j.contains(key)) return true;
    const auto& table = j[key];
    if (!table.is_object()) {
        error = std::string("/") + key + ": expected an object";
        return false;
    }
    // Checked before anything is copied: 64 properties pass, 65 are refused.
    if (table.size() > Material::kMaxProperties) {
        error = std::string("/") + key + ": more than " + std::to_string(Material::kMaxProperties) + " properties";
        return false;
    }
    for (auto& [name, value] : table.items()) {
        V v{};
        if (!read(value, v)) {
            error = std::string("/") + key + "/" + name + ": expected " + expected;
            return false;
        }
        out[name] = v;
    }
    return true;
}

}  // namespace

std::unique_ptr<Material> Material::Parse(std::string name, const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "a material is a JSON object";
        return nullptr;
    }
    auto m = std::make_unique<Material>(std::move(name));
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) {
            error = "/shader: expected a text";
            return nullptr;
        }
        m->shader = j["shader"].get<std::string>();
    }
    if (j.contains("color") && !ReadColor(j["color"], m->color)) {
        error = "/color: expected [r, g, b] or [r, g, b, a]";
        return nullptr;
    }
    auto number = [](const nlohmann::json& v, float& out) { return JsonNumberAs(v, out); };
    auto textName = [](const nlohmann::json& v, std::string& out) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    };
    // The || stops at the first table that fails, so error keeps that table's reason.
    if (!ReadTable(j, "colors", m->colors, ReadColor, "[r, g, b] or [r, g, b, a] (numbers)", error) ||
        !ReadTable(j, "floats", m->floats, number, "a number within the range of a float", error) ||
        !ReadTable(j, "textures", m->textures, textName, "a texture name", error))
        return nullptr;
    return m;
}

}  // namespace tw

/*
 * Parses a language file in one pass, checking each JSON type before reading it and stopping at
 * the first problem. Entries keep their file order, and repeated keys are passed on for the caller
 * to resolve.
 */
#include "framework/ui/LanguageJsonVo.h"

#include <nlohmann/json.hpp>

bool ParseLanguageJson(const std::string& text, LanguageJsonVo& out, std::string& error) {
    // With exceptions switched off, bad syntax comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "expected a JSON object at the top";
        return false;
    }
    // From here on a failure can leave out partly filled, so callers should use it only when the
    // result is true.
    out = {};
    if (auto name = j.find("name"); name != j.end()) {
        if (!name->is_string()) {
            error = "\"name\" must be a string";
            return false;
        }
        out.name = name->get<std::string>();
    }
    auto info = j.find("info");
    // A null "info" counts as left out, whereas a null "name" is rejected above as not a string.
    if (info == j.end() || info->is_null()) return true;
    if (!info->is_array()) {
        error = "\"info\" must be an array";
        return false;
    }
    out.info.reserve(info->size());
    for (size_t i = 0; i < info->size(); ++i) {
        const auto& e = (*info)[i];
        std::string at = "info[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            error = at + " must be an object with \"key\" and \"value\"";
            return false;
        }
        auto key = e.find("key");
        auto value = e.find("value");
        if (key == e.end() || !key->is_string()) {
            error = at + ".key must be a string";
            return false;
        }
        if (value == e.end() || !value->is_string()) {
            error = at + ".value must be a string";
            return false;
        }
        out.info.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return true;
}

/*
 * Reads typed fields out of parsed JSON and writes records back as text. TryParse builds the tree,
 * then Fields walks it from the root, and each nested Fields carries its own path so that a
 * ReadError can name the place. Find returns null for a missing key, and the readers then leave
 * the caller's value untouched.
 */
#include "framework/update/records/RecordJson.h"

#include <limits>

#include "engine/platform/JsonParse.h"

namespace RecordJson {

namespace {
std::string Where(const std::string& path) {
    return path.empty() ? "the root" : path;
}
}  // namespace

// Keeps a reference to value, not a copy, so the parsed tree must outlive this object and the
// nested ones made from it.
Fields::Fields(const Json& value, std::string path) : _value(value), _path(std::move(path)) {
    if (!_value.is_object()) Fail(_path, "an object", _value);
}

void Fields::Fail(const std::string& path, const char* expected, const Json& found) {
    throw ReadError{"wrong type at " + Where(path) + ": expected " + expected + ", found " +
                    found.type_name()};
}

const Json* Fields::Find(const char* key) const {
    auto it = _value.find(key);
    return it == _value.end() ? nullptr : &*it;
}

void Fields::String(const char* key, std::string& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) Fail(PathOf(key), "a string", *v);
    out = v->get<std::string>();
}

void Fields::Int64(const char* key, int64_t& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) Fail(PathOf(key), "an integer", *v);
    // An unsigned number also counts as an integer. One above 9223372036854775807 would turn
    // negative in the conversion below, so it is refused first.
    if (v->is_number_unsigned() &&
        v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        throw ReadError{"number out of range at " + PathOf(key) + ": " + v->dump()};
    out = v->get<int64_t>();
}

void Fields::Int32(const char* key, int32_t& out) const {
    // Starts from the caller's value, so a missing key passes the range check and writes the same
    // number back.
    int64_t wide = out;
    Int64(key, wide);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        throw ReadError{"number out of range at " + PathOf(key) + ": " + std::to_string(wide)};
    out = static_cast<int32_t>(wide);
}

std::optional<Fields> Fields::Object(const char* key) const {
    const Json* v = Find(key);
    if (!v) return std::nullopt;
    return Fields(*v, PathOf(key));
}

bool TryParse(const std::string& mContent, Json& out, std::string& error) {
    tw::JsonParseResult r = tw::ParseJson(mContent, out);
    if (r) return true;
    // The message reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    size_t at = r.message.find("] ");
    // The 2 skips the "] " itself; a message without that mark is kept whole.
    error = "not valid JSON: " + (at == std::string::npos ? r.message : r.message.substr(at + 2));
    return false;
}

Json Parse(const std::string& mContent) {
    Json root;
    std::string error;
    if (!TryParse(mContent, root, error)) throw ReadError{error};
    return root;
}

std::string Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace RecordJson

#pragma once
// The JSON text form of the version and manifest records. Writing: keys in declaration order,
// compact. Reading: missing keys keep their defaults and unknown keys are ignored; text that
// is not JSON, or a value of the wrong type, gives no record and one error line naming the
// reason and where it was found (line and column, or the JSON path).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "framework/core/Log.h"

namespace RecordJson {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Why a text could not be read; the message names the position.
struct ReadError {
    std::string message;
};

// Reads the fields of one JSON object found at a JSON path.
class Fields {
public:
    // Throws ReadError when value is not an object.
    Fields(const Json& value, std::string path);

    void String(const char* key, std::string& out) const;
    void Int32(const char* key, int32_t& out) const;
    void Int64(const char* key, int64_t& out) const;
    template <class E>
    void Enum(const char* key, E& out) const {
        auto raw = static_cast<int32_t>(out);
        Int32(key, raw);
        out = static_cast<E>(raw);
    }
    // The nested object under key, or nothing when the key is missing.
    std::optional<Fields> Object(const char* key) const;
    // Calls each(Fields) for every element of the array under key, which must hold objects.
    template <class F>
    void Objects(const char* key, F each) const {
        const Json* array = Find(key);
        if (!array) return;
        std::string path = PathOf(key);
        if (!array->is_array()) Fail(path, "an array", *array);
        for (size_t i = 0; i < array->size(); ++i) each(Fields((*array)[i], path + "/" + std::to_string(i)));
    }

private:
    const Json* Find(const char* key) const;
    std::string PathOf(const char* key) const { return _path + "/" + key; }
    [[noreturn]] static void Fail(const std::string& path, const char* expected, const Json& found);

    const Json& _value;
    std::string _path;
};

// Parses text; throws ReadError naming the line and column of the fault.
Json Parse(const std::string& mContent);
// The same without throwing: false with the reason in error.
bool TryParse(const std::string& mContent, Json& out, std::string& error);

// Compact text; bytes that are not UTF-8 inside strings become U+FFFD instead of failing.
std::string Dump(const OrderedJson& value);

// Parses text and fills a fresh record from its root object. On a fault: one error line
// under the mark recordName, and no record.
template <class T, class Fill>
std::optional<T> Read(const char* recordName, const std::string& mContent, Fill fill) {
    Json root;
    std::string error;
    if (!TryParse(mContent, root, error)) {
        Log::Error(recordName, error);
        return std::nullopt;
    }
    try {
        T record;
        fill(record, Fields(root, ""));
        return record;
    } catch (const ReadError& e) {
        Log::Error(recordName, e.message);
        return std::nullopt;
    }
}

}  // namespace RecordJson

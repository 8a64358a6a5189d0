/*
 * Keeps the settings in memory as a JSON object and writes the whole object back on each change.
 * Every call goes through Current, which loads the file on first use and again when the persistent
 * folder's path changes. Setters check their limits, then Change writes an edited copy before it
 * replaces the values in memory, so a failed write leaves both as they were. The shared store has
 * no lock.
 */
#include "engine/platform/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

using Json = nlohmann::ordered_json;

// The store of the persistent folder it was read from; read again when that folder changes.
struct Store {
    std::string path;
    Json values = Json::object();
};

Store& Current() {
    static Store store;
    std::string path = StoredSettings::FilePath();
    if (store.path == path) return store;
    // Set before reading, so a missing or damaged file is tried once and not on every call.
    store.path = path;
    store.values = Json::object();
    std::error_code ec;
    if (!fs::exists(path, ec)) return store;
    std::string problem;
    auto size = fs::file_size(path, ec);
    // The size is checked before the text is read, so an oversized file is never pulled into
    // memory.
    if (ec) {
        problem = ec.message();
    } else if (size > StoredSettings::kMaxFileBytes) {
        problem = "larger than " + std::to_string(StoredSettings::kMaxFileBytes) + " bytes";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The false turns off exceptions: bad text comes back as a discarded value. Valid JSON
        // such as an array is refused too, since the store needs named keys.
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            problem = "not a JSON object";
        } else {
            store.values = std::move(parsed);
        }
    }
    if (!problem.empty()) {
        std::string aside = path + ".damaged";
        fs::rename(path, aside, ec);
        EngineLog::Error("StoredSettings: '" + path + "' cannot be read (" + problem + "); kept as '" + aside +
                         "', starting empty");
    }
    return store;
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("StoredSettings: " + what);
}

void CheckKey(const std::string& key) {
    if (key.size() > StoredSettings::kMaxKeyBytes)
        Fail("key of " + std::to_string(key.size()) + " bytes is longer than " +
             std::to_string(StoredSettings::kMaxKeyBytes));
}

// Writes the values through a temporary file and a rename.
void Write(const Store& store, const Json& values) {
    // The limit applies to the finished text, with its quotes, escapes and one-space indents, not
    // to the sum of the values. dump also throws the type_error that Change catches, before the
    // disk is touched.
    std::string text = values.dump(1);
    if (text.size() > StoredSettings::kMaxFileBytes)
        Fail("the store would pass " + std::to_string(StoredSettings::kMaxFileBytes) + " bytes");
    std::error_code ec;
    fs::create_directories(fs::path(store.path).parent_path(), ec);
    PlatformStatus written = ReplaceFileContent(store.path, text);
    if (!written) Fail("cannot write '" + store.path + "': " + written.Message());
}

void Change(const std::string& key, const Json* value) {
    Store& store = Current();
    // Works on a copy, so that an exception from Write leaves store.values matching the file. The
    // store is ordered: a changed key keeps its place and a new one goes last.
    Json next = store.values;
    if (value) {
        next[key] = *value;
    } else {
        next.erase(key);
    }
    try {
        Write(store, next);
    } catch (const Json::type_error&) {
        // The store is JSON text: a key or a text value that is not UTF-8 can't be written.
        Fail("'" + key + "' or its text is not UTF-8; it is not stored");
    }
    store.values = std::move(next);
}

}  // namespace

std::string StoredSettings::FilePath() {
    return Application::PersistentDataPath() + "/" + kFileName;
}

bool StoredSettings::HasKey(const std::string& key) {
    return Current().values.contains(key);
}

int32_t StoredSettings::GetInt(const std::string& key, int32_t fallback) {
    const Json& values = Current().values;
    auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return fallback;
    int64_t v = it->get<int64_t>();
    // A hand-edited 3000000000 is a valid JSON integer but passes INT32_MAX, so it gives the
    // fallback instead of a wrapped number.
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : fallback;
}

double StoredSettings::GetFloat(const std::string& key, double fallback) {
    const Json& values = Current().values;
    auto it = values.find(key);
    // Only a JSON float counts: 2.0 is returned, while 2, as SetInt writes it, gives the fallback.
    return it != values.end() && it->is_number_float() ? it->get<double>() : fallback;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) {
    const Json& values = Current().values;
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void StoredSettings::SetInt(const std::string& key, int32_t value) {
    CheckKey(key);
    Json v = value;
    Change(key, &v);
}

void StoredSettings::SetFloat(const std::string& key, double value) {
    CheckKey(key);
    // Kept a float in the file even when whole, so it reads back as a number, not an integer.
    Json v = Json(value);
    Change(key, &v);
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    CheckKey(key);
    if (value.size() > kMaxTextBytes)
        Fail("text of " + std::to_string(value.size()) + " bytes for '" + key + "' is longer than " +
             std::to_string(kMaxTextBytes));
    Json v = value;
    Change(key, &v);
}

void StoredSettings::DeleteKey(const std::string& key) {
    // An absent key returns early, which spares a rewrite of the file.
    if (!HasKey(key)) return;
    Change(key, nullptr);
}

void StoredSettings::DeleteAll() {
    Store& store = Current();
    // The file stays, holding an empty object; memory is emptied only after the write has
    // succeeded.
    Write(store, Json::object());
    store.values = Json::object();
}

}  // namespace tw

#pragma once
// StoredSettings: a small persistent key-value store for a game's own settings (volume, last
// login name, tutorial seen), kept as one JSON file, "settings.json", in the persistent data
// folder. Every change is written at once and atomically (a temporary file beside it, flushed,
// then renamed over it), so a crash or a full disk never leaves a half-written store.
//
// Values are integers, numbers or texts; each key holds one kind, and reading a key as another
// kind (or a missing key) gives the default. A store file that cannot be read (damaged, too
// large) is moved aside as "settings.json.damaged" with an error logged, and the store starts
// empty; nothing is overwritten unread. Main thread only.
#include <cstdint>
#include <string>

namespace tw {

class StoredSettings {
public:
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr const char* kFileName = "settings.json";

    static bool HasKey(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static double GetFloat(const std::string& key, double fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    // Each throws std::runtime_error for a key or text over its limit, or a store that would pass
    // kMaxFileBytes, or when the file cannot be written; the store is unchanged then.
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, double value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // The file of the store (in the persistent data folder as it is now).
    static std::string FilePath();
};

}  // namespace tw

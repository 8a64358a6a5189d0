#pragma once
// JsonVo: a small keyed bag of integers, texts and callbacks handed to UI boxes and message
// handlers as their arguments. The first value stored under a key stays; later sets of the
// same key are ignored. Each map is made on its first write.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class JsonVo {
public:
    using Action = std::function<void()>;

    void SetInt(const std::string& mKey, int32_t mVal);
    void SetString(const std::string& mKey, const std::string& mVal);
    void SetAction(const std::string& mKey, Action mVal);

    // 0 when the key was never set.
    int32_t GetInt(const std::string& mKey) const;
    // Nothing when the key was never set.
    std::optional<std::string> GetString(const std::string& mKey) const;
    // An empty callback when the key was never set.
    Action GetAction(const std::string& mKey) const;

private:
    std::unique_ptr<std::map<std::string, int32_t>> _ints;
    std::unique_ptr<std::map<std::string, std::string>> _strings;
    std::unique_ptr<std::map<std::string, Action>> _actions;
};

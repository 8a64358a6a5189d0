/*
 * Setters share one first-write-wins insert, and getters treat a map that was never made like a
 * missing key.
 */
#include "framework/core/JsonVo.h"

namespace {
// try_emplace leaves an existing entry alone: setting "a" to 1 and then to 2 still reads 1.
template <class M, class V>
void SetFirst(std::unique_ptr<M>& map, const std::string& key, V&& value) {
    if (!map) map = std::make_unique<M>();
    map->try_emplace(key, std::forward<V>(value));
}
}  // namespace

void JsonVo::SetInt(const std::string& mKey, int32_t mVal) {
    SetFirst(_ints, mKey, mVal);
}
void JsonVo::SetString(const std::string& mKey, const std::string& mVal) {
    SetFirst(_strings, mKey, mVal);
}
void JsonVo::SetAction(const std::string& mKey, Action mVal) {
    SetFirst(_actions, mKey, std::move(mVal));
}

// A stored 0 and a missing key look the same to the caller.
int32_t JsonVo::GetInt(const std::string& mKey) const {
    if (!_ints) return 0;
    auto it = _ints->find(mKey);
    return it == _ints->end() ? 0 : it->second;
}

std::optional<std::string> JsonVo::GetString(const std::string& mKey) const {
    if (!_strings) return std::nullopt;
    auto it = _strings->find(mKey);
    if (it == _strings->end()) return std::nullopt;
    return it->second;
}

// Calling an empty Action throws std::bad_function_call, so test the result first.
JsonVo::Action JsonVo::GetAction(const std::string& mKey) const {
    if (!_actions) return {};
    auto it = _actions->find(mKey);
    return it == _actions->end() ? Action{} : it->second;
}

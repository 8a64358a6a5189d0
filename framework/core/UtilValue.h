#pragma once
// UtilValue: any value handed to Util's conversions (nothing, a boolean, a number or a text),
// as scripts and tables pass them.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class UtilValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string>;

    UtilValue() = default;
    UtilValue(std::nullptr_t) {}
    UtilValue(bool value) : _value(value) {}
    template <std::signed_integral T>
    UtilValue(T value) : _value(static_cast<int64_t>(value)) {}
    template <std::unsigned_integral T>
    UtilValue(T value) : _value(static_cast<uint64_t>(value)) {}
    template <std::floating_point T>
    UtilValue(T value) : _value(static_cast<double>(value)) {}
    UtilValue(std::string text) : _value(std::move(text)) {}
    UtilValue(std::string_view text) : _value(std::string(text)) {}
    UtilValue(const char* text) {
        if (text) _value = std::string(text);
    }

    const Storage& Value() const { return _value; }

private:
    Storage _value;
};

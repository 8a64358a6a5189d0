#pragma once
// One argument of a log line, turned into its text form when the line is built.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LogValue {
public:
    LogValue(std::nullptr_t) {}
    LogValue(const char* text) {
        if (text) _text = text;
    }
    LogValue(std::string text) : _text(std::move(text)) {}
    LogValue(std::string_view text) : _text(std::string(text)) {}
    LogValue(bool value) : _text(value ? "true" : "false") {}
    LogValue(char value) : _text(std::string(1, value)) {}
    template <std::integral T>
    LogValue(T value) : _text(std::to_string(value)) {}
    template <std::floating_point T>
    LogValue(T value) : _text(FormatNumber(static_cast<double>(value))) {}
    template <class T>
    LogValue(const std::optional<T>& value) {
        if (value) _text = LogValue(*value).Text();
    }

    // The text form; the word "null" for a missing value.
    std::string Text() const { return _text ? *_text : "null"; }

    static std::string FormatNumber(double value);

private:
    std::optional<std::string> _text;
};

#pragma once
// The records of a language file: {"name": display name, "info": [{"key": ..., "value": ...}]}.
#include <string>
#include <vector>

struct LanguageInfo {
    std::string key;
    std::string value;
};

struct LanguageJsonVo {
    std::string name;
    std::vector<LanguageInfo> info;
};

// Parses a language file; false with the reason (naming the JSON path) in error. A file may
// leave "name" or "info" out; a key or value that is not a string is an error.
bool ParseLanguageJson(const std::string& text, LanguageJsonVo& out, std::string& error);

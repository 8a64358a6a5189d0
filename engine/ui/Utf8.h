#pragma once
// UTF-8 text as code points, for editing text one character at a time. Malformed bytes decode
// to U+FFFD so bad input never stops an edit.
#include <string>
#include <vector>

namespace tw::utf8 {

std::vector<char32_t> Decode(const std::string& text);
std::string Encode(const std::vector<char32_t>& codePoints);
void Append(std::string& out, char32_t codePoint);
// Number of code points.
size_t Length(const std::string& text);

}  // namespace tw::utf8

#pragma once
// Reading the files of a source tree, which is outside input: only regular files (a link is
// followed to one), never more than kMaxSourceFileBytes, and file names that are UTF-8 text.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tw::pack {

constexpr uintmax_t kMaxSourceFileBytes = 256u << 20;

// False with the reason ("missing", "not a regular file ...", the limit, the system's error).
bool ReadSourceFile(const std::filesystem::path& file, std::string& out, std::string& reason);

// Whether every name in the path is UTF-8 text (names go into JSON records).
bool IsUtf8Name(const std::filesystem::path& rel);

}  // namespace tw::pack

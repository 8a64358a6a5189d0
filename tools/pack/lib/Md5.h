#pragma once
// MD5 digest as 32 lower-case hex digits: the content hash that names bundle files.
#include <string>

namespace tw::pack {

std::string Md5Hex(const std::string& bytes);

}  // namespace tw::pack

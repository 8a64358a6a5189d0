#pragma once
// _GLanguageType: the supported languages.
#include <cstdint>

enum class _GLanguageType : int32_t {
    zhCN = 0,  // simplified Chinese
    zhTW = 1,  // traditional Chinese
};

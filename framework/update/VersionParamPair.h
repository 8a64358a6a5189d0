/*
 * Holds one key and its text as plain values, so Copy gives an independent pair.
 */
#pragma once
// VersionParamPair: one build parameter.
#include <string>

#include "framework/update/VersionParamEnum.h"

namespace M_Core {

class VersionParamPair {
public:
    VersionParamEnum Key = VersionParamEnum::AndroidKeystorePath;
    std::string Value;

    VersionParamPair Copy() const { return *this; }
};

}  // namespace M_Core

#pragma once
// Declares a class's registered type name: the static kTypeName and the TypeName() override.
#include <string>

#define TW_TYPE_NAME(fullName)                         \
    static constexpr const char* kTypeName = fullName; \
    std::string TypeName() const override {            \
        return kTypeName;                              \
    }

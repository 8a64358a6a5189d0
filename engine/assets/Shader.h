#pragma once
// A shader asset: its source text, compiled by the render backend when it is first used.
#include <string>

#include "engine/assets/AssetObject.h"

namespace tw {

class Shader : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Shader;
    Shader(std::string name, std::string source) : AssetObject(std::move(name)), _source(std::move(source)) {}

    std::string TypeName() const override { return "Shader"; }
    AssetKind Kind() const override { return kKind; }

    const std::string& Source() const { return _source; }

private:
    std::string _source;
};

}  // namespace tw

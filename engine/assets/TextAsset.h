#pragma once
// A text asset: raw bytes (scripts, JSON tables, binary configuration) readable as text.
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/AssetObject.h"

namespace tw {

class TextAsset : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string name, std::string bytes) : AssetObject(std::move(name)), _bytes(std::move(bytes)) {}

    std::string TypeName() const override { return "TextAsset"; }
    AssetKind Kind() const override { return kKind; }

    const std::string& Text() const { return _bytes; }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(_bytes.data()), _bytes.size()};
    }

private:
    std::string _bytes;
};

}  // namespace tw

#pragma once
// A font asset: the font file's bytes (TrueType/OpenType, or a bitmap-font description),
// handed to the text renderer when it opens the font.
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/AssetObject.h"

namespace tw {

class Font : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Font;
    Font(std::string name, std::string bytes) : AssetObject(std::move(name)), _bytes(std::move(bytes)) {}

    std::string TypeName() const override { return "Font"; }
    AssetKind Kind() const override { return kKind; }

    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(_bytes.data()), _bytes.size()};
    }
    size_t Size() const { return _bytes.size(); }

private:
    std::string _bytes;
};

}  // namespace tw

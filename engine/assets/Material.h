#pragma once
// Material: how a surface or the sky is drawn: a shader name, a main colour, and named colour,
// number and texture properties. Stored in bundles as JSON ("*.mat"):
//   {"shader": "Skybox/Gradient", "color": [0.4, 0.6, 1, 1],
//    "colors": {"_Horizon": [1, 0.8, 0.6, 1]}, "floats": {"_Exposure": 1.2}, "textures": {"_MainTex": "sky_day"}}
// Textures are named, not loaded: the drawing side finds them.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetObject.h"
#include "engine/maths/Math.h"

namespace tw {

class Material : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::Material;
    explicit Material(std::string name) : AssetObject(std::move(name)) {}

    std::string TypeName() const override { return "Material"; }
    AssetKind Kind() const override { return kKind; }

    std::string shader;
    Color color{1, 1, 1, 1};
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> textures;

    // At most this many properties of each kind.
    static constexpr size_t kMaxProperties = 64;

    // Null with the reason (and the JSON path) in error for text that isn't a material.
    static std::unique_ptr<Material> Parse(std::string name, const std::string& text, std::string& error);
};

}  // namespace tw

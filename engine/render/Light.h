#pragma once
// Light: a directional light shining along its object's forward (+z), in a colour and an
// intensity. Lit surfaces take the ambient light of the render settings plus, from each enabled
// directional light, colour x intensity x the cosine between their normal and the light.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

// Only directional lights light meshes; the others are kept for scene files that name them.
enum class LightType { Spot, Directional, Point };
inline constexpr const char* kLightTypeNames[] = {"Spot", "Directional", "Point"};
constexpr std::span<const char* const> EnumNames(LightType) {
    return kLightTypeNames;
}
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType> {};

class Light : public Behaviour {
public:
    static constexpr const char* kTypeName = "Light";
    std::string TypeName() const override { return kTypeName; }

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.84f, 1};
    float intensity = 1;

    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
    }
};

}  // namespace tw

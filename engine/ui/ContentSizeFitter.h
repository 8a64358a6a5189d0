#pragma once
// ContentSizeFitter: makes its object as large as its content asks, on each axis it fits: the
// minimum or preferred size of the object's layout group (what its children need) or of its
// LayoutElement. It fits every frame in the late hooks (a layout group on the object has it fit
// first, then places the children in the new size); Fit does it at once.
#include <span>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
inline constexpr const char* kFitModeNames[] = {"Unconstrained", "MinSize", "PreferredSize"};
constexpr std::span<const char* const> EnumNames(FitMode) {
    return kFitModeNames;
}
template <>
struct FieldCodec<FitMode> : NamedEnumCodec<FitMode> {};

class ContentSizeFitter : public Behaviour {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";
    std::string TypeName() const override { return kTypeName; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

    static void Reflect(TypeBuilder<ContentSizeFitter>& t) {
        t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
            .Field("verticalFit", &ContentSizeFitter::verticalFit);
    }

protected:
    void OnLateUpdate() override;
};

}  // namespace tw

#pragma once
// Clipping components: the subtree below a Mask or a RectMask2D is drawn and hit only inside
// its rectangle. A Mask may hide its own graphic (showMaskGraphic = false).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class Mask : public Behaviour {
public:
    static constexpr const char* kTypeName = "Mask";
    std::string TypeName() const override { return kTypeName; }

    bool showMaskGraphic = true;

    static void Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
};

class RectMask2D : public Behaviour {
public:
    static constexpr const char* kTypeName = "RectMask2D";
    std::string TypeName() const override { return kTypeName; }
};

}  // namespace tw

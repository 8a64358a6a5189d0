#pragma once
// GraphicRaycaster: makes the graphics of its canvas (and of nested canvases without a
// raycaster of their own) reachable by the pointer. The event system does the hit tests.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

// What, besides graphics, may block the pointer. Only None has an effect here: there are no
// physics colliders in front of screen-space canvases.
enum class BlockingObjects { None, TwoD, ThreeD, All };
inline constexpr const char* kBlockingObjectsNames[] = {"None", "TwoD", "ThreeD", "All"};
constexpr std::span<const char* const> EnumNames(BlockingObjects) {
    return kBlockingObjectsNames;
}
template <>
struct FieldCodec<BlockingObjects> : NamedEnumCodec<BlockingObjects> {};

class GraphicRaycaster : public Behaviour {
public:
    static constexpr const char* kTypeName = "GraphicRaycaster";
    std::string TypeName() const override { return kTypeName; }

    // Graphics turned away from the viewer (seen from behind) are not hit.
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;

    static void Reflect(TypeBuilder<GraphicRaycaster>& t) {
        t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
            .Field("blockingObjects", &GraphicRaycaster::blockingObjects);
    }
};

}  // namespace tw

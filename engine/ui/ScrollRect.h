#pragma once
// ScrollRect: scrolls a content rectangle inside a viewport by dragging or the scroll wheel,
// along the enabled axes. The normalized position is (0, 0) with the content's lower-left corner
// at the viewport's, (1, 1) with its upper-right at the viewport's; onValueChanged is raised on
// every movement, by dragging, inertia, spring-back, the wheel or code, and when a change of
// content size or place is seen at the end of a frame.
//
// Movement: Unrestricted lets the content go anywhere; Clamped keeps it covering the viewport on
// each axis where it is larger; Elastic lets a drag pull it past the edge with growing resistance
// and springs it back within `elasticity` seconds once released. With inertia the content keeps
// the drag's velocity after release, slowed by decelerationRate (the part of the velocity kept
// after one second). Normalized positions set by code stay within 0..1 unless Unrestricted.
#include <span>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace tw {

enum class MovementType { Unrestricted, Elastic, Clamped };
inline constexpr const char* kMovementTypeNames[] = {"Unrestricted", "Elastic", "Clamped"};
constexpr std::span<const char* const> EnumNames(MovementType) {
    return kMovementTypeNames;
}
template <>
struct FieldCodec<MovementType> : NamedEnumCodec<MovementType> {};

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    std::string TypeName() const override { return kTypeName; }

    Ref<RectTransform> content;
    // Null: the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UiEvent<Vector2> onValueChanged;

    // Content speed in viewport units a second (what inertia carries on after a drag).
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }

    Vector2 NormalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float v);
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData&) override { _velocity = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Reflect(TypeBuilder<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content)
            .Field("viewport", &ScrollRect::viewport)
            .Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("movementType", &ScrollRect::movementType)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
            .Field("onValueChanged", &ScrollRect::onValueChanged);
    }

protected:
    void OnEnable() override;
    // Inertia, spring-back and the drag's velocity; then the value change, if any.
    void OnLateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* ViewRect() const;
    // Content and view rectangles in the view's local space; false without content or view.
    bool GetBounds(Bounds& contentBounds, Bounds& viewBounds) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    // Moves the content by a vector in the view's space.
    void MoveContent(Vector2 viewDelta);
    // What moves the content back to cover the view on each axis it is larger than the view.
    Vector2 OffsetToBounds() const;
    // Pulls the content back so it covers the view on each axis it is larger than the view.
    void ClampContent();
    // The content's lower-left corner in view space.
    Vector2 ContentCorner() const;
    // The position later changes are measured against, taken once there is content.
    void EnsureBaseline();
    void NotifyIfChanged();

    bool _dragging = false;
    Vector2 _pointerStart;  // in view space
    Vector2 _contentStart;  // content's anchored position at the drag start
    bool _hasLast = false;
    Vector2 _lastNormalized;
    Vector2 _velocity;
    Vector2 _prevCorner;
    bool _hasPrevCorner = false;
};

}  // namespace tw

#pragma once
// ScrollRect: scrolls a content rectangle inside a viewport by dragging or the scroll wheel,
// along the enabled axes. The normalized position is (0, 0) with the content's lower-left corner
// at the viewport's, (1, 1) with its upper-right at the viewport's; onValueChanged is raised when
// it changes, by scrolling or by a change of content size or place seen at the end of a frame.
// Clamped and Elastic movement keep the content covering the viewport (there is no spring-back
// animation; Elastic behaves as Clamped) and keep normalized positions set by code inside 0..1.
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
    float scrollSensitivity = 1;
    UiEvent<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float v);
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData&) override {}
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
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
            .Field("onValueChanged", &ScrollRect::onValueChanged);
    }

protected:
    void OnEnable() override;
    void OnLateUpdate() override {
        EnsureBaseline();
        NotifyIfChanged();
    }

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
    // Pulls the content back so it covers the view on each axis it is larger than the view.
    void ClampContent();
    // The position later changes are measured against, taken once there is content.
    void EnsureBaseline();
    void NotifyIfChanged();

    bool _dragging = false;
    Vector2 _pointerStart;  // in view space
    Vector2 _contentStart;  // content's anchored position at the drag start
    bool _hasLast = false;
    Vector2 _lastNormalized;
};

}  // namespace tw

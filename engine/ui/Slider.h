#pragma once
// Slider: a value between minValue and maxValue, set by code or by pressing and dragging along
// the slider. The value always reads inside the range (whatever a file holds) and is rounded
// when wholeNumbers is set; onValueChanged is raised when it changes. The fill and handle
// rectangles, when set, follow the value through their anchors.
#include <span>

#include "engine/ui/NamedEnum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr const char* kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                        "TopToBottom"};
constexpr std::span<const char* const> EnumNames(SliderDirection) {
    return kSliderDirectionNames;
}
template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection> {};

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    static constexpr const char* kTypeName = "Slider";
    std::string TypeName() const override { return kTypeName; }

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);

    float Value() const { return ClampValue(_value); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    static void Reflect(TypeBuilder<Slider>& t) {
        t.Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("direction", &Slider::direction)
            .Field("minValue", &Slider::_minValue)
            .Field("maxValue", &Slider::_maxValue)
            .Field("wholeNumbers", &Slider::_wholeNumbers)
            .Field("value", &Slider::_value)
            .Field("onValueChanged", &Slider::onValueChanged);
    }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    // Applies a change of range or rounding: re-clamps and notifies when the value moved.
    void Reclamp(float before);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    bool Reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    int Axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
};

}  // namespace tw

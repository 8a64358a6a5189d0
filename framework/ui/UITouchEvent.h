#pragma once
// UITouchEvent: relays the event system's pointer, drag and selection events of its object to
// one handler per event, each called with the object and the event data. Nothing is consumed,
// filtered or logged; an event without a handler ends here. Because it receives every kind, an
// object carrying it takes presses and drags itself (a drag on it doesn't reach a scroll view
// above it).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "framework/ui/UITouchEventType.h"

namespace M_Component {

class UITouchEvent : public tw::Behaviour,
                     public tw::PointerEnterHandler,
                     public tw::PointerExitHandler,
                     public tw::PointerDownHandler,
                     public tw::PointerUpHandler,
                     public tw::PointerClickHandler,
                     public tw::BeginDragHandler,
                     public tw::DragHandler,
                     public tw::EndDragHandler,
                     public tw::DropHandler,
                     public tw::ScrollHandler,
                     public tw::UpdateSelectedHandler,
                     public tw::DeselectHandler,
                     public tw::MoveHandler,
                     public tw::SubmitHandler,
                     public tw::CancelHandler {
public:
    TW_TYPE_NAME("M_Component.UITouchEvent")

    using PointerEventHandler = std::function<void(tw::SceneObject* mTarget, tw::PointerEventData& mEvtData)>;
    using BaseEventHandler = std::function<void(tw::SceneObject* mTarget, tw::BaseEventData& mEvtData)>;
    using AxisEventHandler = std::function<void(tw::SceneObject* mTarget, tw::AxisEventData& mEvtData)>;

    PointerEventHandler _pointerEnterHandler;
    PointerEventHandler _pointerExitHandler;
    PointerEventHandler _pointerDownHandler;
    PointerEventHandler _pointerUpHandler;
    PointerEventHandler _pointerClickHandler;
    PointerEventHandler _beginDragHandler;
    PointerEventHandler _dragHandler;
    PointerEventHandler _endDragHandler;
    PointerEventHandler _dropHandler;
    PointerEventHandler _scrollHandler;
    BaseEventHandler _updateSelectedHandler;
    BaseEventHandler _deselectHandler;
    BaseEventHandler _submitHandler;
    BaseEventHandler _cancelHandler;
    AxisEventHandler _moveHandler;

    // The handler field that relays events of a touch kind; null for the kinds this component
    // doesn't relay (double click, end of edit, value change, DEFAULT) and for other handler types.
    PointerEventHandler* PointerHandlerFor(M_Core::UITouchEventType mType);
    static bool Relays(M_Core::UITouchEventType mType);
    BaseEventHandler* BaseHandlerFor(M_Core::UITouchEventType mType);
    AxisEventHandler* AxisHandlerFor(M_Core::UITouchEventType mType);

    void OnPointerEnter(tw::PointerEventData& mEvtData) override { Relay(_pointerEnterHandler, mEvtData); }
    void OnPointerExit(tw::PointerEventData& mEvtData) override { Relay(_pointerExitHandler, mEvtData); }
    void OnPointerDown(tw::PointerEventData& mEvtData) override { Relay(_pointerDownHandler, mEvtData); }
    void OnPointerUp(tw::PointerEventData& mEvtData) override { Relay(_pointerUpHandler, mEvtData); }
    void OnPointerClick(tw::PointerEventData& mEvtData) override { Relay(_pointerClickHandler, mEvtData); }
    void OnBeginDrag(tw::PointerEventData& mEvtData) override { Relay(_beginDragHandler, mEvtData); }
    void OnDrag(tw::PointerEventData& mEvtData) override { Relay(_dragHandler, mEvtData); }
    void OnEndDrag(tw::PointerEventData& mEvtData) override { Relay(_endDragHandler, mEvtData); }
    void OnDrop(tw::PointerEventData& mEvtData) override { Relay(_dropHandler, mEvtData); }
    void OnScroll(tw::PointerEventData& mEvtData) override { Relay(_scrollHandler, mEvtData); }
    void OnUpdateSelected(tw::BaseEventData& mEvtData) override { Relay(_updateSelectedHandler, mEvtData); }
    void OnDeselect(tw::BaseEventData& mEvtData) override { Relay(_deselectHandler, mEvtData); }
    void OnMove(tw::AxisEventData& mEvtData) override { Relay(_moveHandler, mEvtData); }
    void OnSubmit(tw::BaseEventData& mEvtData) override { Relay(_submitHandler, mEvtData); }
    void OnCancel(tw::BaseEventData& mEvtData) override { Relay(_cancelHandler, mEvtData); }

    static void Reflect(tw::TypeBuilder<UITouchEvent>&) {}

private:
    // A copy runs, so a handler may replace itself or destroy the object.
    template <class H, class E>
    void Relay(const H& handler, E& mEvtData) {
        if (!handler) return;
        H call = handler;
        call(Owner(), mEvtData);
    }
};

}  // namespace M_Component

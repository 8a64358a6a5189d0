/*
 * Maps a touch event kind to the address of the handler member that serves it. There is one lookup
 * per handler signature, and each gives null for kinds of another signature, so the caller picks
 * the lookup by the type it wants to assign. The addresses point into the component and hold only
 * while it lives.
 */
#include "framework/ui/UITouchEvent.h"

namespace M_Component {

using M_Core::UITouchEventType;

// The two ranges must match the three lookups together: nine pointer kinds (0 to 4, 6 to 9), four
// base kinds (10, 11, 13, 14) and the axis kind 12. A kind added to a lookup needs adding here
// too.
bool UITouchEvent::Relays(UITouchEventType mType) {
    int kind = static_cast<int>(mType);
    return (kind >= 0 && kind <= 4) || (kind >= 6 && kind <= 14);
}

UITouchEvent::PointerEventHandler* UITouchEvent::PointerHandlerFor(UITouchEventType mType) {
    switch (mType) {
        case UITouchEventType::ON_POINTER_ENTER:
            return &_pointerEnterHandler;
        case UITouchEventType::ON_POINTER_EXIT:
            return &_pointerExitHandler;
        case UITouchEventType::ON_POINTER_DOWN:
            return &_pointerDownHandler;
        case UITouchEventType::ON_POINTER_UP:
            return &_pointerUpHandler;
        case UITouchEventType::ON_POINTER_CLICK:
            return &_pointerClickHandler;
        case UITouchEventType::ON_BEGIN_DRAG:
            return &_beginDragHandler;
        case UITouchEventType::ON_DRAG:
            return &_dragHandler;
        case UITouchEventType::ON_END_DRAG:
            return &_endDragHandler;
        case UITouchEventType::ON_SCROLL:
            return &_scrollHandler;
        default:
            return nullptr;
    }
}

UITouchEvent::BaseEventHandler* UITouchEvent::BaseHandlerFor(UITouchEventType mType) {
    switch (mType) {
        case UITouchEventType::ON_UPDATE_SELECTED:
            return &_updateSelectedHandler;
        case UITouchEventType::ON_DESELECT:
            return &_deselectHandler;
        case UITouchEventType::ON_SUBMIT:
            return &_submitHandler;
        case UITouchEventType::ON_CANCEL:
            return &_cancelHandler;
        default:
            return nullptr;
    }
}

UITouchEvent::AxisEventHandler* UITouchEvent::AxisHandlerFor(UITouchEventType mType) {
    return mType == UITouchEventType::ON_MOVE ? &_moveHandler : nullptr;
}

}  // namespace M_Component

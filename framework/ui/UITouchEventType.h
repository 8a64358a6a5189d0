#pragma once
// UITouchEventType: the touch event kinds by which script-facing code names UI object events.
#include <cstdint>

namespace M_Core {

enum class UITouchEventType : int32_t {
    ON_POINTER_ENTER = 0,
    ON_POINTER_EXIT = 1,
    ON_POINTER_DOWN = 2,
    ON_POINTER_UP = 3,
    ON_POINTER_CLICK = 4,
    ON_POINTER_DOUBLE_CLICK = 5,
    ON_BEGIN_DRAG = 6,
    ON_DRAG = 7,
    ON_END_DRAG = 8,
    ON_SCROLL = 9,
    ON_UPDATE_SELECTED = 10,
    ON_DESELECT = 11,
    ON_MOVE = 12,
    ON_SUBMIT = 13,
    ON_CANCEL = 14,
    ON_END_EDIT = 15,
    ON_VALUE_CHANGE = 16,
    DEFAULT = 17,
};

}  // namespace M_Core

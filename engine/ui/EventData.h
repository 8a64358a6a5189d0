#pragma once
// What the event system hands to handlers: the base record (the event system, a used flag),
// pointer records (position, press, drag and hover state) and move records (a direction).
#include <vector>

#include "engine/maths/Math.h"
#include "engine/core/Object.h"

namespace tw {

class EventSystem;
class SceneObject;
class Graphic;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;  // the system delivering the event; null when sent by code
    bool used = false;
    void Use() { used = true; }
    virtual ~BaseEventData() = default;
};

// A graphic under the pointer.
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;  // draw order within all canvases; higher is on top
    Vector2 screenPosition;
    bool IsValid() const { return object.Get() != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the current press started
    Vector2 scrollDelta;
    int clickCount = 0;    // 2 for a double click
    double clickTime = 0;  // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    Ref<SceneObject> pointerEnter;     // the object under the pointer that got the enter event
    Ref<SceneObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<SceneObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;  // the object that takes drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;  // every object the pointer is inside, leaf first
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData : BaseEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace tw

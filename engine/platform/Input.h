#pragma once
// Keyboard, pointer and axis state of the current frame. The window backend (or a test) feeds
// events at any time; BeginFrame, called by the runtime at every frame start, applies them, so
// a key fed between two frames reads as pressed during the next one.
//
// Key names are those of the window ("w", "left shift", "space", "up"...), compared without
// regard to case. The pointer is the left mouse button (or a finger); the right and middle
// buttons are fed and read apart.
//
// Named axes: a value fed with SetAxis holds until fed again. An axis never fed reads the built-in
// value of its name: "Mouse X" and "Mouse Y" the pointer's movement this frame in pixels times
// 0.1, "Mouse ScrollWheel" the wheel's movement this frame times 0.1, "Horizontal" d or right
// arrow (+1) against a or left arrow (-1), "Vertical" w or up arrow against s or down arrow.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/maths/Math.h"

namespace tw {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
public:
    void BeginFrame();

    // --- feeding
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void SetAxis(const std::string& axis, float value);
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    // Any mouse button; the left one is the pointer (the same as PointerDown / PointerUp).
    void MouseButtonDown(MouseButton button, Vector2 position);
    void MouseButtonUp(MouseButton button, Vector2 position);
    // Scroll wheel (or trackpad) movement; y up is a wheel turned away from the user.
    void Scroll(Vector2 delta);
    // Text typed on the keyboard (UTF-8), as the window's text input delivers it.
    void TypeText(const std::string& utf8);

    // --- reading
    // Held, pressed this frame, released this frame.
    bool GetKey(const std::string& key) const { return _held.count(KeyName(key)) != 0; }
    bool GetKeyDown(const std::string& key) const { return _down.count(KeyName(key)) != 0; }
    bool GetKeyUp(const std::string& key) const { return _up.count(KeyName(key)) != 0; }
    bool GetMouseButton(MouseButton b) const;
    bool GetMouseButtonDown(MouseButton b) const;
    bool GetMouseButtonUp(MouseButton b) const;
    // The fed value of the axis, or its built-in value (see above); 0 for other names.
    float GetAxis(const std::string& axis) const;
    // Only a value fed with SetAxis (0 when none was), for code that reads the devices apart.
    float FedAxis(const std::string& axis) const {
        auto it = _axes.find(axis);
        return it == _axes.end() ? 0.0f : it->second;
    }
    // The pointer's movement this frame.
    Vector2 PointerDelta() const { return _pointer - _pointerBefore; }
    // Lower case, as keys are stored.
    static std::string KeyName(const std::string& key);
    Vector2 PointerPosition() const { return _pointer; }
    bool PointerHeld() const { return _pointerHeld; }
    bool PointerPressedThisFrame() const { return _pointerPressed; }
    bool PointerReleasedThisFrame() const { return _pointerReleased; }
    // Wheel movement fed since the last frame start, summed.
    Vector2 ScrollDelta() const { return _scroll; }
    // Text typed since the last frame start, in order.
    const std::string& TypedText() const { return _typed; }

private:
    // Every kind is queued, moves and axes too, so events apply in the order they were fed.
    struct Event {
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axis, Scroll, Text, ButtonDown, ButtonUp } kind;
        std::string key;  // key or axis name, typed text
        Vector2 position;  // pointer position, wheel delta
        float value = 0;  // axis value; the button of ButtonDown / ButtonUp
    };
    std::vector<Event> _queue;
    std::set<std::string> _held, _down, _up;
    std::map<std::string, float> _axes;
    Vector2 _pointer;
    Vector2 _pointerBefore;  // at the frame start, before this frame's events
    // Right and middle buttons (index 1, 2); the left one is the pointer.
    bool _buttonHeld[3] = {}, _buttonDown[3] = {}, _buttonUp[3] = {};
    Vector2 _scroll;
    std::string _typed;
    bool _pointerHeld = false, _pointerPressed = false, _pointerReleased = false;
};

}  // namespace tw

#pragma once
// Keyboard, pointer and axis state of the current frame. The window backend (or a test) feeds
// events at any time; BeginFrame, called by the runtime at every frame start, applies them, so
// a key fed between two frames reads as pressed during the next one.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/maths/Math.h"

namespace tw {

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
    // Scroll wheel (or trackpad) movement; y up is a wheel turned away from the user.
    void Scroll(Vector2 delta);
    // Text typed on the keyboard (UTF-8), as the window's text input delivers it.
    void TypeText(const std::string& utf8);

    // --- reading
    bool GetKey(const std::string& key) const { return _held.count(key) != 0; }
    bool GetKeyDown(const std::string& key) const { return _down.count(key) != 0; }
    bool GetKeyUp(const std::string& key) const { return _up.count(key) != 0; }
    float GetAxis(const std::string& axis) const {
        auto it = _axes.find(axis);
        return it == _axes.end() ? 0.0f : it->second;
    }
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
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axis, Scroll, Text } kind;
        std::string key;  // key or axis name, typed text
        Vector2 position;  // pointer position, wheel delta
        float value = 0;
    };
    std::vector<Event> _queue;
    std::set<std::string> _held, _down, _up;
    std::map<std::string, float> _axes;
    Vector2 _pointer;
    Vector2 _scroll;
    std::string _typed;
    bool _pointerHeld = false, _pointerPressed = false, _pointerReleased = false;
};

}  // namespace tw

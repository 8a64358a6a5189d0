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

private:
    // Every kind is queued, moves and axes too, so events apply in the order they were fed.
    struct Event {
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axis } kind;
        std::string key;  // key or axis name
        Vector2 position;
        float value = 0;
    };
    std::vector<Event> _queue;
    std::set<std::string> _held, _down, _up;
    std::map<std::string, float> _axes;
    Vector2 _pointer;
    bool _pointerHeld = false, _pointerPressed = false, _pointerReleased = false;
};

}  // namespace tw

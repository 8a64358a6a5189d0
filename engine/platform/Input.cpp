/*
 * Queues fed events and applies them in one pass at BeginFrame, so what readers see stays the same
 * between two frame starts. Held keys, held buttons, the pointer position and axis values carry
 * over from frame to frame, while presses, releases, wheel movement and typed text are cleared
 * before the pass. Left button events travel as pointer events with flags of their own; the other
 * two buttons use the arrays.
 */
#include "engine/platform/Input.h"

#include <cctype>

namespace tw {

void Input::BeginFrame() {
    _down.clear();
    _up.clear();
    _pointerPressed = _pointerReleased = false;
    // Saved before any event applies, so PointerDelta spans the whole pass: from x 0, moves to 10
    // and then 30 give 30.
    _pointerBefore = _pointer;
    for (int b = 0; b < 3; ++b) _buttonDown[b] = _buttonUp[b] = false;
    _scroll = {};
    _typed.clear();
    auto queue = std::move(_queue);
    // A moved-from vector is only promised to be valid, so clear makes it surely empty for the
    // next events.
    _queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case Event::KeyDown:
                // insert succeeds only for a key not yet held, so a repeated down gives no second
                // press. A down and an up fed between two frames leave the key in both _down and
                // _up, but not in _held.
                if (_held.insert(e.key).second) _down.insert(e.key);
                break;
            case Event::KeyUp:
                if (_held.erase(e.key)) _up.insert(e.key);
                break;
            case Event::PointerDown:
                _pointer = e.position;
                _pointerHeld = _pointerPressed = true;
                break;
            case Event::PointerMove:
                _pointer = e.position;
                break;
            case Event::Axis:
                _axes[e.key] = e.value;
                break;
            case Event::Scroll:
                _scroll = _scroll + e.position;
                break;
            case Event::Text:
                _typed += e.key;
                break;
            case Event::ButtonDown: {
                // The button number travels in the float value, which holds 1 and 2 exactly, and
                // serves as the array index.
                int b = static_cast<int>(e.value);
                _pointer = e.position;
                if (!_buttonHeld[b]) _buttonDown[b] = true;
                _buttonHeld[b] = true;
                break;
            }
            case Event::ButtonUp: {
                int b = static_cast<int>(e.value);
                _pointer = e.position;
                if (_buttonHeld[b]) _buttonUp[b] = true;
                _buttonHeld[b] = false;
                break;
            }
            case Event::PointerUp:
                _pointer = e.position;
                _pointerHeld = false;
                _pointerReleased = true;
                break;
        }
    }
}

std::string Input::KeyName(const std::string& key) {
    std::string out = key;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Input::KeyDown(const std::string& key) {
    _queue.push_back({Event::KeyDown, KeyName(key), {}});
}
void Input::KeyUp(const std::string& key) {
    _queue.push_back({Event::KeyUp, KeyName(key), {}});
}
void Input::MouseButtonDown(MouseButton button, Vector2 position) {
    // The left button never enters the queue as a ButtonDown, so the getters must read the pointer
    // flags for it.
    if (button == MouseButton::Left) return PointerDown(position);
    _queue.push_back({Event::ButtonDown, {}, position, static_cast<float>(button)});
}
void Input::MouseButtonUp(MouseButton button, Vector2 position) {
    if (button == MouseButton::Left) return PointerUp(position);
    _queue.push_back({Event::ButtonUp, {}, position, static_cast<float>(button)});
}

bool Input::GetMouseButton(MouseButton b) const {
    return b == MouseButton::Left ? _pointerHeld : _buttonHeld[static_cast<int>(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) const {
    return b == MouseButton::Left ? _pointerPressed : _buttonDown[static_cast<int>(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) const {
    return b == MouseButton::Left ? _pointerReleased : _buttonUp[static_cast<int>(b)];
}

float Input::GetAxis(const std::string& axis) const {
    // A fed value wins even when it is 0, which then hides the keys or mouse behind a built-in
    // name.
    if (auto it = _axes.find(axis); it != _axes.end()) return it->second;
    auto key = [this](const char* k) { return _held.count(k) != 0; };
    auto pair = [&](const char* plus1, const char* plus2, const char* minus1, const char* minus2) {
        // Opposite keys cancel out: d with a gives 0, and d with the right arrow still gives 1.
        return (key(plus1) || key(plus2) ? 1.0f : 0.0f) - (key(minus1) || key(minus2) ? 1.0f : 0.0f);
    };
    if (axis == "Mouse X") return PointerDelta().x * 0.1f;
    if (axis == "Mouse Y") return PointerDelta().y * 0.1f;
    if (axis == "Mouse ScrollWheel") return _scroll.y * 0.1f;
    if (axis == "Horizontal") return pair("d", "right", "a", "left");
    if (axis == "Vertical") return pair("w", "up", "s", "down");
    return 0;
}
void Input::PointerDown(Vector2 position) {
    _queue.push_back({Event::PointerDown, {}, position});
}
void Input::PointerUp(Vector2 position) {
    _queue.push_back({Event::PointerUp, {}, position});
}
void Input::PointerMove(Vector2 position) {
    _queue.push_back({Event::PointerMove, {}, position});
}
void Input::Scroll(Vector2 delta) {
    _queue.push_back({Event::Scroll, {}, delta});
}
void Input::TypeText(const std::string& utf8) {
    if (!utf8.empty()) _queue.push_back({Event::Text, utf8, {}});
}
void Input::SetAxis(const std::string& axis, float value) {
    // The axis name keeps its case, unlike key names, so reads must spell it the same way.
    _queue.push_back({Event::Axis, axis, {}, value});
}

}  // namespace tw

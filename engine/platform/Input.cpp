#include "engine/platform/Input.h"

namespace tw {

void Input::BeginFrame() {
    _down.clear();
    _up.clear();
    _pointerPressed = _pointerReleased = false;
    _scroll = {};
    _typed.clear();
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case Event::KeyDown:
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
            case Event::PointerUp:
                _pointer = e.position;
                _pointerHeld = false;
                _pointerReleased = true;
                break;
        }
    }
}

void Input::KeyDown(const std::string& key) {
    _queue.push_back({Event::KeyDown, key, {}});
}
void Input::KeyUp(const std::string& key) {
    _queue.push_back({Event::KeyUp, key, {}});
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
    _queue.push_back({Event::Axis, axis, {}, value});
}

}  // namespace tw

/*
 * Holds a queue of input steps and passes them to an Input one per Feed call. The convenience
 * methods build steps without a time and append them through Schedule, which also takes ready-made
 * steps with a time of their own. Feed looks only at the front step, so one that is not yet due
 * holds back those behind it. What it feeds lands in the Input's own queue and shows to readers
 * after the next BeginFrame.
 */
#include "engine/platform/InputSimulator.h"

#include <algorithm>

#include "engine/platform/Input.h"

namespace tw {

namespace {
InputStep At(InputStep::Kind kind, Vector2 v) {
    InputStep s;
    s.kind = kind;
    s.value = v;
    return s;
}
InputStep Named(InputStep::Kind kind, const std::string& text) {
    InputStep s;
    s.kind = kind;
    s.text = text;
    return s;
}
InputStep Pressed(InputStep::Kind kind, Vector2 v, MouseButton button) {
    InputStep s = At(kind, v);
    s.button = button;
    return s;
}
}  // namespace

// The match is exact and case-sensitive, and the script parser uses it too, so a new name here
// also becomes valid in scripts.
std::optional<MouseButton> MouseButtonNamed(const std::string& name) {
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

void InputSimulator::Move(Vector2 position) {
    Schedule(At(InputStep::Kind::Move, position));
}
void InputSimulator::Press(Vector2 position, MouseButton button) {
    Schedule(Pressed(InputStep::Kind::Press, position, button));
}
void InputSimulator::Release(Vector2 position, MouseButton button) {
    Schedule(Pressed(InputStep::Kind::Release, position, button));
}
void InputSimulator::Click(Vector2 position, MouseButton button) {
    // Two separate steps, so the press and the release need two Feed calls and can be seen on
    // different frames.
    Press(position, button);
    Release(position, button);
}

std::vector<InputStep> DragSteps(Vector2 from, Vector2 to, int moves) {
    // The lower bound keeps the division below from dividing by zero, and the upper one bounds the
    // reserve.
    moves = std::clamp(moves, 1, InputSimulator::kMaxDragMoves);
    std::vector<InputStep> steps;
    steps.reserve(static_cast<size_t>(moves) + 2);
    steps.push_back(At(InputStep::Kind::Press, from));
    for (int i = 1; i <= moves; ++i) {
        // i starts at 1 because the press already stands at the start: two moves from x 0 to 10 go
        // to 5 and 10.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        steps.push_back(At(InputStep::Kind::Move, from + (to - from) * t));
    }
    steps.push_back(At(InputStep::Kind::Release, to));
    return steps;
}

void InputSimulator::Drag(Vector2 from, Vector2 to, int moves) {
    for (InputStep& s : DragSteps(from, to, moves)) Schedule(std::move(s));
}

void InputSimulator::Wheel(Vector2 delta) {
    Schedule(At(InputStep::Kind::Wheel, delta));
}
void InputSimulator::Key(const std::string& name) {
    KeyDown(name);
    KeyUp(name);
}
void InputSimulator::KeyDown(const std::string& name) {
    Schedule(Named(InputStep::Kind::KeyDown, name));
}
void InputSimulator::KeyUp(const std::string& name) {
    Schedule(Named(InputStep::Kind::KeyUp, name));
}
void InputSimulator::Text(const std::string& utf8) {
    Schedule(Named(InputStep::Kind::Text, utf8));
}
// Steps are not sorted by time; one with an earlier time still waits behind those queued before
// it.
void InputSimulator::Schedule(InputStep step) {
    _steps.push_back(std::move(step));
}

std::optional<int> InputSimulator::Feed(Input& input, double unscaledTime) {
    // The default time of -1 is below any run time of 0 or more, so such a step is due at once.
    if (_steps.empty() || _steps.front().at > unscaledTime) return std::nullopt;
    // Moved out before the pop, which destroys the queue's element.
    InputStep s = std::move(_steps.front());
    _steps.pop_front();
    switch (s.kind) {
        case InputStep::Kind::Move:
            input.PointerMove(s.value);
            break;
        case InputStep::Kind::Press:
            input.MouseButtonDown(s.button, s.value);
            break;
        case InputStep::Kind::Release:
            input.MouseButtonUp(s.button, s.value);
            break;
        case InputStep::Kind::Wheel:
            input.Scroll(s.value);
            break;
        case InputStep::Kind::KeyDown:
            input.KeyDown(s.text);
            break;
        case InputStep::Kind::KeyUp:
            input.KeyUp(s.text);
            break;
        case InputStep::Kind::Text:
            input.TypeText(s.text);
            break;
        case InputStep::Kind::Quit:
            // Nothing is fed for a quit, and steps behind it stay queued; the caller must act on
            // the returned status.
            return s.code;
    }
    return std::nullopt;
}

}  // namespace tw

#pragma once
// InputSimulator: input that code, scripts and input files drive without a window. Steps are
// queued and fed into the runtime's Input at frame starts, one step a frame, so the event system
// sees every press, move and release on a frame of its own, exactly as it sees a window's events
// (raycast, enter/exit, down/up/click, drag, drop, scroll, selection, typed text).
//
// A step may carry a time: it then waits until the runtime's unscaled time reaches it, and every
// step queued after it waits too (the queue keeps its order).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/maths/Math.h"
#include "engine/platform/Input.h"

namespace tw {

class Input;

struct InputStep {
    enum class Kind { Move, Press, Release, Wheel, KeyDown, KeyUp, Text, Quit };
    Kind kind = Kind::Move;
    Vector2 value;     // Move, Press, Release: screen pixels (origin bottom-left); Wheel: the delta
    MouseButton button = MouseButton::Left;  // Press, Release: the left one is the pointer
    std::string text;  // KeyDown, KeyUp: the key name; Text: the UTF-8 text
    int code = 0;      // Quit: the exit status
    double at = -1;    // unscaled time from which it may apply; below 0: as soon as its turn comes
};

// The button of a name as scripts and input files write it: "left", "right", "middle".
std::optional<MouseButton> MouseButtonNamed(const std::string& name);

// The steps of a drag: press at `from`, `moves` evenly spaced moves ending at `to`, release at
// `to` (moves clamped to 1 .. InputSimulator::kMaxDragMoves).
std::vector<InputStep> DragSteps(Vector2 from, Vector2 to, int moves);

class InputSimulator {
public:
    // Longest drag path, in moves: bounds what one call can queue.
    static constexpr int kMaxDragMoves = 1000;

    void Move(Vector2 position);
    // The pointer (the left button), or the right or middle mouse button at that point.
    void Press(Vector2 position, MouseButton button = MouseButton::Left);
    void Release(Vector2 position, MouseButton button = MouseButton::Left);
    // Press, then release at the same point.
    void Click(Vector2 position, MouseButton button = MouseButton::Left);
    // Press at `from`, `moves` evenly spaced moves ending at `to` (one a frame), release at `to`.
    void Drag(Vector2 from, Vector2 to, int moves = 10);
    void Wheel(Vector2 delta);
    // Key down, and up on the next step.
    void Key(const std::string& name);
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void Text(const std::string& utf8);
    void Schedule(InputStep step);

    size_t Pending() const { return _steps.size(); }
    void Clear() { _steps.clear(); }

    // Feeds the next step into the input when it is due. Returns the exit status of a Quit step
    // reached, which the runtime then carries out.
    std::optional<int> Feed(Input& input, double unscaledTime);

private:
    std::deque<InputStep> _steps;
};

}  // namespace tw

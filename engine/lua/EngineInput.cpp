// Engine.SimulatedInput: input that scripts drive without a window, through the same path as
// the window's events (see InputSimulator.h). Each call queues steps; one is fed per frame.
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/platform/InputSimulator.h"

namespace tw::enginelua {

namespace {

// An empty tag: it holds no data and no instance is made here. It only gives bind.Class a C++ type
// of its own for a table whose members are all static.
struct SimulatedInputTable {};

// Looks the runtime up again on each call instead of keeping a reference, so a bound function acts
// on the runtime that is current when the script calls it. With none running it throws before any
// step is queued.
InputSimulator& Sim() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::runtime_error("Engine.SimulatedInput: no runtime is running");
    return runtime->SimulatedInput();
}

Vector2 At(float x, float y) {
    return {x, y};
}

// Turns a script's button name into the enum value and throws on a name MouseButtonNamed doesn't
// know. The result is an argument of the simulator call, so it is worked out first: Click(10, 20,
// "lfet") raises the error and queues nothing.
MouseButton Button(const std::string& name) {
    std::optional<MouseButton> b = MouseButtonNamed(name);
    if (!b) throw std::runtime_error("Engine.SimulatedInput: '" + name + "' is not a mouse button (left, right, middle)");
    return *b;
}

}  // namespace

// Press, Release, Click, Drag and Wheel are each bound twice under one name, and the two forms
// differ in their number of arguments: Press(x, y) or Press(x, y, button), Wheel(dy) or Wheel(dy,
// dx). A new form needs an argument list that can be told from those already there.
void RegisterSimulatedInput(LuaBinder& bind) {
    bind.Class<SimulatedInputTable>(
            "Engine.SimulatedInput",
            "Pointer, key and text input queued by scripts, fed one step a frame like a window's events")
        .StaticMethod("Move", [](float x, float y) { Sim().Move(At(x, y)); },
                      {"Moves the pointer to the screen point", {"x", "y"}})
        .StaticMethod("Press", [](float x, float y) { Sim().Press(At(x, y)); },
                      {"Presses the pointer at the screen point", {"x", "y"}})
        .StaticMethod("Release", [](float x, float y) { Sim().Release(At(x, y)); },
                      {"Releases the pointer at the screen point", {"x", "y"}})
        .StaticMethod("Click", [](float x, float y) { Sim().Click(At(x, y)); },
                      {"Presses, then releases at the screen point", {"x", "y"}})
        .StaticMethod("Press", [](float x, float y, const std::string& b) { Sim().Press(At(x, y), Button(b)); },
                      {"Holds the named mouse button (\"left\" is the pointer, \"right\", \"middle\") at the "
                       "screen point",
                       {"x", "y", "button"}})
        .StaticMethod("Release", [](float x, float y, const std::string& b) { Sim().Release(At(x, y), Button(b)); },
                      {"", {"x", "y", "button"}})
        .StaticMethod("Click", [](float x, float y, const std::string& b) { Sim().Click(At(x, y), Button(b)); },
                      {"", {"x", "y", "button"}})
        .StaticMethod("Drag",
                      [](float x1, float y1, float x2, float y2) { Sim().Drag(At(x1, y1), At(x2, y2)); },
                      {"Presses at (x1, y1), moves to (x2, y2) in moves steps (10 unless given), one a "
                       "frame, and releases",
                       {"x1", "y1", "x2", "y2"}})
        .StaticMethod("Drag",
                      [](float x1, float y1, float x2, float y2, int moves) {
                          // The script chooses the number of moves here. The four-argument form
                          // passes none and leaves the count to InputSimulator.
                          Sim().Drag(At(x1, y1), At(x2, y2), moves);
                      },
                      {"", {"x1", "y1", "x2", "y2", "moves"}})
        .StaticMethod("Wheel",
                      [](float dy) {
                          // Vertical movement goes into y, so Wheel(3) sends {0, 3} with no
                          // sideways part.
                          Sim().Wheel({0, dy});
                      },
                      {"Turns the wheel by dy (and sideways by dx)", {"dy"}})
        .StaticMethod("Wheel",
                      [](float dy, float dx) {
                          // Scripts give dy first because it is the common case in both forms,
                          // while the vector wants x first, so the two swap places: Wheel(3, 1)
                          // sends {1, 3}.
                          Sim().Wheel({dx, dy});
                      },
                      {"", {"dy", "dx"}})
        .StaticMethod(
            "Key", [](const std::string& name) { Sim().Key(name); },
            {"Presses the named key (\"w\", \"left shift\") and releases it on the next step", {"name"}})
        .StaticMethod("KeyDown", [](const std::string& name) { Sim().KeyDown(name); },
                      {"Presses the named key", {"name"}})
        .StaticMethod("KeyUp", [](const std::string& name) { Sim().KeyUp(name); },
                      {"Releases the named key", {"name"}})
        .StaticMethod("Text", [](const std::string& text) { Sim().Text(text); },
                      {"Types the UTF-8 text into the focused input field", {"text"}})
        .StaticMethod(
            "Clear", [] { Sim().Clear(); }, "Drops every queued step")
        .StaticProperty(
            "pending", [] { return static_cast<int>(Sim().Pending()); }, "Steps still queued");
}

}  // namespace tw::enginelua

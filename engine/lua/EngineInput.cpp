// Engine.SimulatedInput: input that scripts drive without a window, through the same path as
// the window's events (see InputSimulator.h). Each call queues steps; one is fed per frame.
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/platform/InputSimulator.h"

namespace tw::enginelua {

namespace {

struct SimulatedInputTable {};

InputSimulator& Sim() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::runtime_error("Engine.SimulatedInput: no runtime is running");
    return runtime->SimulatedInput();
}

Vector2 At(float x, float y) {
    return {x, y};
}

MouseButton Button(const std::string& name) {
    std::optional<MouseButton> b = MouseButtonNamed(name);
    if (!b) throw std::runtime_error("Engine.SimulatedInput: '" + name + "' is not a mouse button (left, right, middle)");
    return *b;
}

}  // namespace

void RegisterSimulatedInput(LuaBinder& bind) {
    bind.Class<SimulatedInputTable>("Engine.SimulatedInput")
        .StaticMethod("Move", [](float x, float y) { Sim().Move(At(x, y)); })
        .StaticMethod("Press", [](float x, float y) { Sim().Press(At(x, y)); })
        .StaticMethod("Release", [](float x, float y) { Sim().Release(At(x, y)); })
        .StaticMethod("Click", [](float x, float y) { Sim().Click(At(x, y)); })
        .StaticMethod("Press", [](float x, float y, const std::string& b) { Sim().Press(At(x, y), Button(b)); })
        .StaticMethod("Release", [](float x, float y, const std::string& b) { Sim().Release(At(x, y), Button(b)); })
        .StaticMethod("Click", [](float x, float y, const std::string& b) { Sim().Click(At(x, y), Button(b)); })
        .StaticMethod("Drag", [](float x1, float y1, float x2, float y2) { Sim().Drag(At(x1, y1), At(x2, y2)); })
        .StaticMethod("Drag", [](float x1, float y1, float x2, float y2, int moves) {
            Sim().Drag(At(x1, y1), At(x2, y2), moves);
        })
        .StaticMethod("Wheel", [](float dy) { Sim().Wheel({0, dy}); })
        .StaticMethod("Wheel", [](float dy, float dx) { Sim().Wheel({dx, dy}); })
        .StaticMethod("Key", [](const std::string& name) { Sim().Key(name); })
        .StaticMethod("KeyDown", [](const std::string& name) { Sim().KeyDown(name); })
        .StaticMethod("KeyUp", [](const std::string& name) { Sim().KeyUp(name); })
        .StaticMethod("Text", [](const std::string& text) { Sim().Text(text); })
        .StaticMethod("Clear", [] { Sim().Clear(); })
        .StaticProperty("pending", [] { return static_cast<int>(Sim().Pending()); });
}

}  // namespace tw::enginelua

// Engine.Application, Engine.Time and Engine.Screen: static tables with read-only values, except
// where a setter is listed.
#include "engine/core/Runtime.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/platform/Application.h"

namespace tw::enginelua {

namespace {

struct ApplicationTable {};
struct TimeTable {};
struct ScreenTable {};

// The running runtime's clock; a zero clock when none runs.
const FrameTime& Clock() {
    static const FrameTime none;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Time() : none;
}

void Quit(int code) {
    if (Runtime* runtime = Runtime::Current()) runtime->Quit(code);
}

}  // namespace

void RegisterServices(LuaBinder& bind) {
    bind.Class<ApplicationTable>("Engine.Application")
        .StaticMethod("Quit", &Quit, LuaOptional(0))
        .StaticProperty("platform", [] { return Application::PlatformName(Application::Platform()); })
        .StaticProperty("isEditor", [] { return Application::IsEditor(); })
        .StaticProperty("isMobilePlatform", [] { return Application::IsMobilePlatform(); })
        .StaticProperty("dataPath", [] { return Application::DataPath(); })
        .StaticProperty("persistentDataPath", [] { return Application::PersistentDataPath(); })
        .StaticProperty("streamingAssetsPath", [] { return Application::StreamingAssetsPath(); })
        .StaticProperty(
            "targetFrameRate", [] { return Application::TargetFrameRate(); },
            [](int fps) { Application::SetTargetFrameRate(fps); });

    bind.Class<TimeTable>("Engine.Time")
        .StaticProperty("deltaTime", [] { return Clock().deltaTime; })
        .StaticProperty("unscaledDeltaTime", [] { return Clock().unscaledDeltaTime; })
        .StaticProperty("time", [] { return Clock().time; })
        .StaticProperty("unscaledTime", [] { return Clock().unscaledTime; })
        .StaticProperty("realtimeSinceStartup", [] { return Clock().realtimeSinceStartup; })
        .StaticProperty("fixedDeltaTime", [] { return Clock().fixedDeltaTime; })
        // A number (exact far beyond any frame count), not the decimal text of 64-bit values.
        .StaticProperty("frameCount", [] { return static_cast<double>(Clock().frameCount); })
        .StaticProperty(
            "timeScale", [] { return Clock().timeScale; },
            [](float scale) {
                if (Runtime* runtime = Runtime::Current()) runtime->SetTimeScale(scale);
            });

    bind.Class<ScreenTable>("Engine.Screen")
        .StaticProperty("width", [] { return Screen::Width(); })
        .StaticProperty("height", [] { return Screen::Height(); });
}

}  // namespace tw::enginelua

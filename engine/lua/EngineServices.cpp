// Engine.Application, Engine.Time, Engine.Screen (with the Engine.SleepTimeout values),
// Engine.StoredSettings: static tables with read-only values, except where a
// setter is listed.

#include "engine/core/Runtime.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/platform/Application.h"
#include "engine/platform/StoredSettings.h"

namespace tw::enginelua {

namespace {

struct ApplicationTable {};
struct TimeTable {};
struct ScreenTable {};
struct SleepTimeoutTable {};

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
        .StaticProperty("height", [] { return Screen::Height(); })
        // Seconds of no input before the screen dims, or an Engine.SleepTimeout value.
        .StaticProperty(
            "sleepTimeout", [] { return Screen::SleepTimeout(); },
            [](int timeout) { Screen::SetSleepTimeout(timeout); });
    bind.Class<SleepTimeoutTable>("Engine.SleepTimeout")
        .Constant("NeverSleep", Screen::kNeverSleep)
        .Constant("SystemSetting", Screen::kSystemSetting);

    using LS = StoredSettings;
    using Key = const std::string&;
    bind.Class<LS>("Engine.StoredSettings")
        .StaticMethod("HasKey", &LS::HasKey)
        .StaticMethod("GetInt", &LS::GetInt, LuaOptional(int32_t{0}))
        .StaticMethod("GetFloat", &LS::GetFloat, LuaOptional(0.0))
        .StaticMethod("GetString", &LS::GetString, LuaOptional(std::string()))
        .StaticMethod("SetInt", [](Key key, int32_t value) { LS::SetInt(key, value); })
        .StaticMethod("SetFloat", [](Key key, double value) { LS::SetFloat(key, value); })
        .StaticMethod("SetString", [](Key key, const std::string& value) { LS::SetString(key, value); })
        .StaticMethod("DeleteKey", &LS::DeleteKey)
        .StaticMethod("DeleteAll", &LS::DeleteAll);
}

}  // namespace tw::enginelua

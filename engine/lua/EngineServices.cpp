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

// Four empty tags with no data. Each gives its table a distinct C++ type, so the bind.Class calls
// below don't share one. StoredSettings needs no tag because its own class is bound.
struct ApplicationTable {};
struct TimeTable {};
struct ScreenTable {};
struct SleepTimeoutTable {};

// The running runtime's clock; a zero clock when none runs.
const FrameTime& Clock() {
    // Static, so the reference handed back stays valid after the function returns.
    static const FrameTime none;
    // Asked anew on each call, so a property read shows the clock of the runtime that is current
    // at that moment.
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Time() : none;
}

// Without a runtime there is nothing to end, and the call does nothing instead of raising an
// error. A script that leaves the code out gets 0 from the LuaOptional in the binding.
void Quit(int code) {
    if (Runtime* runtime = Runtime::Current()) runtime->Quit(code);
}

}  // namespace

// The properties are given as functions, not as values, so platform, paths and sizes are asked for
// when a script reads them and not fixed at registration. A property is writable only where a
// second function follows the getter; in these tables that is targetFrameRate, timeScale and
// sleepTimeout.
void RegisterServices(LuaBinder& bind) {
    bind.Class<ApplicationTable>("Engine.Application",
                                 "The running application: its platform, folders, frame rate and quitting")
        .StaticMethod("Quit", &Quit, LuaOptional(0),
                      {"Ends the run after this frame with the exit status (0 when left out)", {"code"}})
        .StaticProperty(
            "platform", [] { return Application::PlatformName(Application::Platform()); },
            "The running platform's name: desktop, android, ios or an editor variant")
        .StaticProperty(
            "isEditor", [] { return Application::IsEditor(); }, "True on the editor platforms")
        .StaticProperty(
            "isMobilePlatform", [] { return Application::IsMobilePlatform(); }, "True on android and ios")
        .StaticProperty(
            "dataPath", [] { return Application::DataPath(); },
            "The application data folder: the game package")
        .StaticProperty(
            "persistentDataPath", [] { return Application::PersistentDataPath(); },
            "The writable data folder (--data-dir, or ~/.local/share/tidewell)")
        .StaticProperty(
            "streamingAssetsPath", [] { return Application::StreamingAssetsPath(); },
            "The built-in asset folder of the package (its StreamingAssets folder on the desktop)")
        .StaticProperty(
            "targetFrameRate", [] { return Application::TargetFrameRate(); },
            [](int fps) { Application::SetTargetFrameRate(fps); },
            "Frames per second the player paces real-time runs to");

    // Every getter here reads through Clock(), so a script that runs with no runtime gets the
    // values of a default FrameTime instead of an error. A new clock property should go the same
    // way to keep that.
    bind.Class<TimeTable>("Engine.Time", "The frame clock of the running game, in seconds")
        .StaticProperty(
            "deltaTime", [] { return Clock().deltaTime; }, "Scaled seconds of the current frame")
        .StaticProperty(
            "unscaledDeltaTime", [] { return Clock().unscaledDeltaTime; },
            "Seconds of the current frame, ignoring timeScale")
        .StaticProperty(
            "time", [] { return Clock().time; }, "Scaled seconds since the start")
        .StaticProperty(
            "unscaledTime", [] { return Clock().unscaledTime; },
            "Seconds since the start, ignoring timeScale")
        .StaticProperty(
            "realtimeSinceStartup", [] { return Clock().realtimeSinceStartup; },
            "Wall-clock seconds since the start")
        .StaticProperty(
            "fixedDeltaTime", [] { return Clock().fixedDeltaTime; }, "Seconds of one physics step (0.02)")
        // A number (exact far beyond any frame count), not the decimal text of 64-bit values.
        .StaticProperty(
            "frameCount", [] { return static_cast<double>(Clock().frameCount); },
            "Frames run since the start")
        .StaticProperty(
            "timeScale", [] { return Clock().timeScale; },
            [](float scale) {
                // Clock() gives a const reference, so the change has to go to the runtime itself.
                // With none running the assignment is dropped, and reading timeScale afterwards
                // still gives the default clock's value.
                if (Runtime* runtime = Runtime::Current()) runtime->SetTimeScale(scale);
            },
            "How fast scaled time runs: 1 normal, 0 paused");

    // Only sleepTimeout can be set. It is one integer with two uses, a number of seconds or one of
    // the special values bound below, as in Engine.Screen.sleepTimeout =
    // Engine.SleepTimeout.NeverSleep.
    bind.Class<ScreenTable>("Engine.Screen", "The screen's size and sleep time-out")
        .StaticProperty(
            "width", [] { return Screen::Width(); }, "Width in pixels")
        .StaticProperty(
            "height", [] { return Screen::Height(); }, "Height in pixels")
        // Seconds of no input before the screen dims, or an Engine.SleepTimeout value.
        .StaticProperty(
            "sleepTimeout", [] { return Screen::SleepTimeout(); },
            [](int timeout) { Screen::SetSleepTimeout(timeout); },
            "Seconds without input before the screen dims, or an Engine.SleepTimeout value");
    // The values are taken from Screen's own constants, so what a script assigns is the same
    // number the platform code compares with.
    bind.Class<SleepTimeoutTable>("Engine.SleepTimeout", "Special values of Engine.Screen.sleepTimeout")
        .Constant("NeverSleep", Screen::kNeverSleep, "The screen never dims")
        .Constant("SystemSetting", Screen::kSystemSetting, "The device's own setting decides");

    using LS = StoredSettings;
    using Key = const std::string&;
    // The default of each getter may be left out: with nothing stored under "lives",
    // GetInt("lives") gives 0 and GetInt("lives", 3) gives 3. Integers cross as 32 bits, while the
    // Float pair uses double, so a Lua number isn't narrowed to float on its way through the
    // binding. The setters are wrapped in lambdas that return nothing, so a script gets no result
    // from them.
    bind.Class<LS>("Engine.StoredSettings",
                   "Small values kept between runs by key, in the writable data folder")
        .StaticMethod("HasKey", &LS::HasKey, {"True when a value is stored under the key", {"key"}})
        .StaticMethod("GetInt", &LS::GetInt, LuaOptional(int32_t{0}),
                      {"The integer stored under the key, or the default", {"key", "default"}})
        .StaticMethod("GetFloat", &LS::GetFloat, LuaOptional(0.0),
                      {"The number stored under the key, or the default", {"key", "default"}})
        .StaticMethod("GetString", &LS::GetString, LuaOptional(std::string()),
                      {"The text stored under the key, or the default", {"key", "default"}})
        .StaticMethod("SetInt", [](Key key, int32_t value) { LS::SetInt(key, value); },
                      {"Stores an integer under the key", {"key", "value"}})
        .StaticMethod("SetFloat", [](Key key, double value) { LS::SetFloat(key, value); },
                      {"Stores a number under the key", {"key", "value"}})
        .StaticMethod("SetString", [](Key key, const std::string& value) { LS::SetString(key, value); },
                      {"Stores a text under the key", {"key", "value"}})
        .StaticMethod("DeleteKey", &LS::DeleteKey, {"Removes the value stored under the key", {"key"}})
        .StaticMethod("DeleteAll", &LS::DeleteAll, "Removes every stored value");
}

}  // namespace tw::enginelua

/*
 * Holds the process-wide application and screen settings in two static records, reached through
 * App() and Scr(). The setters only store values, and nothing here applies them to a window or
 * device. Platform and checksum names are turned into enum values through fixed tables. The path
 * getters that return references refer to the stored strings, so a later set or Reset changes what
 * a kept reference reads.
 */
#include "engine/platform/Application.h"

#include <map>

namespace tw {

namespace {
// The initial values here are also what Application::Reset restores, since it assigns a fresh
// record.
struct AppState {
    std::string dataPath = ".";
    std::string persistentDataPath = "./data";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    Application::BundleCrcCheck bundleCrc = Application::BundleCrcCheck::Downloaded;
};
// A local static is built on the first call, so the record is ready even when another file's
// static initialiser asks for it.
AppState& App() {
    static AppState s;
    return s;
}

// Keeps the current size apart from the size last requested through SetResolution, as the two can
// differ.
struct ScreenState {
    int width = 1280, height = 720;
    int sleepTimeout = -2;  // the system setting
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int requestedWidth = 0, requestedHeight = 0;
    bool fullScreen = false;
};
ScreenState& Scr() {
    static ScreenState s;
    return s;
}

const std::map<std::string, RuntimePlatform>& PlatformNames() {
    static const std::map<std::string, RuntimePlatform> names = {
        {"desktop", RuntimePlatform::LinuxPlayer},       {"linux", RuntimePlatform::LinuxPlayer},
        {"windows", RuntimePlatform::WindowsPlayer},     {"macos", RuntimePlatform::OSXPlayer},
        {"android", RuntimePlatform::Android},           {"ios", RuntimePlatform::IPhonePlayer},
        {"windows-editor", RuntimePlatform::WindowsEditor}, {"macos-editor", RuntimePlatform::OSXEditor},
        {"linux-editor", RuntimePlatform::LinuxEditor},
    };
    return names;
}
}  // namespace

const std::string& Application::DataPath() { return App().dataPath; }
void Application::SetDataPath(std::string path) { App().dataPath = std::move(path); }
const std::string& Application::PersistentDataPath() { return App().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { App().persistentDataPath = std::move(path); }
// Put together on each call, so it follows SetDataPath; the default gives "./StreamingAssets".
std::string Application::StreamingAssetsPath() { return App().dataPath + "/StreamingAssets"; }

RuntimePlatform Application::Platform() { return App().platform; }
void Application::SetPlatform(RuntimePlatform platform) { App().platform = platform; }
bool Application::IsEditor() {
    auto p = App().platform;
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor || p == RuntimePlatform::LinuxEditor;
}
bool Application::IsMobilePlatform() {
    return App().platform == RuntimePlatform::Android || App().platform == RuntimePlatform::IPhonePlayer;
}
// Matches the name exactly, including case, and leaves out untouched when the name is unknown.
bool Application::ParsePlatform(const std::string& name, RuntimePlatform& out) {
    auto it = PlatformNames().find(name);
    if (it == PlatformNames().end()) return false;
    out = it->second;
    return true;
}
std::string Application::PlatformName(RuntimePlatform platform) {
    // Searches the table by value. LinuxPlayer has two names and "desktop" sorts before "linux",
    // so it is skipped to give the latter. A platform missing from the table also comes back as
    // "linux".
    for (auto& [name, p] : PlatformNames())
        if (p == platform && name != "desktop") return name;
    return "linux";
}
int Application::TargetFrameRate() { return App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }
Application::BundleCrcCheck Application::BundleCrc() { return App().bundleCrc; }
void Application::SetBundleCrc(BundleCrcCheck check) { App().bundleCrc = check; }
// Follows ParsePlatform: an exact match or false, with out unchanged on failure.
bool Application::ParseBundleCrc(const std::string& name, BundleCrcCheck& out) {
    static const std::map<std::string, BundleCrcCheck> names = {
        {"downloaded", BundleCrcCheck::Downloaded}, {"always", BundleCrcCheck::Always}, {"never", BundleCrcCheck::Never}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}
void Application::Reset() { App() = AppState{}; }

// These flags live outside ScreenState, so Screen::Reset has to restore each by hand; a changed
// default must be changed there too.
bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;

int Screen::Width() { return Scr().width; }
int Screen::Height() { return Scr().height; }
void Screen::SetSize(int width, int height) {
    Scr().width = width;
    Scr().height = height;
}
int Screen::SleepTimeout() { return Scr().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Scr().sleepTimeout = timeout; }
ScreenOrientation Screen::Orientation() { return Scr().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Scr().orientation = orientation; }
// Records the request whatever its values, but changes the current size only when both sides are
// positive. SetResolution(0, 600, true) therefore stores 0 by 600 and full screen, while Width and
// Height stay as they were.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    Scr().requestedWidth = width;
    Scr().requestedHeight = height;
    Scr().fullScreen = fullScreen;
    if (width > 0 && height > 0) SetSize(width, height);
}
int Screen::RequestedWidth() { return Scr().requestedWidth; }
int Screen::RequestedHeight() { return Scr().requestedHeight; }
bool Screen::FullScreen() { return Scr().fullScreen; }
void Screen::Reset() {
    Scr() = ScreenState{};
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
}

}  // namespace tw

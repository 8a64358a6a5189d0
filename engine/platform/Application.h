#pragma once
// Application facts and settings: folders, the running platform, the editor flag and the
// target frame rate. The player fills them at start; tests set what they need.
#include <string>

namespace tw {

enum class RuntimePlatform {
    LinuxPlayer,      // the desktop player (default)
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WindowsEditor,
    OSXEditor,
    LinuxEditor,
};

class Application {
public:
    // The package folder or zip (the installed app's data).
    static const std::string& DataPath();
    static void SetDataPath(std::string path);
    // Per-user writable folder (overridable with --data-dir).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Built-in asset folder of the desktop form: DataPath() + "/StreamingAssets".
    static std::string StreamingAssetsPath();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();
    static bool IsMobilePlatform();
    // Parses "desktop", "linux", "windows", "macos", "android", "ios", "windows-editor",
    // "macos-editor", "linux-editor"; false for an unknown name.
    static bool ParsePlatform(const std::string& name, RuntimePlatform& out);
    static std::string PlatformName(RuntimePlatform platform);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Which bundles have the CRC-32 of every entry checked when it is read. Bundle files are
    // named by their content hash and checked where they arrive, so by default only bundles that
    // came from outside the package (read from the persistent data folder, where downloads and
    // patches land, or from memory) pay for the check; deflated entries are always checked.
    enum class BundleCrcCheck { Downloaded, Always, Never };
    static BundleCrcCheck BundleCrc();
    static void SetBundleCrc(BundleCrcCheck check);
    // Parses "downloaded", "always", "never"; false for another name.
    static bool ParseBundleCrc(const std::string& name, BundleCrcCheck& out);

    // Resets every setting to its default (tests).
    static void Reset();
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;  // the device's own setting
    static int Width();
    static int Height();
    // Sets the current size (the window or the headless surface).
    static void SetSize(int width, int height);
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static bool autorotateToPortrait;
    static bool autorotateToPortraitUpsideDown;
    static bool autorotateToLandscapeLeft;
    static bool autorotateToLandscapeRight;
    // Requests a resolution; a request of 0 x 0 keeps the current size.
    static void SetResolution(int width, int height, bool fullScreen);
    static int RequestedWidth();
    static int RequestedHeight();
    static bool FullScreen();
    static void Reset();
};

}  // namespace tw

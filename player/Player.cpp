/*
 * Carries one run of a package from the parsed options to the exit status. RunPackage sets the
 * application-wide values, opens the package, builds the first scene, then attaches audio, window,
 * script and input to the runtime before running frames. Failures it detects during this setup
 * print one line to err and return 2. After the run, the script check and the screenshot can still
 * change the status, and RunPlayer lets the strict log have the last word.
 */
#include "player/Player.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/assets/AssetWorker.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Runtime.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "framework/app/AppEnter.h"
#include "player/InputReplay.h"
#include "player/Package.h"
#include "player/PlayerWindow.h"
#include "player/ScriptRun.h"
#include "player/StrictLog.h"
#include "player/TreeDump.h"

namespace tw::player {

namespace {
bool HasAppEnter(const Scene& scene) {
    for (auto& root : scene.Roots())
        if (!root->GetComponentsInChildren<M_Component::AppEnter>(true).empty()) return true;
    return false;
}

// A variable that is set but empty counts as unset. With only HOME=/home/me the result is
// "/home/me/.local/share/tidewell"; the temporary folder is the last resort.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tidewell";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tidewell";
    return std::filesystem::temp_directory_path().string() + "/tidewell";
}
}  // namespace

// The run itself; RunPlayer wraps it with what watches the whole run.
static int RunPackage(const PlayerOptions& options, std::ostream& out, std::ostream& err, StrictLog* strict);

// The strict log is created before RunPackage and outlives it, so it is in place while the package
// is opened and its first scene is built.
int RunPlayer(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<StrictLog> strict;
    if (options.strict) strict.emplace();
    int code = RunPackage(options, out, err, strict ? &*strict : nullptr);
    return strict ? strict->ExitCode(code, err) : code;
}

static int RunPackage(const PlayerOptions& options, std::ostream& out, std::ostream& err, StrictLog* strict) {
    RuntimePlatform platform;
    // The parse results are not looked at, here and for the CRC mode below, because ParseOptions
    // has already run given values through the same parsers. Options filled in another way must
    // hold names these parsers accept.
    Application::ParsePlatform(options.platform, platform);
    Application::SetPlatform(platform);
    Application::BundleCrcCheck crc;
    Application::ParseBundleCrc(options.bundleCrc, crc);
    Application::SetBundleCrc(crc);
    LuaState::KeepProcessCommands(options.luaProcessCommands);

    std::string error;
    auto package = OpenPackage(options.package, error);
    if (!package) {
        err << "tidewell: " << error << "\n";
        return 2;
    }
    if (!ApplyPackageSettings(*package, error)) {
        err << "tidewell: " << error << "\n";
        return 2;
    }
    // Comes after the package settings so that the command line wins: with settings.seed 42 and
    // --seed 7, the source is seeded with 42 and then again with 7.
    if (options.seed) Random::Seed(*options.seed);
    Application::SetDataPath(package->root);
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        err << "tidewell: " << dataDir << ": can't create the data folder: " << ec.message() << "\n";
        return 2;
    }
    Application::SetPersistentDataPath(std::filesystem::absolute(dataDir).lexically_normal().string());

    Runtime runtime;
    RegisterPackageScenes(runtime, *package);

    std::unique_ptr<Scene> first;
    try {
        // The first scene is built directly instead of through its registered entry, so a broken
        // file ends the run with a message and status 2 before audio or a window is opened.
        first = BuildPackageScene(*package, package->scenes.front());
    } catch (const std::exception& e) {
        err << "tidewell: " << e.what() << "\n";
        return 2;
    }
    // Matches the index RegisterPackageScenes gave the first name, which a scene built by hand
    // would not get from the build list.
    first->SetBuildIndex(0);
    // A missing AppEnter is logged but doesn't stop the run.
    if (!HasAppEnter(*first))
        EngineLog::Error(first->Path() +
                         ": no object of the first scene carries M_Component.AppEnter (beside its "
                         "M_Component.LogicSetting), so the framework does not start");
    // Chosen before the first scene, whose emitters may start playing at once.
    bool device = options.audio.empty() ? options.window : options.audio == "device";
    // An explicit --audio wins over --window: both --window and "silent" together give the silent
    // output.
    AudioEngine::Of(runtime).Open(device ? AudioOutput::Device : AudioOutput::Silent);
    runtime.AddScene(std::move(first), LoadSceneMode::Single);

    // Headless runs draw through the null window, or offscreen when a screenshot needs pixels,
    // so all go through one interface; a window asked for falls back to the null one (logged)
    // unless a screenshot needs its pixels.
    WindowBackend backend = !options.window ? (options.screenshot.empty() ? WindowBackend::Null : WindowBackend::Offscreen)
                            : options.screenshot.empty() ? WindowBackend::Auto
                                                         : WindowBackend::Sdl;
    // The drawer keeps pointers to this and to the window, so both must stay alive until Run has
    // returned.
    FrameShot shot;
    shot.path = options.screenshot;
    shot.frame = options.screenshotFrame;
    std::unique_ptr<Window> window = AttachWindow(runtime, backend, "Tidewell - " + package->name, error,
                                                  options.screenshotFrame > 0 ? &shot : nullptr);
    if (!window) {
        err << "tidewell: can't open a window: " << error << "\n";
        return 2;
    }

    // Loaded and attached before the first frame, so a script that can't be loaded ends with
    // status 2 and nothing has run.
    std::unique_ptr<ScriptRun> script;
    if (!options.luaFile.empty()) {
        script = std::make_unique<ScriptRun>(options.luaFile, err);
        if (!script->Load(error)) {
            err << "tidewell: " << error << "\n";
            return 2;
        }
        script->Attach(runtime);
    }

    if (!options.inputFile.empty() && !ScheduleInputFile(options.inputFile, runtime.SimulatedInput(), error)) {
        err << "tidewell: " << error << "\n";
        return 2;
    }

    // A fixed-step run is reproducible: every frame waits for the asset reads already asked for.
    if (options.fixedDt > 0) runtime.SetFrameGate([] { AssetWorker::Shared().WaitIdle(); });
    // A frame count of 0 runs until something quits.
    int code = runtime.Run(options.frames, options.fixedDt);
    // What the managers log while the runtime is torn down is not the game's run.
    if (strict) strict->Stop();
    if (script) code = script->ExitCode(code);
    // Done while the runtime still exists, so the dump shows the tree as the run left it.
    if (options.dumpTree) DumpTree(runtime, out);
    std::string shotError;
    // A numbered screenshot was already saved by the drawer, so only its outcome is read here. If
    // 10 frames were drawn and frame 20 was asked for, the error says the run ended after 10
    // frames. Without a number, the last frame is saved now.
    if (options.screenshotFrame > 0) {
        if (!shot.taken)
            shotError = "the run ended after " + std::to_string(window->FramesDrawn()) +
                        (window->FramesDrawn() == 1 ? " frame" : " frames") + ", before --screenshot-frame " +
                        std::to_string(options.screenshotFrame);
        else
            shotError = shot.error;
    } else if (!options.screenshot.empty()) {
        if (auto saved = window->SaveScreenshot(options.screenshot); !saved) shotError = saved.Message();
    }
    if (!shotError.empty()) {
        err << "tidewell: can't save the screenshot: " << shotError << "\n";
        // Only a status of 0 is raised to 1; an earlier failure keeps its own code.
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace tw::player

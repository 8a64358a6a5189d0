/*
 * Holds the process's single application object and applies the settings to logging, frame rate
 * and screen before the driver is initialised. Create stores the object and runs DoInit; DoStart
 * comes later and starts the driver that DoInit made.
 */
#include "framework/app/AppMain.h"

#include "engine/platform/Application.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Log.h"
#include "framework/core/Util.h"

namespace M_Logic {

namespace {
std::unique_ptr<AppMain>& Instance() {
    static std::unique_ptr<AppMain> instance;
    return instance;
}
}  // namespace

AppMain* AppMain::Create() {
    auto app = std::make_unique<AppMain>();
    AppMain* raw = app.get();
    // Stored before DoInit runs. A second Create destroys the previous object here, driver
    // included, so pointers from the earlier call are dead.
    Instance() = std::move(app);
    raw->DoInit();
    return raw;
}

void AppMain::DestroyInstance() { Instance().reset(); }

void AppMain::DoInit() {
    M_Component::LogicSetting* setting = _G::setting.Get();
    // Declared outside the null check because setting may point at it until DoInit returns.
    M_Component::LogicSetting defaults;
    if (!setting) setting = &defaults;

    Log::DoInit(setting->luaLogEnable, setting->showLogEnable, setting->warnLogEnable, setting->errorLogEnable,
                setting->saveLogEnable);
    Util::debugMode = setting->debugMode;

    tw::Application::SetTargetFrameRate(setting->frameRate);
    tw::Screen::SetSleepTimeout(tw::Screen::kNeverSleep);

    if (setting->IsHorizontalScreen()) {
        // Auto-rotation with both portrait flags off lets the screen turn between the two
        // landscape positions only.
        tw::Screen::SetOrientation(tw::ScreenOrientation::AutoRotation);
        tw::Screen::autorotateToLandscapeLeft = true;
        tw::Screen::autorotateToLandscapeRight = true;
        tw::Screen::autorotateToPortrait = false;
        tw::Screen::autorotateToPortraitUpsideDown = false;
    } else {
        tw::Screen::SetOrientation(tw::ScreenOrientation::Portrait);
        tw::Screen::autorotateToLandscapeLeft = false;
        tw::Screen::autorotateToLandscapeRight = false;
        tw::Screen::autorotateToPortrait = true;
        tw::Screen::autorotateToPortraitUpsideDown = true;
    }

    // A settings component added at run time asks for 0 x 0: the current size is kept.
    tw::Screen::SetResolution(setting->screenSize.width, setting->screenSize.height, true);

    // A repeated DoInit applies the settings again but keeps the existing driver.
    if (!_logicDriver) {
        _logicDriver = std::make_unique<LogicDriver>();
        _logicDriver->DoInit();
    }
}

void AppMain::DoStart() {
    if (_logicDriver) _logicDriver->Start();
}

}  // namespace M_Logic

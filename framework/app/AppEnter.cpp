/*
 * Boots the application in two steps: OnCreate publishes the settings and builds the application
 * object, and OnStart later starts it.
 */
#include "framework/app/AppEnter.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Application.h"
#include "framework/app/AppMain.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Log.h"

namespace M_Component {

void AppEnter::OnCreate() {
    auto* setting = GetComponent<LogicSetting>();
    if (!setting) {
        tw::EngineLog::Error("AppEnter: '" + Owner()->Path() +
                   "' carries no M_Component.LogicSetting; the default settings are used, and they name no "
                   "mgrRoot");
        setting = Owner()->AddComponent<LogicSetting>();
    }
    // Must come before Create, which runs DoInit and reads the settings from here.
    _G::setting = tw::Ref<LogicSetting>(setting);

    M_Logic::AppMain* app = M_Logic::AppMain::Create();
    _G::appMain = app;

    // Logged after Create, because DoInit sets the log switches and requests the resolution.
    Log::ShowGreen("Screen Width = [" + std::to_string(tw::Screen::Width()) + "], Screen Height = [" +
                   std::to_string(tw::Screen::Height()) + "]");
}

void AppEnter::OnStart() {
    if (_G::appMain) _G::appMain->DoStart();
}

}  // namespace M_Component

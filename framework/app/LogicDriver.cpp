/*
 * Takes the application from its settings to a running Lua client. OnInit hands over the manager
 * root, OnInitFramework registers commands and managers and publishes the managers in _G, and
 * Start sends the version check. EndCheckVersion is the handle tied to that check and does the
 * remaining steps.
 */
#include "framework/app/LogicDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/_GLayer.h"

namespace M_Logic {

void LogicDriver::OnInit() {
    tw::SceneObject* root = _G::setting ? _G::setting->mgrRoot.Get() : nullptr;
    if (!root) {
        // The object's path is added only when the settings exist and have an owner; otherwise the
        // message goes out without it.
        std::string where = _G::setting && _G::setting->Owner() ? " on '" + _G::setting->Owner()->Path() + "'" : "";
        // Through the engine log: a start-up stop is reported whatever the scene's log switches.
        tw::EngineLog::Error("LogicDriver: the LogicSetting" + where +
                   " has no mgrRoot (the scene object the managers live under): no manager is made and the "
                   "start-up stops");
    }
    SetMgrRoot(root);
}

void LogicDriver::OnInitFramework() {
    using M_Core::CommandType;
    using M_Core::MessageName;
    RegisterCommand(MessageName::SOCKET_MESSAGE, CommandType::Of<SocketCommand>());
    // The lambda holds a bare this, so the driver must outlive the registered handle.
    RegisterCommand(MessageName::CHECK_VERSION, CommandType::Of<VersionCommand>(),
                    [this](const M_Core::MessagePtr& msg) { EndCheckVersion(msg); });

    // Each _G slot is filled after its call returns, so code running inside one of these calls can
    // count only on the slots of the lines above it.
    _G::resMgr = RegisteManager<ResMgr>();
    _G::sceneMgr = RegisteManager<SceneMgr>();
    _G::webMgr = RegisteManager<WebMgr>();
    _G::audioMgr = RegisteManager<AudioMgr>();
    _G::netMgr = RegisteManager<SocketMgr>();
    _G::layerMgr = RegisteManager<LayerMgr>();
    _G::evtMgr = RegisteManager<EventMgr>();
    _G::languageMgr = RegisteManager<LanguageMgr>();
    _G::gameMgr = RegisteManager<GameMgr>();
    _G::luaMgr = RegisteManager<LuaMgr>();
    _G::tweenMgr = RegisteManager<TweenMgr>();
    _G::prefabMgr = RegisteManager<PrefabMgr>();
    _G::wwwMgr = RegisteManager<WWWMgr>();
    _G::loaderMgr = RegisteManager<LoaderMgr>();
}

void LogicDriver::Start() { SendMessageCommand(M_Core::MessageName::CHECK_VERSION); }

void LogicDriver::EndCheckVersion(const M_Core::MessagePtr&) {
    // Layers come first so that they exist by the time the Lua main script runs.
    DriverSteps::CreateLayers();
    DriverSteps::StartLua();
}

}  // namespace M_Logic

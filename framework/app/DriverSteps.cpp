#include "framework/app/G.h"
#include "framework/app/LogicSetting.h"
#include "framework/app/Managers.h"

namespace M_Logic {

void DriverSteps::CreateLayers() {
    // The layer manager's uiRoot and PushLayer arrive with the UI layers.
}

void DriverSteps::StartLua() {
    // LuaMgr.Driver arrives with the Lua machine.
}

}  // namespace M_Logic

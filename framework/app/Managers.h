#pragma once
// Every manager and command class the driver registers.
#include "framework/audio/AudioMgr.h"
#include "framework/core/EventMgr.h"
#include "framework/luabridge/LuaMgr.h"
#include "framework/net/SocketCommand.h"
#include "framework/net/SocketMgr.h"
#include "framework/resources/LoaderMgr.h"
#include "framework/resources/PrefabMgr.h"
#include "framework/resources/ResMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/tween/TweenMgr.h"
#include "framework/ui/LanguageMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/update/GameMgr.h"
#include "framework/update/VersionCommand.h"
#include "framework/update/WWWMgr.h"
#include "framework/update/WebMgr.h"

namespace M_Logic {
// The two steps of EndCheckVersion, each owned by the subsystem that performs it.
struct DriverSteps {
    // Gives the layer manager its UI root and pushes the layers First to Fifth.
    static void CreateLayers();
    // _G.luaMgr.Driver(): attaches the Lua client and runs the main script.
    static void StartLua();
};
}  // namespace M_Logic

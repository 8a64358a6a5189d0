/*
 * Each getter reads the matching slot of the registry _G at the moment of the call and returns a
 * raw pointer. Nothing is created, stored or handed over, so ownership stays with the registry's
 * side.
 */
#include "framework/luabridge/CS2Lua.h"

#include "framework/core/G.h"
#include "framework/audio/AudioMgr.h"
#include "framework/net/SocketMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/ui/LayerMgr.h"
#include "framework/update/GameMgr.h"
#include "framework/update/WebMgr.h"

namespace M_Logic {

SocketMgr* CS2Lua::GetNetManager() {
    return _G::netMgr.Get();
}
LayerMgr* CS2Lua::GetLayerManager() {
    return _G::layerMgr.Get();
}
AudioMgr* CS2Lua::GetAudioManager() {
    return _G::audioMgr.Get();
}
SceneMgr* CS2Lua::GetSceneManager() {
    return _G::sceneMgr.Get();
}
WebMgr* CS2Lua::GetWebManager() {
    return _G::webMgr.Get();
}
GameMgr* CS2Lua::GetGameManager() {
    return _G::gameMgr.Get();
}

}  // namespace M_Logic

#pragma once
// CS2Lua: the managers scripts reach directly, from the registry _G.
namespace M_Logic {

class SocketMgr;
class LayerMgr;
class AudioMgr;
class SceneMgr;
class WebMgr;
class GameMgr;

class CS2Lua {
public:
    static SocketMgr* GetNetManager();
    static LayerMgr* GetLayerManager();
    static AudioMgr* GetAudioManager();
    static SceneMgr* GetSceneManager();
    static WebMgr* GetWebManager();
    static GameMgr* GetGameManager();
};

}  // namespace M_Logic

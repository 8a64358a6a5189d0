#pragma once
// _G: the process-wide registry through which every part reaches the settings, the
// application object and the fourteen managers. It holds references only.
#include "engine/core/Object.h"

namespace M_Component {
class LogicSetting;
}
namespace M_Core {
class AppSolidData;
}
namespace M_Logic {
class AppMain;
class ResMgr;
class SceneMgr;
class WebMgr;
class AudioMgr;
class SocketMgr;
class LayerMgr;
class LuaMgr;
class EventMgr;
class LanguageMgr;
class TweenMgr;
class PrefabMgr;
class GameMgr;
class WWWMgr;
class LoaderMgr;
}  // namespace M_Logic

class _G {
public:
    static inline tw::Ref<M_Component::LogicSetting> setting;
    static inline M_Core::AppSolidData* appData = nullptr;
    static inline M_Logic::AppMain* appMain = nullptr;
    static inline tw::Ref<M_Logic::ResMgr> resMgr;
    static inline tw::Ref<M_Logic::SceneMgr> sceneMgr;
    static inline tw::Ref<M_Logic::WebMgr> webMgr;
    static inline tw::Ref<M_Logic::AudioMgr> audioMgr;
    static inline tw::Ref<M_Logic::SocketMgr> netMgr;
    static inline tw::Ref<M_Logic::LayerMgr> layerMgr;
    static inline tw::Ref<M_Logic::LuaMgr> luaMgr;
    static inline tw::Ref<M_Logic::EventMgr> evtMgr;
    static inline tw::Ref<M_Logic::LanguageMgr> languageMgr;
    static inline tw::Ref<M_Logic::TweenMgr> tweenMgr;
    static inline tw::Ref<M_Logic::PrefabMgr> prefabMgr;
    static inline tw::Ref<M_Logic::GameMgr> gameMgr;
    static inline tw::Ref<M_Logic::WWWMgr> wwwMgr;
    static inline tw::Ref<M_Logic::LoaderMgr> loaderMgr;

    // Empties every slot (tests; a second boot in one process).
    static void Reset();
};

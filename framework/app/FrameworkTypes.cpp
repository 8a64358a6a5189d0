/*
 * Fills the type registry with the engine's UI, audio and animation types, then the framework's
 * own components, and last the UI framework types. Each entry pairs a class's type name with the
 * name of its base, so the table mirrors the inheritance chain as text. The compiler does not
 * compare these names with the real C++ bases; a class given a new parent needs its line changed
 * by hand.
 */
#include "framework/app/FrameworkTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiTypes.h"
#include "framework/app/AppEnter.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/ThreadManager.h"
#include "framework/resources/AssetUtil.h"
#include "framework/tween/AnimatorEvent.h"
#include "framework/tween/TweenTool.h"
#include "framework/ui/UiFrameworkTypes.h"
#include "framework/update/PlatformProxy.h"
#include "framework/update/VersionCheck.h"

namespace {
// The name comes from T::kTypeName. A class that declares none of its own would find its base's by
// normal member lookup and be registered under the base's name.
template <class T>
void Reg(const char* base) {
    tw::TypeRegistry::Instance().Register<T>(T::kTypeName, base);
}
}  // namespace

void RegisterFrameworkTypes() {
    tw::RegisterUiTypes();
    tw::RegisterAudioTypes();
    tw::RegisterAnimTypes();
    Reg<M_Component::AnimatorEvent>("Behaviour");
    Reg<M_Component::TweenTool>("Behaviour");
    Reg<M_Component::CoreSetting>("Behaviour");
    // The base is passed as a kTypeName constant, so renaming CoreSetting keeps this link right,
    // while the literal "Behaviour" must be kept in step by hand.
    Reg<M_Component::LogicSetting>(M_Component::CoreSetting::kTypeName);
    Reg<M_Component::AppEnter>("Behaviour");
    Reg<M_Component::BaseBehaviour>("Behaviour");
    // BaseManager comes before the managers that name it as base, and each Core class before the
    // M_Logic class built on it: BaseManager, then CoreResMgr, then ResMgr. Keep a new pair in
    // that order.
    Reg<M_Core::BaseManager>("Behaviour");
    Reg<M_Core::CoreResMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::ResMgr>(M_Core::CoreResMgr::kTypeName);
    Reg<M_Core::CoreSceneMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::SceneMgr>(M_Core::CoreSceneMgr::kTypeName);
    Reg<M_Core::CoreWebMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::WebMgr>(M_Core::CoreWebMgr::kTypeName);
    Reg<M_Core::CoreAudioMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::AudioMgr>(M_Core::CoreAudioMgr::kTypeName);
    Reg<M_Core::CoreSocketMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::SocketMgr>(M_Core::CoreSocketMgr::kTypeName);
    Reg<M_Core::CoreLayerMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::LayerMgr>(M_Core::CoreLayerMgr::kTypeName);
    Reg<M_Core::CoreEventMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::EventMgr>(M_Core::CoreEventMgr::kTypeName);
    Reg<M_Core::ThreadManager>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::LanguageMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::GameMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::LuaMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::TweenMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::PrefabMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Core::CoreWWWMgr>(M_Core::BaseManager::kTypeName);
    Reg<M_Logic::WWWMgr>(M_Core::CoreWWWMgr::kTypeName);
    Reg<M_Logic::LoaderMgr>(M_Core::BaseManager::kTypeName);
    Reg<AppScripts::PlatformProxy>("Behaviour");
    Reg<AppScripts::AndroidPlatformProxy>("Behaviour");
    Reg<AppScripts::IosPlatformProxy>("Behaviour");
    Reg<AppScripts::VersionCheck>("Behaviour");
    Reg<M_Component::AssetUtil>("Behaviour");
    RegisterUiFrameworkTypes();
}

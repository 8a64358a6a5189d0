// The audio module's one registration point: the audio managers, for scene and template files.
#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "framework/audio/AudioMgr.h"

namespace {
void RegisterKinds() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<M_Core::CoreAudioMgr>(M_Core::CoreAudioMgr::kTypeName, M_Core::BaseManager::kTypeName);
    r.Register<M_Logic::AudioMgr>(M_Logic::AudioMgr::kTypeName, M_Core::CoreAudioMgr::kTypeName);
}
}  // namespace

TW_MODULE_REGISTRATION(tw_fw_audio) {
    modules.Add("framework/audio", &RegisterKinds);
}

// The audio module's one registration point: its component types and its script classes.
#include "engine/audio/AudioTypes.h"
#include "engine/audio/LuaAudio.h"
#include "engine/core/ModuleRegistry.h"

TW_MODULE_REGISTRATION(tw_engine_audio) {
    modules.Add("engine/audio", &tw::RegisterAudioTypes, &tw::BindAudioScripts);
}

/*
 * Enters both audio components in the one shared type registry, each under its own type name with
 * Behaviour as parent.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace tw {

void RegisterAudioTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<AudioSource>(AudioSource::kTypeName, "Behaviour");
    r.Register<AudioListener>(AudioListener::kTypeName, "Behaviour");
}

}  // namespace tw

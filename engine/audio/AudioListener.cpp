/*
 * Hands a listener to its runtime's audio engine each time it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Runtime.h"

namespace tw {

void AudioListener::OnEnable() {
    if (Runtime* rt = GetRuntime()) AudioEngine::Of(*rt).SetListener(this);
}

}  // namespace tw

// The audio kinds scripts see: Engine.AudioClip, Engine.AudioSource and Engine.AudioListener.
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LuaAudio.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

void BindAudioScripts(LuaBinder& bind) {
    bind.Class<AudioClip, AssetObject>("Engine.AudioClip")
        .Property("length", &AudioClip::Length)
        .Property("frequency", &AudioClip::Frequency)
        .Property("channels", &AudioClip::Channels)
        .Property("samples", [](const AudioClip& c) { return static_cast<double>(c.Samples()); });
    bind.Class<AudioSource, Behaviour>("Engine.AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatial", &AudioSource::spatial)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Property("time", &AudioSource::Time, &AudioSource::SetTime)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .StaticMethod("PlayClipAtPoint", [](AudioClip* clip, Vector3 position, float volume) {
            return AudioSource::PlayClipAtPoint(clip, position, volume);
        });
    bind.Class<AudioListener, Behaviour>("Engine.AudioListener");
}

}  // namespace tw

// The audio kinds scripts see: Engine.AudioClip, Engine.AudioSource and Engine.AudioListener.
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LuaAudio.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

// The quoted names are what scripts use, so changing one breaks scripts that use it, while a C++
// member can be renamed as long as its line here follows.
void BindAudioScripts(LuaBinder& bind) {
    // These properties pass a getter alone, unlike volume and time below, which pass a setter too.
    // The sample count becomes a double, which is exact for whole numbers up to 2^53, far above
    // the decoder's limit of 57,600,000 samples.
    bind.Class<AudioClip, AssetObject>("Engine.AudioClip",
                                       "A sound asset (WAV, Ogg Vorbis, MP3), decoded on first play")
        .Property("length", &AudioClip::Length, "Its length in seconds")
        .Property("frequency", &AudioClip::Frequency, "Samples per second")
        .Property("channels", &AudioClip::Channels, "1 for mono, 2 for stereo")
        .Property(
            "samples", [](const AudioClip& c) { return static_cast<double>(c.Samples()); },
            "Samples per channel");
    // Fields are bound straight to the member, so a write from a script runs no AudioSource code.
    // Volume and time are bound through their setters instead, so that a write goes through
    // SetVolume's clamping or SetTime.
    bind.Class<AudioSource, Behaviour>(
            "Engine.AudioSource",
            "An emitter on a scene object that plays its clip at its volume, once or looping")
        .Field("clip", &AudioSource::clip, "The clip it plays")
        .Field("loop", &AudioSource::loop, "Whether the clip starts again when it ends")
        .Field("playOnAwake", &AudioSource::playOnAwake, "Whether it starts playing when it is created")
        .Field("spatial", &AudioSource::spatial,
               "Whether its volume falls off with the distance to the listener")
        .Field("minDistance", &AudioSource::minDistance, "Full volume up to this distance")
        .Field("maxDistance", &AudioSource::maxDistance, "Silent beyond this distance")
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, "From 0 to 1")
        .Property("isPlaying", &AudioSource::IsPlaying, "True while the clip plays")
        .Property("time", &AudioSource::Time, &AudioSource::SetTime, "Seconds into the clip")
        .Method("Play", &AudioSource::Play, "Plays the clip from its start")
        .Method("Stop", &AudioSource::Stop, "Stops and rewinds")
        .Method("Pause", &AudioSource::Pause, "Pauses where it is")
        .Method("UnPause", &AudioSource::UnPause, "Goes on from where it was paused")
        .StaticMethod("PlayClipAtPoint",
                      [](AudioClip* clip, Vector3 position, float volume) {
                          // The volume is passed on explicitly: a function pointer or lambda type
                          // carries no default arguments, so the default of 1 in the C++
                          // declaration does not reach scripts by itself.
                          return AudioSource::PlayClipAtPoint(clip, position, volume);
                      },
                      {"Plays the clip once at a world point on a new object, removed when the clip ends; "
                       "returns its source",
                       {"clip", "position", "volume"}});
    // Binds no members of its own; the base given here is Behaviour.
    bind.Class<AudioListener, Behaviour>(
        "Engine.AudioListener",
        "Where spatial sources are heard from (one per scene, usually on the camera)");
}

}  // namespace tw

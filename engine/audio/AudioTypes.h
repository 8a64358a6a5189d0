#pragma once
// Registers the audio component types with the reflection table, so scene and template files
// can name them ("type": "AudioSource"). Safe to call any number of times.
namespace tw {
void RegisterAudioTypes();
}

/*
 * Guards each operation on an emitter or clip with the same liveness test before touching it.
 */
#include "framework/audio/CoreAudioMgr.h"

namespace M_Core {

namespace {
bool Alive(const tw::Object* o) {
    // IsAlive is called on the object itself, so a destroyed object's memory must still be
    // readable.
    return o && o->IsAlive();
}
}  // namespace

void CoreAudioMgr::Play(tw::AudioSource* mSource, tw::AudioClip* mClip, float mVolume) {
    if (!Alive(mSource) || !Alive(mClip)) return;
    // A volume of 0 is applied and mutes; only exactly -1 keeps the current one.
    if (mVolume != -1) mSource->SetVolume(mVolume);
    mSource->clip = mClip;
    mSource->Play();
}

void CoreAudioMgr::Play3DVoice(tw::AudioClip* mClip, tw::Vector3 mPos) {
    if (!Alive(mClip)) return;
    tw::AudioSource::PlayClipAtPoint(mClip, mPos);
}

void CoreAudioMgr::Stop(tw::AudioSource* mSource) {
    // Since the clip is cleared below, a second Stop does nothing.
    if (!Alive(mSource) || !mSource->clip) return;
    mSource->Stop();
    mSource->clip.Reset();
}

void CoreAudioMgr::SetVolume(tw::AudioSource* mSource, float mVolume) {
    if (!Alive(mSource)) return;
    mSource->SetVolume(mVolume);
}

}  // namespace M_Core

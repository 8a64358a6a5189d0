/*
 * Keeps audio emitters under string keys and groups the keys by style, then turns play, stop and
 * volume requests into calls on the base class's primitives. At init the settings list is read
 * first, and a style left without keys gets a default emitter. Requests by style pick an emitter
 * through the style's key list, and requests by key look it up directly. Requests by path first
 * get a clip from the cache or the resource manager, then take the same route as a direct clip.
 */
#include "framework/audio/AudioMgr.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/core/G.h"
#include "framework/core/LogicSetting.h"
#include "framework/core/Log.h"
#include "framework/resources/ResMgr.h"

namespace M_Logic {

using M_Core::AudioInfo;

void AudioMgr::__OnInit() {
    CoreAudioMgr::__OnInit();
    // Must run before the two checks below, which look at the style groups it fills.
    __InitAudioInfo(_G::setting ? &_G::setting->audioInfo : nullptr);
    if (!__GetAudioKeyListByAudioStyle(AudioStyle::Music)) __CreateDefaultMusicAudioSource();
    if (!__GetAudioKeyListByAudioStyle(AudioStyle::Sound)) __CreateDefaultSoundAudioSource();
}

void AudioMgr::__InitAudioInfo(const std::vector<AudioInfo>* mAudioInfoList) {
    if (!mAudioInfoList) return;
    for (const AudioInfo& info : *mAudioInfoList) {
        if (static_cast<int32_t>(info.audioStyle) == 0) continue;
        tw::AudioSource* source = CreateAudioSource(info.audioStyle, info.audioKey);
        if (!source) continue;
        source->loop = info.isLoop;
        if (tw::AudioClip* clip = info.audioClip.Get()) {
            source->clip = clip;
            source->playOnAwake = true;
            source->Play();
        } else {
            source->playOnAwake = false;
        }
        // An entry with an empty key is never put in a style group, so it does not hold back that
        // style's default emitter.
        if (!_sourceList.count(info.audioKey)) {
            __RegisterAudioSource(info.audioKey, source);
            __CacheAudioKeyByAudioStyle(info.audioStyle, info.audioKey);
        }
    }
}

void AudioMgr::__CreateDefaultMusicAudioSource() {
    __CreateDefaultAudioSource(AudioStyle::Music, "Music", true);
}

void AudioMgr::__CreateDefaultSoundAudioSource() {
    __CreateDefaultAudioSource(AudioStyle::Sound, "Sound", false);
}

void AudioMgr::__CreateDefaultAudioSource(AudioStyle mAudioStyle, const std::string& mKey, bool mIsLoop) {
    // The result is used unchecked, so this needs a non-zero style and a manager that already has
    // an Owner. The default objects are named "Music_Music" and "Sound_Sound".
    tw::AudioSource* source = CreateAudioSource(mAudioStyle, mKey);
    source->loop = mIsLoop;
    source->playOnAwake = false;
    __RegisterAudioSource(mKey, source);
    __CacheAudioKeyByAudioStyle(mAudioStyle, mKey);
}

void AudioMgr::__RegisterAudioSource(const std::string& mKey, tw::AudioSource* mSource) {
    // Returning before both writes keeps _sourceOrder at exactly one entry per key in _sourceList.
    if (_sourceList.count(mKey)) return;
    _sourceList.emplace(mKey, mSource);
    _sourceOrder.push_back(mKey);
}

void AudioMgr::__CacheAudioKeyByAudioStyle(AudioStyle mAudioStyle, const std::string& mAudioKey) {
    // Checked before the map is indexed, because indexing would create an empty list. A style list
    // that exists therefore holds at least one key.
    if (static_cast<int32_t>(mAudioStyle) == 0 || mAudioKey.empty()) return;
    auto& keys = _styleList[mAudioStyle];
    if (std::find(keys.begin(), keys.end(), mAudioKey) == keys.end()) keys.push_back(mAudioKey);
}

const std::vector<std::string>* AudioMgr::__GetAudioKeyListByAudioStyle(AudioStyle mAudioStyle) const {
    auto it = _styleList.find(mAudioStyle);
    return it == _styleList.end() ? nullptr : &it->second;
}

std::string AudioMgr::__GetAudioSourceObjName(AudioStyle mAudioStyle, const std::string& mKey) {
    return M_Core::AudioStyleName(mAudioStyle) + "_" + mKey;
}

tw::AudioSource* AudioMgr::CreateAudioSource(AudioStyle mAudioStyle, const std::string& mKey) {
    if (static_cast<int32_t>(mAudioStyle) == 0 || !Owner()) return nullptr;
    tw::SceneObject* obj = Owner()->CreateChild(__GetAudioSourceObjName(mAudioStyle, mKey));
    return obj->AddComponent<tw::AudioSource>();
}

tw::AudioSource* AudioMgr::GetAudioSource(const std::string& mAudioKey) const {
    if (mAudioKey.empty()) return nullptr;
    auto it = _sourceList.find(mAudioKey);
    return it == _sourceList.end() ? nullptr : it->second.Get();
}

// With keys A and B, A busy and B idle gives B; both busy also gives B, whose clip is then
// replaced. If A is busy and B is gone, last ends as null and the first emitter registered is
// used, whatever its style.
tw::AudioSource* AudioMgr::GetFreeAudioSourceByAudioStyle(AudioStyle mAudioStyle) const {
    const auto* keys = __GetAudioKeyListByAudioStyle(mAudioStyle);
    if (!keys || keys->empty()) return nullptr;
    tw::AudioSource* last = nullptr;
    for (const std::string& key : *keys) {
        last = GetAudioSource(key);
        if (last && !last->IsPlaying()) return last;
    }
    if (last) return last;
    return _sourceOrder.empty() ? nullptr : GetAudioSource(_sourceOrder.front());
}

void AudioMgr::PlayMusic(tw::AudioClip* mClip, float mVolume) {
    Play(GetFreeAudioSourceByAudioStyle(AudioStyle::Music), mClip, mVolume);
}

void AudioMgr::PlayMusic(const std::string& mPath, float mVolume) {
    // Not cached, though a clip already cached by a sound with the same path is reused.
    __LoadAudioClip(mPath, false, [this, mVolume](tw::AudioClip* clip) { PlayMusic(clip, mVolume); });
}

void AudioMgr::PlaySound(tw::AudioClip* mClip, float mVolume) {
    Play(GetFreeAudioSourceByAudioStyle(AudioStyle::Sound), mClip, mVolume);
}

void AudioMgr::PlaySound(const std::string& mPath, float mVolume) {
    // The free emitter is chosen when the clip arrives, not when this is called, so emitters that
    // became busy during the load are taken into account.
    __LoadAudioClip(mPath, true, [this, mVolume](tw::AudioClip* clip) { PlaySound(clip, mVolume); });
}

void AudioMgr::PlayByAudioKey(const std::string& mAudioKey, tw::AudioClip* mClip, float mVolume) {
    Play(GetAudioSource(mAudioKey), mClip, mVolume);
}

void AudioMgr::PlayByAudioKey(const std::string& mAudioKey, const std::string& mPath, float mVolume) {
    // The key is copied into the callback and looked up once the clip is there.
    __LoadAudioClip(mPath, false,
                    [this, mAudioKey, mVolume](tw::AudioClip* clip) { PlayByAudioKey(mAudioKey, clip, mVolume); });
}

void AudioMgr::SetVolumeByAudioKey(const std::string& mAudioKey, float mVolume) {
    if (tw::AudioSource* source = GetAudioSource(mAudioKey)) SetVolume(source, mVolume);
}

void AudioMgr::SetVolumeByAudioStyle(AudioStyle mAudioStyle, float mVolume) {
    if (_sourceList.empty()) return;
    const auto* keys = __GetAudioKeyListByAudioStyle(mAudioStyle);
    if (!keys) return;
    for (const std::string& key : *keys) SetVolumeByAudioKey(key, mVolume);
}

void AudioMgr::StopByAudioKey(const std::string& mAudioKey) {
    if (tw::AudioSource* source = GetAudioSource(mAudioKey)) Stop(source);
}

void AudioMgr::StopByAudioStyle(AudioStyle mAudioStyle) {
    const auto* keys = __GetAudioKeyListByAudioStyle(mAudioStyle);
    if (!keys) return;
    // Emitters stay registered after this; Stop only halts them and clears their clips.
    for (const std::string& key : *keys) StopByAudioKey(key);
}

// On a cache hit mLoadedFunc runs before this call returns; otherwise it runs from the load
// callback. On failure it is not called at all, and an empty path ends silently.
void AudioMgr::__LoadAudioClip(const std::string& mPath, bool mIsCache, ClipFunc mLoadedFunc) {
    if (mPath.empty()) return;
    // An entry whose Ref no longer gives a clip counts as a miss, and the reload overwrites it
    // when caching is on.
    if (auto it = _clipList.find(mPath); it != _clipList.end() && it->second) {
        if (mLoadedFunc) mLoadedFunc(it->second.Get());
        return;
    }
    ResMgr* res = _G::resMgr.Get();
    if (!res) {
        Log::Error("AudioClip 不存在：" + mPath);
        return;
    }
    // Lets the callback notice that the manager has gone. The check also protects mLoadedFunc,
    // whose lambdas hold a bare this.
    tw::Ref<AudioMgr> self(this);
    res->LoadAsset(
        M_Core::AssetType::Audio, mPath,
        [self, mPath, mIsCache, mLoadedFunc](M_Core::Asset* mAsset) {
            AudioMgr* mgr = self.Get();
            if (!mgr) return;
            // A failed load and an asset that is not an audio clip both end as null here and share
            // one error.
            auto* clip = dynamic_cast<tw::AudioClip*>(mAsset ? mAsset->GetAsset() : nullptr);
            if (!clip) {
                Log::Error("AudioClip 不存在：" + mPath);
                return;
            }
            if (mLoadedFunc) mLoadedFunc(clip);
            if (mIsCache) mgr->_clipList[mPath] = clip;
        },
        false);
}

}  // namespace M_Logic

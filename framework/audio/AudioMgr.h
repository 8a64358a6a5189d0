#pragma once
// AudioMgr: music and sound emitters by style and key. The emitters come from the start scene's
// AudioInfo list (or one default per style) and live on child objects of the manager named
// "<Style>_<key>"; clips are given directly or as asset paths loaded through the asset bundle
// manager, and sounds played by path are cached.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/AudioInfo.h"
#include "framework/audio/CoreAudioMgr.h"

namespace M_Logic {

class AudioMgr : public M_Core::CoreAudioMgr {
public:
    TW_TYPE_NAME("M_Logic.AudioMgr")
    using AudioStyle = M_Core::AudioStyle;
    using ClipFunc = std::function<void(tw::AudioClip*)>;

    // Play on the free emitter of the style (by path: loaded when needed; sounds are cached).
    void PlayMusic(tw::AudioClip* mClip, float mVolume = -1);
    void PlayMusic(const std::string& mPath, float mVolume = -1);
    void PlaySound(tw::AudioClip* mClip, float mVolume = -1);
    void PlaySound(const std::string& mPath, float mVolume = -1);
    // Play on the emitter registered under the key (nothing when there is none).
    void PlayByAudioKey(const std::string& mAudioKey, tw::AudioClip* mClip, float mVolume = -1);
    void PlayByAudioKey(const std::string& mAudioKey, const std::string& mPath, float mVolume = -1);

    void SetVolumeByAudioKey(const std::string& mAudioKey, float mVolume);
    void SetVolumeByAudioStyle(AudioStyle mAudioStyle, float mVolume);
    void SetMusicVolume(float mVolume) { SetVolumeByAudioStyle(AudioStyle::Music, mVolume); }
    void SetSoundVolume(float mVolume) { SetVolumeByAudioStyle(AudioStyle::Sound, mVolume); }
    void StopByAudioKey(const std::string& mAudioKey);
    void StopByAudioStyle(AudioStyle mAudioStyle);
    void StopMusic() { StopByAudioStyle(AudioStyle::Music); }
    void StopSound() { StopByAudioStyle(AudioStyle::Sound); }

    // A new emitter on a child object "<Style>_<mKey>", registered under no key or style. None
    // for style 0.
    tw::AudioSource* CreateAudioSource(AudioStyle mAudioStyle, const std::string& mKey);
    // None for an empty or unregistered key.
    tw::AudioSource* GetAudioSource(const std::string& mAudioKey) const;
    // The first idle emitter of the style in registration order; else the last one (which the
    // new clip interrupts); else, when that one is gone, the first emitter registered at all.
    tw::AudioSource* GetFreeAudioSourceByAudioStyle(AudioStyle mAudioStyle) const;

protected:
    void __OnInit() override;

private:
    void __LoadAudioClip(const std::string& mPath, bool mIsCache, ClipFunc mLoadedFunc);
    void __InitAudioInfo(const std::vector<M_Core::AudioInfo>* mAudioInfoList);
    void __CacheAudioKeyByAudioStyle(AudioStyle mAudioStyle, const std::string& mAudioKey);
    const std::vector<std::string>* __GetAudioKeyListByAudioStyle(AudioStyle mAudioStyle) const;
    void __CreateDefaultMusicAudioSource();
    void __CreateDefaultSoundAudioSource();
    void __CreateDefaultAudioSource(AudioStyle mAudioStyle, const std::string& mKey, bool mIsLoop);
    static std::string __GetAudioSourceObjName(AudioStyle mAudioStyle, const std::string& mKey);
    // Registers the emitter under the key unless the key is taken (the first registration wins).
    void __RegisterAudioSource(const std::string& mKey, tw::AudioSource* mSource);

    // key -> emitter, with the keys in registration order.
    std::unordered_map<std::string, tw::Ref<tw::AudioSource>> _sourceList;
    std::vector<std::string> _sourceOrder;
    std::map<AudioStyle, std::vector<std::string>> _styleList;
    // asset path -> clip, for sounds played by path.
    std::unordered_map<std::string, tw::Ref<tw::AudioClip>> _clipList;
};

}  // namespace M_Logic

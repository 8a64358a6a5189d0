// The audio manager: emitters from the start scene's list or the two defaults, the choice of a
// free emitter, volumes, stopping, clips loaded by path (sounds cached) and the missing-clip error.
#include "engine/audio/AudioSource.h"
#include "framework/core/LogicSetting.h"
#include "framework/audio/AudioMgr.h"
#include "tests/framework/resources/ResTestSupport.h"

using namespace twtest;
using M_Core::AudioInfo;
using M_Core::AudioStyle;
using M_Logic::AudioMgr;

namespace {

// 16-bit mono silence of the given length at 8 kHz.
FixtureObject ClipOf(const std::string& name, double seconds) {
    // The sample count is cut to a whole number before it is doubled, so the buffer always holds
    // complete 16-bit samples: 0.5 s gives 4000 samples and 8000 zero bytes.
    return {name, tw::AssetKind::Audio, name + ".wav",
            tw::pack::WavFile(std::string(static_cast<size_t>(seconds * 8000) * 2, '\0'), 8000, 1)};
}

// Fixture for a manager built on demand. SetUp prepares the bundles and the settings component,
// but no manager exists until a test calls Init, so a test can load clips first and put them into
// its entries.
class AudioMgrTest : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        AddBundle(AssetType::Audio, "sfx/click", {ClipOf("click", 0.5)});
        AddBundle(AssetType::Audio, "music/theme", {ClipOf("theme", 2.0)});
        Register();
        setting = rt.ActiveScene().CreateObject("setting")->AddComponent<M_Component::LogicSetting>();
        _G::setting = setting;
    }
    // The global outlives the fixture, so it is cleared here; otherwise it would keep referring to
    // a component of this test's scene.
    void TearDown() override {
        _G::setting.Reset();
        ResFixture::TearDown();
    }
    // The entries must be in the settings before DoInit runs, since the tests expect the emitters
    // to exist as soon as it returns. An empty list, the default argument, leads to the two
    // default emitters.
    AudioMgr& Init(std::vector<AudioInfo> entries = {}) {
        setting->audioInfo = std::move(entries);
        root = rt.ActiveScene().CreateObject("AudioMgr");
        mgr = root->AddComponent<AudioMgr>();
        mgr->DoInit();
        return *mgr;
    }
    // Lists the emitter objects in child order, without asking the manager, so it also shows
    // objects that no key leads to.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (auto& c : root->Children()) names.push_back(c->Name());
        return names;
    }
    // The callback writes to a local variable by reference, so this helper relies on the callback
    // running before LoadAsset returns. An asset that is not an audio clip gives null through the
    // dynamic_cast.
    tw::AudioClip* LoadedClip(const std::string& path) {
        tw::AudioClip* out = nullptr;
        resMgr->LoadAsset(AssetType::Audio, path,
                          [&](M_Core::Asset* a) { out = dynamic_cast<tw::AudioClip*>(a->GetAsset()); });
        return out;
    }
    static AudioInfo Entry(std::string key, AudioStyle style, tw::AudioClip* clip = nullptr, bool loop = false) {
        return AudioInfo{std::move(key), style, clip, loop};
    }

    // Plain pointers into the scene, which owns the objects. root and mgr stay null until Init.
    M_Component::LogicSetting* setting = nullptr;
    tw::SceneObject* root = nullptr;
    AudioMgr* mgr = nullptr;
};

TEST_F(AudioMgrTest, WithoutEntriesThereAreTwoDefaultEmittersMusicLoopingAndSound) {
    auto& m = Init();
    // An emitter object is named after its style and its key, joined by "_". Both defaults use the
    // style name as the key, hence the doubled words.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Music_Music", "Sound_Sound"}));
    ASSERT_TRUE(m.GetAudioSource("Music") && m.GetAudioSource("Sound"));
    EXPECT_EQ(m.GetAudioSource("Music")->Owner()->Name(), "Music_Music");
    EXPECT_TRUE(m.GetAudioSource("Music")->loop);
    EXPECT_FALSE(m.GetAudioSource("Sound")->loop);
    EXPECT_FALSE(m.GetAudioSource("Music")->playOnAwake);
    EXPECT_EQ(m.GetAudioSource(""), nullptr);
}

TEST_F(AudioMgrTest, StartSceneEntriesSkipStyleZeroAndTheFirstOfADuplicateKeyWins) {
    tw::AudioClip* theme = LoadedClip("music/theme");
    // Four entries give three objects: the one with style zero is dropped before an object is made
    // for it.
    auto& m = Init({Entry("bgm", AudioStyle::Music, theme, true), Entry("none", AudioStyle{0}),
                    Entry("fx", AudioStyle::Sound), Entry("fx", AudioStyle::Sound, theme)});
    // The duplicate keeps its object (and plays its clip) but is not registered; the styles have
    // keys, so no default emitter is made.
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Music_bgm", "Sound_fx", "Sound_fx"}));
    auto* bgm = m.GetAudioSource("bgm");
    ASSERT_TRUE(bgm);
    EXPECT_TRUE(bgm->IsPlaying() && bgm->loop && bgm->playOnAwake);
    // Both "fx" objects exist, so the comparison with child 1 is what proves that the first one
    // holds the key.
    EXPECT_EQ(m.GetAudioSource("fx"), root->Child(1)->GetComponent<tw::AudioSource>());
    EXPECT_TRUE(root->Child(2)->GetComponent<tw::AudioSource>()->IsPlaying());
    EXPECT_EQ(m.GetAudioSource("none"), nullptr);
    EXPECT_EQ(m.GetAudioSource("Music"), nullptr);
}

TEST_F(AudioMgrTest, TheFreeEmitterIsTheFirstIdleThenTheLastThenTheFirstRegistered) {
    tw::AudioClip* click = LoadedClip("sfx/click");
    auto& m = Init({Entry("A", AudioStyle::Sound), Entry("B", AudioStyle::Sound), Entry("C", AudioStyle::Sound)});
    auto* a = m.GetAudioSource("A");
    auto* b = m.GetAudioSource("B");
    auto* c = m.GetAudioSource("C");
    // Nothing steps the runtime in this test, so a started click stays busy to the end. With A
    // playing, B is the first idle emitter; the two PlaySound calls then take B and C in turn.
    m.Play(a, click);
    EXPECT_EQ(m.GetFreeAudioSourceByAudioStyle(AudioStyle::Sound), b);
    m.PlaySound(click);
    EXPECT_TRUE(b->IsPlaying());
    m.PlaySound(click);
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_EQ(m.GetFreeAudioSourceByAudioStyle(AudioStyle::Sound), c);  // all busy: the last is interrupted
    // Destroyed at once, not at the next step, so the manager has to notice that its last
    // registered emitter is dead. A is still playing, so it is returned as the fallback and not as
    // an idle emitter.
    tw::DestroyImmediate(c->Owner());
    EXPECT_EQ(m.GetFreeAudioSourceByAudioStyle(AudioStyle::Sound), a);  // the last is gone: first registered
    EXPECT_EQ(m.GetFreeAudioSourceByAudioStyle(AudioStyle{0}), nullptr);
}

TEST_F(AudioMgrTest, VolumeMinusOneKeepsTheEmitterVolumeInPlayButNotInSetVolume) {
    tw::AudioClip* theme = LoadedClip("music/theme");
    auto& m = Init();
    auto* music = m.GetAudioSource("Music");
    music->SetVolume(0.7f);
    // Without a volume argument the emitter keeps the 0.7 set just before; an explicit 0.5
    // replaces it.
    m.PlayMusic(theme);
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f);
    m.PlayMusic(theme, 0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    m.SetMusicVolume(-1);  // passed on as it is: the emitter clamps it to silence
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    m.SetVolumeByAudioKey("Sound", 0.25f);
    EXPECT_FLOAT_EQ(m.GetAudioSource("Sound")->Volume(), 0.25f);
}

TEST_F(AudioMgrTest, StopClearsTheClipAndLeavesAnEmitterWithoutOneAlone) {
    tw::AudioClip* theme = LoadedClip("music/theme");
    auto& m = Init();
    auto* music = m.GetAudioSource("Music");
    m.Stop(music);  // no clip: nothing
    EXPECT_FALSE(music->clip);
    m.PlayMusic(theme);
    ASSERT_TRUE(music->IsPlaying());
    m.StopMusic();
    EXPECT_FALSE(music->IsPlaying());
    // Stopping drops the clip as well, unlike a sound that ends by itself, whose clip stays on the
    // emitter.
    EXPECT_FALSE(music->clip);
}

TEST_F(AudioMgrTest, SoundsByPathLoadOnceMusicLoadsEveryTime) {
    auto& m = Init();
    m.PlaySound("sfx/click");
    m.PlayMusic("music/theme");
    ASSERT_TRUE(m.GetAudioSource("Sound")->IsPlaying());
    ASSERT_TRUE(m.GetAudioSource("Music")->IsPlaying());
    // Both emitters are silenced first, so that one found playing further down can only have been
    // started by the second round of calls.
    m.StopSound();
    m.StopMusic();
    // A second asset manager that knows no bundle: only what asks it again fails.
    auto* empty = rt.ActiveScene().CreateObject("empty")->AddComponent<M_Logic::ResMgr>();
    empty->DoInit();
    // The manager reaches the asset manager through this global, so replacing it decides who
    // answers the next loads. The click still plays from the manager's own cache; the theme is
    // asked for again, fails and logs one error.
    _G::resMgr = empty;
    m.PlaySound("sfx/click");
    m.PlayMusic("music/theme");
    EXPECT_TRUE(m.GetAudioSource("Sound")->IsPlaying());
    EXPECT_FALSE(m.GetAudioSource("Music")->IsPlaying());
    EXPECT_EQ(CountErrors("AudioClip 不存在：music/theme"), 1);
    EXPECT_EQ(CountErrors("AudioClip 不存在：sfx/click"), 0);
}

TEST_F(AudioMgrTest, APathThatNamesNoClipLogsTheMissingClip) {
    // This bundle exists but holds a text, so "notes" fails because of the asset's type while
    // "nowhere" fails because there is no such bundle. Both end in the same error, each with its
    // own path.
    AddBundle(AssetType::Audio, "notes", {Text("notes")});
    Register();
    auto& m = Init();
    m.PlaySound("notes");
    m.PlayByAudioKey("Music", "nowhere");
    m.PlaySound("");  // nothing at all
    EXPECT_EQ(CountErrors("AudioClip 不存在：notes"), 1);
    EXPECT_EQ(CountErrors("AudioClip 不存在：nowhere"), 1);
    EXPECT_FALSE(m.GetAudioSource("Sound")->IsPlaying());
}

TEST_F(AudioMgrTest, OnTheSilentOutputASoundStopsPlayingAfterItsLength) {
    auto& m = Init();
    m.PlaySound("sfx/click");  // 0.5 s
    auto* sound = m.GetAudioSource("Sound");
    // 29 steps of 1/60 s make about 0.483 s, just short of the 0.5 s clip; the thirtieth reaches
    // its length and ends it.
    for (int i = 0; i < 29; ++i) rt.Step(1.0f / 60);
    EXPECT_TRUE(sound->IsPlaying());
    rt.Step(1.0f / 60);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->clip);  // a finished clip stays: the emitter counts as free
    EXPECT_EQ(m.GetFreeAudioSourceByAudioStyle(AudioStyle::Sound), sound);
}

}  // namespace

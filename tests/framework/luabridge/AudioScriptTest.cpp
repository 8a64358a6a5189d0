// The audio manager from scripts: the real class through CS2Lua, plays by path with the volume
// left out, the emitters it hands back, and a sound that ends under the silent output.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"

namespace twtest {
namespace {

class AudioScriptTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(AudioScriptTest, ScriptsPlayByPathAndWatchTheSoundEnd) {
    Run(R"(
        audio = M_Logic.CS2Lua.GetAudioManager()
        assert(audio:IsA(M_Logic.AudioMgr) and audio:IsA(M_Core.CoreAudioMgr))
        sound = audio:GetAudioSource("Sound")
        sound.volume = 0.3
        audio:PlaySound("ping")
        audio:PlayMusic("ping", 0.8)
    )");
    EXPECT_TRUE(Eval<bool>("sound.isPlaying"));
    EXPECT_FLOAT_EQ(Eval<float>("sound.volume"), 0.3f);  // left out: kept
    EXPECT_FLOAT_EQ(Eval<float>("audio:GetAudioSource('Music').volume"), 0.8f);
    EXPECT_EQ(Eval<std::string>("audio:GetFreeAudioSourceByAudioStyle(2).sceneObject.name"), "Sound_Sound");
    for (int i = 0; i < 30; ++i) Runtime().Step(1.0f / 60);  // the clip lasts 0.5 s
    EXPECT_FALSE(Eval<bool>("sound.isPlaying"));
    Run("audio:StopMusic() audio:SetSoundVolume(1)");
    EXPECT_FALSE(Eval<bool>("audio:GetAudioSource('Music').isPlaying"));
    EXPECT_FLOAT_EQ(Eval<float>("sound.volume"), 1.0f);
    RunLogging("audio:PlaySound('nothing_here')");
    EXPECT_EQ(log.Count("AudioClip 不存在：nothing_here"), 1u);
}

}  // namespace
}  // namespace twtest

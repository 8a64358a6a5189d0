// The audio engine: clip decoding, sources on the silent output, mixing through a fake output,
// one-shot positional sounds and the choice of output.
#include <cstdlib>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Log.h"

using namespace twtest;

namespace {

struct FormatCase {
    const char* name;
    int format;
    int rate;
    int channels;
};

TEST_F(AudioTest, ClipsDecodeFromWavOggAndMp3) {
    const FormatCase cases[] = {
        {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2},
        {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2},
        {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = EncodedSine(c.format, 0.5, c.rate, c.channels);
        ASSERT_FALSE(bytes.empty());
        auto decoded = tw::DecodePcm({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_TRUE(decoded) << decoded.Message();
        auto pcm = decoded.Take();
        EXPECT_EQ(pcm->channels, c.channels);
        // At 44100 Hz half a second is 22050 frames, and the tolerance allows about 2646 more or
        // fewer.
        EXPECT_EQ(pcm->frequency, c.rate);
        // Lossy encoders pad a little at the ends.
        EXPECT_NEAR(static_cast<double>(pcm->Frames()) / c.rate, 0.5, 0.06);
    }
}

TEST_F(AudioTest, BrokenClipBytesGiveOneErrorNamingTheClipAndNoPlayback) {
    // The format tag starts at byte 20: 12 bytes of RIFF header, then 8 for the format chunk's
    // name and size.
    std::string bytes = ConstantWav(0.5f, 0.2);
    // The header still reads (the clip loads) but names a codec that doesn't exist.
    bytes[20] = 0x55;  // format tag: no codec
    auto* clip = Clip("crackle", bytes);
    auto* source = Source(clip);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // A second attempt and two frames follow to show that the failure isn't reported again.
    source->Play();
    Steps(2);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("'crackle'"), std::string::npos) << errors.lines[0];
}

TEST_F(AudioTest, OnTheSilentOutputAClipStopsPlayingAfterItsLength) {
    auto* once = Source(Clip("half", ConstantWav(0.1f, 0.5, 1, 44100)));
    auto* looped = Source(Clip("loop", ConstantWav(0.1f, 0.5, 1, 44100)), 1, true);
    once->Play();
    looped->Play();
    // 29 steps of 1/60 s come to 0.483 s, just short of the clip's 0.5 s; the next step reaches
    // the end.
    Steps(29);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->Time(), 29.0 / 60, 1e-3);
    Steps(1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Time(), 0);
    Steps(10);
    EXPECT_TRUE(looped->IsPlaying());
    // After 40 steps 0.667 s have passed; less one full pass of 0.5 s, that leaves 10/60 s.
    EXPECT_NEAR(looped->Time(), 10.0 / 60, 1e-3);
}

TEST_F(AudioTest, PauseKeepsThePositionAndStopRewinds) {
    auto* s = Source(Clip("tone", ConstantWav(0.1f, 1.0)));
    s->Play();
    Steps(6);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // These six steps must not count: the position stays at the 0.1 s reached before the pause and
    // goes on from there to 0.2 s.
    Steps(6);
    EXPECT_NEAR(s->Time(), 0.1, 1e-3);
    s->UnPause();
    Steps(6);
    EXPECT_NEAR(s->Time(), 0.2, 1e-3);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0);
}

TEST_F(AudioTest, SourcesAreMixedWithTheirVolumesIntoOneOutput) {
    FakeOutput& out = UseFake(100);
    auto* mono = Source(Clip("mono", ConstantWav(0.5f, 1.0)), 0.5f);
    // The clip is only two frames long, so it has to loop many times to fill the 100 frames of a
    // step.
    auto* stereo = Source(Clip("stereo", WavBytes({0.2f, -0.4f, 0.2f, -0.4f}, 2, 48000)), 1, true);
    mono->Play();
    stereo->Play();
    Steps(1);
    ASSERT_EQ(out.written.size(), 200u);
    for (size_t i = 0; i < 100; ++i) {
        // The mono clip gives 0.5 x 0.5 = 0.25 on both sides. With the stereo clip added, the left
        // side is 0.45 and the right -0.15.
        EXPECT_NEAR(out.written[2 * i], 0.25f + 0.2f, 1e-3);
        EXPECT_NEAR(out.written[2 * i + 1], 0.25f - 0.4f, 1e-3);
    }
    mono->SetVolume(-1);  // clamped to silence
    EXPECT_EQ(mono->Volume(), 0);
    Steps(1);
    // The first step filled items 0 to 199, so item 200 is the first left sample after the volume
    // change, with the stereo clip alone in it.
    EXPECT_NEAR(out.written[200], 0.2f, 1e-3);
}

TEST_F(AudioTest, AClipAtAnotherRateIsResampledToTheOutput) {
    FakeOutput& out = UseFake(480);  // 10 ms at 48 kHz
    // The clip holds 480 frames at 24 kHz. One step of 480 output frames uses up 240 of them, so
    // the second step finishes it.
    auto* s = Source(Clip("low", ConstantWav(0.3f, 0.02, 1, 24000)));
    s->Play();
    Steps(1);
    EXPECT_NEAR(s->Time(), 0.01, 1e-4);
    // Item 300 is the left sample of frame 150, well inside the clip.
    EXPECT_NEAR(out.written[300], 0.3f, 1e-3);
    Steps(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, AOneShotAtAPointIsPannedAndRemovedWhenItEnds) {
    FakeOutput& out = UseFake(48);
    rt.ActiveScene().CreateObject("ears")->AddComponent<tw::AudioListener>();
    auto* shot = tw::AudioSource::PlayClipAtPoint(Clip("ping", ConstantWav(0.5f, 0.05)), {10, 0, 0}, 1);
    ASSERT_TRUE(shot);
    // A handle, since the object is expected to vanish and a plain pointer couldn't show that.
    tw::Ref<tw::SceneObject> object(shot->Owner());
    EXPECT_EQ(object->Name(), "One shot audio");
    Steps(1);
    // Ten units to the listener's right: a tenth of the volume, all of it on the right.
    EXPECT_NEAR(out.written[0], 0.0f, 1e-4);
    // 0.5 at a tenth of the volume is 0.05.
    EXPECT_NEAR(out.written[1], 0.05f, 1e-3);
    // A step is 48 frames, or 1 ms, so the 50 ms clip needs 50 steps; 61 in all leave room for the
    // removal.
    Steps(60);
    EXPECT_FALSE(object);
}

TEST_F(AudioTest, AnOutputThatCantPlayFallsBackToSilentAndSaysWhyOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> infos;
    int id = tw::EngineLog::Subscribe([&](const tw::LogMessage& m) {
        if (m.text.rfind("Audio output", 0) == 0) infos.push_back(m.text);
    });
    auto& engine = tw::AudioEngine::Of(rt);
    engine.Open(tw::AudioOutput::Device);
    // Opening the same output again repeats the failure, which must not add a second message.
    engine.Open(tw::AudioOutput::Device);
    // The callback refers to the local list, so it is removed before that list goes away.
    tw::EngineLog::Unsubscribe(id);
    EXPECT_EQ(engine.Backend().Describe(), "silent");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("dummy"), std::string::npos) << infos[0];
}

}  // namespace

/*
 * Adds one voice at a time to an interleaved stereo buffer, or only moves its position on when
 * nothing is heard. MixVoiceInto takes MixPlain for a step of exactly 1 from a whole position, and
 * otherwise interpolates between neighbouring frames with Sample. Both routes store the new
 * position in the voice, so the next call goes on where this one ended. Samples are summed onto
 * what the buffer holds, so it must be cleared before the first voice.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

namespace tw {

namespace {

// Same rate: whole frames, no interpolation. Returns the output frames written.
size_t MixPlain(const PcmData& pcm, uint64_t& at, float gl, float gr, float* out, size_t frames) {
    // Needs at <= total, or the unsigned subtraction below wraps; the caller ensures it.
    const uint64_t total = pcm.Frames();
    // Stops at the clip's end and leaves looping to the caller: with 100 frames left and 256 asked
    // for, 100 are mixed.
    size_t n = static_cast<size_t>(std::min<uint64_t>(frames, total - at));
    const int ch = pcm.channels;
    const float* in = pcm.samples.data() + at * ch;
    if (ch == 1) {
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] += in[i] * gl;
            out[2 * i + 1] += in[i] * gr;
        }
    } else if (ch == 2) {
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] += in[2 * i] * gl;
            out[2 * i + 1] += in[2 * i + 1] * gr;
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            out[2 * i] += in[i * ch] * gl;
            out[2 * i + 1] += in[i * ch + 1] * gr;
        }
    }
    at += n;
    return n;
}

// Past the end a looping clip wraps, so its last frame blends into its first; otherwise it blends
// into silence.
float Sample(const PcmData& pcm, uint64_t frame, int channel, bool loop) {
    uint64_t total = pcm.Frames();
    if (frame >= total) {
        if (!loop) return 0;
        frame %= total;
    }
    return pcm.samples[frame * pcm.channels + static_cast<uint64_t>(channel)];
}

}  // namespace

bool MixVoiceInto(MixVoice& v, std::span<float> out) {
    if (!v.pcm || v.pcm->Frames() == 0) return false;
    const PcmData& pcm = *v.pcm;
    const uint64_t total = pcm.Frames();
    size_t frames = out.size() / 2;
    float* o = out.data();
    // A fractional position needs interpolation even at step 1.
    if (v.step == 1.0 && v.position == std::floor(v.position)) {
        auto at = static_cast<uint64_t>(v.position);
        while (frames > 0) {
            if (at >= total) {
                if (!v.loop) {
                    v.position = static_cast<double>(total);
                    return false;
                }
                // A clip shorter than the buffer wraps here several times in one call.
                at = 0;
            }
            size_t n = MixPlain(pcm, at, v.gainLeft, v.gainRight, o, frames);
            o += 2 * n;
            frames -= n;
        }
        v.position = static_cast<double>(at);
        if (at >= total && !v.loop) return false;
        return true;
    }
    const int right = pcm.channels > 1 ? 1 : 0;
    const double length = static_cast<double>(total);
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // The remainder is kept, so a loop doesn't drift: position 100.4 in a clip of 100
            // frames goes on at 0.4.
            v.position = std::fmod(v.position, length);
        }
        auto f = static_cast<uint64_t>(v.position);
        auto t = static_cast<float>(v.position - static_cast<double>(f));
        float l0 = Sample(pcm, f, 0, v.loop), l1 = Sample(pcm, f + 1, 0, v.loop);
        float r0 = Sample(pcm, f, right, v.loop), r1 = Sample(pcm, f + 1, right, v.loop);
        o[2 * i] += (l0 + (l1 - l0) * t) * v.gainLeft;
        o[2 * i + 1] += (r0 + (r1 - r0) * t) * v.gainRight;
        v.position += v.step;
    }
    if (v.position >= length) {
        if (!v.loop) return false;
        v.position = std::fmod(v.position, length);
    }
    return true;
}

bool AdvanceVoice(MixVoice& v, size_t frames) {
    if (!v.pcm || v.pcm->Frames() == 0) return false;
    const double length = static_cast<double>(v.pcm->Frames());
    // For a 44100 Hz clip at 48000 Hz the step is 0.91875, so 800 output frames move it by 735.
    v.position += static_cast<double>(frames) * v.step;
    // Steps that are no exact binary fraction may fall a hair short of the end.
    if (v.position + 1e-6 < length) return true;
    if (!v.loop) {
        v.position = length;
        return false;
    }
    v.position = std::fmod(v.position, length);
    return true;
}

}  // namespace tw

/*
 * Renders a JSON list of notes to the bytes of a WAV file. RenderTone checks the settings, then
 * checks and renders the notes one by one, appending little-endian samples to a single buffer.
 * WavFile puts the header in front once the last note is done, since the header holds the buffer's
 * size. A failure at any point returns before wav is assigned, so the caller's string changes only
 * on success.
 */
#include "tools/pack/lib/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tw::pack {

namespace {

// Low byte first, as WAV requires, whatever the machine's byte order: 22050 (0x5622) becomes 22
// 56.
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

constexpr double kMaxSeconds = 60;

}  // namespace

std::string WavFile(const std::string& pcm16, int rate, int channels) {
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(w, static_cast<uint32_t>(36 + pcm16.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1);  // PCM
    Put16(w, static_cast<uint16_t>(channels));
    Put32(w, static_cast<uint32_t>(rate));
    // Bytes per second, at 2 bytes a sample: 22050 Hz mono gives 44100.
    Put32(w, static_cast<uint32_t>(rate * channels * 2));
    Put16(w, static_cast<uint16_t>(channels * 2));
    Put16(w, 16);
    w += "data";
    Put32(w, static_cast<uint32_t>(pcm16.size()));
    return w + pcm16;
}

bool RenderTone(const std::string& description, std::string& wav, std::string& error) {
    using nlohmann::json;
    // The false turns exceptions off, so bad syntax comes back as a discarded value.
    json j = json::parse(description, nullptr, false);
    if (j.is_discarded()) {
        error = "invalid JSON";
        return false;
    }
    auto fail = [&](const std::string& path, const std::string& reason) {
        error = path + ": " + reason;
        return false;
    };
    if (!j.is_object()) return fail("/", "expected an object");
    for (auto& [key, v] : j.items())
        if (key != "rate" && key != "channels" && key != "notes") return fail("/" + key, "unknown key");
    int rate = 22050, channels = 1;
    if (j.contains("rate")) {
        // The integer test comes first, so a text or 22050.5 is refused before the range is
        // compared.
        if (!j["rate"].is_number_integer() || j["rate"] < 8000 || j["rate"] > 48000)
            return fail("/rate", "expected a whole number from 8000 to 48000");
        rate = j["rate"].get<int>();
    }
    if (j.contains("channels")) {
        if (!j["channels"].is_number_integer() || j["channels"] < 1 || j["channels"] > 2)
            return fail("/channels", "expected 1 or 2");
        channels = j["channels"].get<int>();
    }
    if (!j.contains("notes") || !j["notes"].is_array() || j["notes"].empty())
        return fail("/notes", "expected a non-empty array");
    double total = 0;
    std::string pcm;
    for (size_t i = 0; i < j["notes"].size(); ++i) {
        const json& n = j["notes"][i];
        std::string path = "/notes/" + std::to_string(i);
        if (!n.is_object() || !n.contains("hz") || !n["hz"].is_number() || !n.contains("seconds") ||
            !n["seconds"].is_number())
            return fail(path, "a note needs \"hz\" and \"seconds\" numbers");
        double hz = n["hz"].get<double>(), seconds = n["seconds"].get<double>();
        if (n.contains("volume") && !n["volume"].is_number()) return fail(path + "/volume", "expected a number");
        double volume = n.contains("volume") ? n["volume"].get<double>() : 0.5;
        if (hz < 0 || hz > rate / 2.0) return fail(path + "/hz", "must lie from 0 to half the rate");
        if (seconds <= 0) return fail(path + "/seconds", "must be positive");
        if (volume < 0 || volume > 1) return fail(path + "/volume", "must lie from 0 to 1");
        // The running total is tested before this note's samples are made, so an overlong note is
        // refused without rendering it.
        total += seconds;
        if (total > kMaxSeconds) return fail(path, "the clip would pass 60 seconds");
        // Rounds to the nearest frame: 0.25 s at 22050 is 5512.5, so 5513 frames. A note under
        // half a frame gets none and the loop below is skipped.
        auto frames = static_cast<uint32_t>(std::llround(seconds * rate));
        // A full period is 2^32 phase units, so the uint32_t wraps exactly where the wave repeats.
        // At half the rate, the highest hz allowed, the step is 2^31.
        auto step = static_cast<uint32_t>(std::llround(hz * 4294967296.0 / rate));
        auto peak = static_cast<int32_t>(std::llround(volume * 32767));
        // Capped at a quarter of the note so the two ramps can't meet: 100 frames fade over 25,
        // not 110.
        uint32_t fade = std::min<uint32_t>(frames / 4, static_cast<uint32_t>(rate / 200));  // 5 ms
        uint32_t phase = 0;
        for (uint32_t f = 0; f < frames; ++f, phase += step) {
            // Triangle from the phase's top 16 bits: -32768..32767 over one period.
            int32_t p = static_cast<int32_t>(phase >> 16);
            int32_t tri = p < 32768 ? (p * 2 - 32768) : (32767 - (p - 32768) * 2);
            // A rest needs its own case: with step 0 the phase stays at 0, where the triangle is
            // at -32768, not silent.
            int64_t v = hz > 0 ? static_cast<int64_t>(tri) * peak / 32768 : 0;
            // Distance to the nearer end, so one formula fades both in and out; the first and last
            // frames of a faded note come out as 0.
            uint32_t edge = std::min(f, frames - 1 - f);
            if (fade > 0 && edge < fade) v = v * edge / fade;
            for (int c = 0; c < channels; ++c) Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
    }
    wav = WavFile(pcm, rate, channels);
    return true;
}

}  // namespace tw::pack

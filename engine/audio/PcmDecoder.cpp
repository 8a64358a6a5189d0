// Clip decoding through libsndfile, reading from memory (its virtual I/O). Samples are read in
// chunks and counted against the limits, so a header that lies about the length can't make it
// allocate more than the clip really holds.
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/PcmData.h"

namespace tw {

namespace {

// The user data of the callbacks below. It doesn't own the bytes, which must stay valid until the
// handle is closed.
struct MemoryFile {
    std::span<const uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
// A target outside 0..size returns -1 and leaves the position as it was; the size itself is
// allowed. In 100 bytes, -10 from SEEK_END gives 90.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? Length(user) : 0;
    sf_count_t to = base + offset;
    if (to < 0 || to > Length(user)) return -1;
    f->pos = to;
    return f->pos;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Cut to what is left: at 95 of 100 bytes a read of 16 gives 5, and at the end 0.
    sf_count_t n = std::clamp<sf_count_t>(Length(user) - f->pos, 0, count);
    std::memcpy(out, f->bytes.data() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return n;
}
// Fills the write slot of the callback table; the file is opened with SFM_READ, so it takes
// nothing.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

AudioResult<std::shared_ptr<const PcmData>> DecodePcm(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return {AudioCode::Malformed, "the clip is empty"};
    }
    // Declared before closer, so it is destroyed after it: libsndfile may still call back into it
    // while closing.
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) {
        // There is no handle after a failed open, so the null one is asked for the error.
        return {AudioCode::Malformed, std::string("the clip can't be decoded: ") + sf_strerror(nullptr)};
    }
    // Closes the handle on every return below.
    struct Closer {
        SNDFILE* sf;
        ~Closer() { sf_close(sf); }
    } closer{sf};
    // Bounds the chunk buffer and keeps the divisor in Frames() above zero.
    if (info.channels <= 0 || info.channels > kMaxClipChannels) {
        return {AudioCode::TooLarge, "the clip has " + std::to_string(info.channels) + " channels (at most " +
                std::to_string(kMaxClipChannels) + ")"};
    }
    if (info.samplerate < 1000 || info.samplerate > 384000) {
        return {AudioCode::Unsupported, "the clip's rate of " + std::to_string(info.samplerate) + " Hz is out of range"};
    }
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = info.channels;
    pcm->frequency = info.samplerate;
    // Only a hint for the reserve, capped by the limit and the input size: 1000 bytes claiming a
    // million samples reserve 512,000.
    uint64_t claimed = info.frames > 0 ? static_cast<uint64_t>(info.frames) * info.channels : 0;
    // Reserve only what the bytes could plausibly hold (no codec packs below 1/64 bit per sample).
    pcm->samples.reserve(static_cast<size_t>(std::min({claimed, kMaxClipSamples, uint64_t(bytes.size()) * 512})));
    constexpr sf_count_t kChunk = 4096;
    std::vector<float> chunk(static_cast<size_t>(kChunk * info.channels));
    for (;;) {
        // Counts frames, not samples: 4096 stereo frames are 8192 floats.
        sf_count_t got = sf_readf_float(sf, chunk.data(), kChunk);
        if (got <= 0) break;
        size_t n = static_cast<size_t>(got) * info.channels;
        // Checked before the insert, so the vector never grows past the limit; a clip of exactly
        // the limit passes.
        if (pcm->samples.size() + n > kMaxClipSamples) {
            return {AudioCode::TooLarge, "the clip is longer than the limit of " + std::to_string(kMaxClipSamples) + " samples"};
        }
        pcm->samples.insert(pcm->samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
    }
    // The loop ends alike on a normal end and on a read error; this tells them apart.
    if (sf_error(sf) != SF_ERR_NO_ERROR) {
        return {AudioCode::Malformed, std::string("the clip's data is broken: ") + sf_strerror(sf)};
    }
    if (pcm->samples.empty()) {
        return {AudioCode::Malformed, "the clip holds no samples"};
    }
    // Handed out as const, so sources sharing the samples can't change them through it.
    return std::shared_ptr<const PcmData>(std::move(pcm));
}

}  // namespace tw

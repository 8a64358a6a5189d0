// Header readers of the three clip encodings. Each reads only what it needs and checks every
// length against the bytes at hand, so a truncated or hostile file is refused, never overread.
#include <array>
#include <cstring>

#include "engine/assets/AudioClip.h"

namespace tw {

namespace {

// Reads byte by byte, so p needs no alignment and the host's byte order doesn't matter. The top
// byte is widened before its shift because a value of 0x80 or more would otherwise reach the sign
// bit of int. Callers must have checked that four bytes are there.
uint32_t Le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t Le64(const uint8_t* p) {
    return Le32(p) | (uint64_t(Le32(p + 4)) << 32);
}

// The length test comes before memcmp, so at may lie past the end of the bytes; the answer is then
// false.
bool StartsWith(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Walks the chunks from byte 12, just after the RIFF header that ReadAudioInfo has matched, and
// stops at the data chunk. The format chunk must come first, since its block size turns the data
// bytes into a sample count.
bool ReadWav(std::span<const uint8_t> b, AudioInfo& out, std::string& error) {
    out.format = AudioFormat::Wav;
    size_t pos = 12;
    bool haveFormat = false;
    uint16_t blockAlign = 0;
    while (pos + 8 <= b.size()) {
        uint32_t size = Le32(&b[pos + 4]);
        size_t body = pos + 8;
        size_t avail = b.size() - body;
        if (StartsWith(b, pos, "fmt ")) {
            // Both tests are needed: size is what the chunk claims, avail is what the file holds,
            // and the reads below go up to body + 13.
            if (size < 16 || avail < 16) {
                error = "the WAV format chunk is too short";
                return false;
            }
            out.channels = Le16(&b[body + 2]);
            out.frequency = static_cast<int>(Le32(&b[body + 4]));
            blockAlign = Le16(&b[body + 12]);
            haveFormat = true;
        } else if (StartsWith(b, pos, "data")) {
            if (!haveFormat) {
                error = "the WAV data chunk comes before its format chunk";
                return false;
            }
            // A rate above the int range turns negative in the cast on common platforms and is
            // refused here too. A zero blockAlign must not reach the division below.
            if (out.channels <= 0 || out.frequency <= 0 || blockAlign == 0) {
                error = "the WAV format chunk names no channels, rate or sample size";
                return false;
            }
            // Streaming writers leave the size open (0xFFFFFFFF): count what is there.
            uint64_t bytes = size <= avail ? size : avail;
            // blockAlign covers one sample of every channel, so this counts samples per channel:
            // 176400 bytes of 16-bit stereo with a blockAlign of 4 give 44100.
            out.samples = bytes / blockAlign;
            return true;
        }
        if (size > avail) break;
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 7-byte chunk
        // at 12 has its body at 20 and the next chunk at 28.
        pos = body + size + (size & 1);
    }
    error = haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk";
    return false;
}

// One page of an Ogg stream: where its packet data starts and ends.
struct OggPage {
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t dataStart = 0;
    size_t end = 0;
};

// Fills page and returns true only if the whole page lies within b. The fixed header is 27 bytes,
// its last byte counts the segments, and one size byte per segment follows. With two segments of
// 255 and 10 bytes, the data starts at at + 29 and ends at at + 294.
bool ReadOggPage(std::span<const uint8_t> b, size_t at, OggPage& page) {
    if (!StartsWith(b, at, "OggS") || b.size() < at + 27) return false;
    page.granule = Le64(&b[at + 6]);
    page.serial = Le32(&b[at + 14]);
    size_t segments = b[at + 26];
    if (b.size() < at + 27 + segments) return false;
    size_t data = 0;
    for (size_t i = 0; i < segments; ++i) data += b[at + 27 + i];
    page.dataStart = at + 27 + segments;
    page.end = page.dataStart + data;
    return page.end <= b.size();
}

bool ReadOgg(std::span<const uint8_t> b, AudioInfo& out, std::string& error) {
    out.format = AudioFormat::Ogg;
    OggPage first;
    if (!ReadOggPage(b, 0, first)) {
        error = "the first Ogg page is truncated";
        return false;
    }
    size_t d = first.dataStart, len = first.end - first.dataStart;
    uint64_t preSkip = 0;
    // The identification header sits at the start of the first page's data. Each length test
    // covers the furthest field read in its branch, such as the Vorbis rate in bytes 12 to 15.
    if (len >= 16 && b[d] == 1 && StartsWith(b, d + 1, "vorbis")) {
        out.channels = b[d + 11];
        out.frequency = static_cast<int>(Le32(&b[d + 12]));
    } else if (len >= 19 && StartsWith(b, d, "OpusHead")) {
        out.channels = b[d + 9];
        preSkip = Le16(&b[d + 10]);
        out.frequency = 48000;  // Opus granules always count 48 kHz samples
    } else {
        error = "the Ogg stream is neither Vorbis nor Opus";
        return false;
    }
    if (out.channels <= 0 || out.frequency <= 0) {
        error = "the Ogg header names no channels or rate";
        return false;
    }
    // The length is the granule position of the stream's last complete page.
    uint64_t last = 0;
    // Each page read moves at forward by 27 bytes or more, so the loop ends. A cut or damaged page
    // stops the walk and the length found so far stands.
    for (size_t at = first.end; at + 4 <= b.size();) {
        OggPage page;
        if (!ReadOggPage(b, at, page)) break;
        // Pages of other streams mixed into the file are passed over by serial. A granule of all
        // ones marks a page on which no packet ends, so it carries no position.
        if (page.serial == first.serial && page.granule != ~uint64_t(0)) last = page.granule;
        at = page.end;
    }
    // Opus counts its pre-skip samples in the granule although they are not played: 48312 with a
    // pre-skip of 312 gives 48000, one second. The comparison keeps the unsigned subtraction from
    // wrapping.
    out.samples = last > preSkip ? last - preSkip : 0;
    return true;
}

// MPEG audio frame header facts.
struct Mp3Frame {
    size_t length = 0;
    int samples = 0;
    int frequency = 0;
    int channels = 0;
};

// Decodes the four header bytes at at and works out the frame's length. It doesn't check that the
// frame's body is there, which is left to ReadMp3. An offset past the end just gives false.
bool ReadMp3Frame(std::span<const uint8_t> b, size_t at, Mp3Frame& f) {
    if (b.size() < at + 4) return false;
    uint32_t h = (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
    if ((h >> 21) != 0x7FF) return false;
    int version = (h >> 19) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (h >> 17) & 3;    // 1: III, 2: II, 3: I
    int bitrateIndex = (h >> 12) & 15;
    int rateIndex = (h >> 10) & 3;
    int padding = (h >> 9) & 1;
    // These are the reserved values, plus bitrate index 0, which leaves the bitrate open so that
    // no length can be worked out. Refusing them also keeps the table lookups below in range.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static constexpr std::array<std::array<int, 15>, 5> kBitrates = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG2 layers II, III
    }};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    bool mpeg1 = version == 3;
    int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    int bitrate = kBitrates[table][bitrateIndex] * 1000;
    // MPEG2 halves the base rate and MPEG2.5 quarters it: 44100 becomes 22050 or 11025.
    f.frequency = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    f.channels = ((h >> 6) & 3) == 3 ? 1 : 2;
    if (layer == 3) {
        f.samples = 384;
        f.length = static_cast<size_t>((12 * bitrate / f.frequency + padding) * 4);
    } else {
        f.samples = (layer == 1 && !mpeg1) ? 576 : 1152;
        // At 128 kbit/s and 44100 Hz, 1152 samples give 144 * 128000 / 44100 = 417 bytes, or 418
        // with padding. The division must round down before the padding is added.
        f.length = static_cast<size_t>(f.samples / 8 * bitrate / f.frequency + padding);
    }
    return f.length >= 4;
}

// Skips a leading ID3 tag, searches for the first believable frame, then adds up the samples frame
// by frame. Nothing is estimated from the file size, so the bitrate may change between frames.
bool ReadMp3(std::span<const uint8_t> b, AudioInfo& out, std::string& error) {
    out.format = AudioFormat::Mp3;
    size_t pos = 0;
    if (StartsWith(b, 0, "ID3")) {
        if (b.size() < 10) {
            error = "the ID3 tag is truncated";
            return false;
        }
        // The tag size holds seven bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. It leaves
        // out the 10-byte header and the optional footer, so without a footer the search starts at
        // 267. A size past the end of the file makes the search below fail.
        size_t tag = (size_t(b[6] & 0x7F) << 21) | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F);
        pos = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    Mp3Frame f;
    // The first frame may sit behind padding; a sync word must be followed by a second frame
    // (or end the file) to count, so stray 0xFF bytes are not taken for audio.
    for (; pos + 4 <= b.size(); ++pos) {
        if (!ReadMp3Frame(b, pos, f)) continue;
        Mp3Frame next;
        if (pos + f.length == b.size() || ReadMp3Frame(b, pos + f.length, next)) break;
    }
    // The search leaves pos on the accepted frame, so too few bytes after pos means that it ran
    // out without finding one.
    if (pos + 4 > b.size()) {
        error = "no MPEG audio frame found";
        return false;
    }
    out.frequency = f.frequency;
    out.channels = f.channels;
    out.samples = 0;
    // Starts again at the accepted frame, so that one is counted too. Trailing bytes that are no
    // frame, or a last frame that is cut short, end the count without an error.
    while (ReadMp3Frame(b, pos, f) && pos + f.length <= b.size()) {
        out.samples += static_cast<uint64_t>(f.samples);
        pos += f.length;
    }
    return true;
}

}  // namespace

// Picks the reader by the leading bytes, not by a file name. out is reset first but may be partly
// filled when a reader fails, so use it only after true.
bool ReadAudioInfo(std::span<const uint8_t> bytes, AudioInfo& out, std::string& error) {
    out = AudioInfo{};
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return ReadWav(bytes, out, error);
    if (StartsWith(bytes, 0, "OggS")) return ReadOgg(bytes, out, error);
    // Without a tag, MP3 has only the eleven set sync bits to go by; ReadMp3 then looks for real
    // frames.
    if (StartsWith(bytes, 0, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0))
        return ReadMp3(bytes, out, error);
    error = bytes.empty() ? "the clip is empty" : "not a WAV, Ogg or MP3 file";
    return false;
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::string bytes, std::string& error) {
    AudioInfo info;
    // The view points into bytes, so the header must be read before bytes is moved into the clip.
    // The clip gets the bytes still encoded.
    std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!ReadAudioInfo(view, info, error)) return nullptr;
    return std::make_unique<AudioClip>(std::move(name), info, std::move(bytes));
}

}  // namespace tw

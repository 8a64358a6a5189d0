/*
 * Checks how assets are read, both out of bundles and by calling the readers directly. BundleOf
 * writes objects with the packer's writer and loads the bytes back from memory, so those tests
 * cover the way from packed file to typed asset. A bad file must give null and one log line, which
 * a fresh ErrorLog per attempt counts. The Ogg and MP3 builders produce headers with filler behind
 * them, enough for the header reader but not for playback.
 */
#include <gtest/gtest.h>

#include "engine/assets/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture.h"
#include "engine/core/Reflection.h"
#include "tests/engine/assets/AssetFixtures.h"

using tw::AssetBundle;
using tw::AssetKind;
using twtest::FixtureObject;

namespace {

// The name passed with the bytes gets the bundle suffix; load errors quote it, as "b.kelpo3d" for
// bundle "b".
std::unique_ptr<AssetBundle> BundleOf(const std::string& name, const std::vector<FixtureObject>& objects) {
    std::string bytes = twtest::BundleBytes(name, objects);
    return AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), name + ".kelpo3d");
}

TEST(TextureTest, DecodesSizeAndPixels) {
    auto bundle = BundleOf("t", {{"icon", AssetKind::Texture, "icon.png", twtest::PngBytes(3, 2)}});
    auto* icon = bundle->LoadAsset<tw::Texture>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 3);
    EXPECT_EQ(icon->Height(), 2);
    // Four bytes per pixel: 3 * 2 * 4 = 24.
    EXPECT_EQ(icon->Pixels().size(), 3u * 2 * 4);
    // The generator sets red to x * 40 and green to y * 40, so (2, 1) is 80, 40, 7, 255. PixelAt
    // puts red in the highest byte and alpha in the lowest.
    EXPECT_EQ(icon->PixelAt(2, 1), (80u << 24) | (40u << 16) | (7u << 8) | 255u);
}

TEST(TextureTest, ACorruptImageIsOneErrorAndNull) {
    std::string png = twtest::PngBytes(8, 8);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 30 bytes end inside
    // that chunk. The second image has no signature at all.
    auto bundle = BundleOf("t", {{"cut", AssetKind::Texture, "cut.png", png.substr(0, 30)},
                                 {"noise", AssetKind::Texture, "noise.png", "not an image at all"}});
    for (const char* name : {"cut", "noise"}) {
        // Made anew for each image, so the count of one applies to that load alone.
        twtest::ErrorLog log;
        EXPECT_EQ(bundle->LoadAsset(name), nullptr);
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(std::string("texture '") + name + "'"), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find("not a readable image"), std::string::npos) << log.lines[0];
    }
}

// Object files of every JSON-read kind with values of the wrong type or out of range: each read
// fails with one line naming the bundle, the object, the JSON path and what was expected.
TEST(ObjectFilesTest, WrongValuesNameTheBundleTheObjectThePathAndTheExpectedType) {
    std::string png = twtest::PngBytes(4, 3);
    struct Case {
        AssetKind kind;
        std::string bytes;
        // Stored in the bundle's index entry, not in the file. Sprites take their rectangle and
        // pivot from it, which is why their bad values stand here while bytes is a good image.
        tw::Json data;
        std::string reason;
    };
    // 1e39 is a valid double but beyond the largest float, about 3.4e38, and 3000000000 is beyond
    // a 32-bit int's 2147483647. Both parse as JSON, so the range check has to catch them when the
    // value is narrowed.
    const Case cases[] = {
        {AssetKind::Material, R"({"floats": {"_A": 1e39}})", nullptr,
         "/floats/_A: expected a number within the range of a float"},
        {AssetKind::Material, R"({"colors": {"_C": [1, "x", 0]}})", nullptr, "/colors/_C: expected [r, g, b]"},
        {AssetKind::Material, R"({"textures": {"_T": 3}})", nullptr, "/textures/_T: expected a texture name"},
        {AssetKind::AnimatorController, R"({"clips": 5})", nullptr, "/clips: expected an array"},
        {AssetKind::AnimatorController, R"({"clips": [{"name": "a", "length": -1e39}]})", nullptr,
         "/clips/0/length: -1e+39 is out of range"},
        {AssetKind::AnimatorController,
         R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0, "function": "f", "int": 3000000000}]}]})",
         nullptr, "/clips/0/events/0/int: 3000000000 is out of range"},
        {AssetKind::AnimatorController, R"({"clips": [{"name": 7, "length": 1}]})", nullptr,
         "/clips/0/name: expected a string"},
        {AssetKind::Template, R"({"name": "t", "transform": {"localPosition": {"x": 1e39}}})", nullptr,
         "/transform/localPosition/x: 1e+39 is out of range"},
        {AssetKind::Template, R"({"name": "t", "transform": {"localScale": [1, true, 1]}})", nullptr,
         "/transform/localScale/1: expected a number, got boolean"},
        {AssetKind::Template, R"({"name": ["t"]})", nullptr, "/name: expected a string"},
        {AssetKind::Sprite, png, tw::Json{{"rect", {0, 0, "2", 1}}}, "sprite data \"rect\" must be [x, y, width, height]"},
        {AssetKind::Sprite, png, tw::Json{{"pivot", {1e39, 0}}}, "sprite data \"pivot\" must be [x, y]"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A name of its own for each case, so the message can be tied to the object that failed.
        std::string name = "o" + std::to_string(i);
        SCOPED_TRACE(name + ": " + c.bytes.substr(0, 80));
        auto bundle = BundleOf("b", {{name, c.kind, name + ".bin", c.bytes, c.data}});
        ASSERT_NE(bundle, nullptr);
        // Starts after the bundle is open: the bundle itself loads well, and the one error must
        // come from reading the object.
        twtest::ErrorLog log;
        EXPECT_EQ(bundle->LoadAsset(name), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        const std::string& line = log.lines[0];
        // The log line is searched in pieces, so its order and joining words may change as long as
        // bundle, kind, object and reason are in it.
        EXPECT_NE(line.find("b.kelpo3d"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(tw::AssetKindName(c.kind)) + " '" + name + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(line.find("json.exception"), std::string::npos) << "no library exception text: " << line;
    }
}

TEST(SpriteTest, RectanglesOfOneImageShareItsTexture) {
    std::string png = twtest::PngBytes(4, 3);
    // Three objects share one path, and BundleBytes stores that file once. The image is 4x3:
    // "part" spans x from 1 to 3 and fits, while "outside" spans 3 to 5 and doesn't.
    auto bundle = BundleOf(
        "atlas", {
                     {"whole", AssetKind::Sprite, "sheet.png", png},
                     {"part", AssetKind::Sprite, "sheet.png", png,
                      tw::Json{{"rect", {1, 0, 2, 3}}, {"pivot", {0, 1}}}},
                     {"outside", AssetKind::Sprite, "sheet.png", png, tw::Json{{"rect", {3, 0, 2, 3}}}},
                 });
    auto* whole = bundle->LoadAsset<tw::Sprite>("whole");
    auto* part = bundle->LoadAsset<tw::Sprite>("part");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(whole->NativeSize(), (tw::Vector2{4, 3}));
    EXPECT_EQ(part->NativeSize(), (tw::Vector2{2, 3}));
    EXPECT_EQ(part->TextureRect(), (tw::Rect{1, 0, 2, 3}));
    EXPECT_EQ(part->Pivot(), (tw::Vector2{0, 1}));
    // Without a pivot in its data a sprite gets the middle.
    EXPECT_EQ(whole->Pivot(), (tw::Vector2{0.5f, 0.5f}));
    ASSERT_NE(whole->GetTexture(), nullptr);
    EXPECT_EQ(whole->GetTexture(), part->GetTexture()) << "one decode per image";

    twtest::ErrorLog log;
    EXPECT_EQ(bundle->LoadAsset("outside"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("outside its 4x3 texture"), std::string::npos) << log.lines[0];

    // Ref notices when its target is destroyed. Unload(true) takes the loaded sprites along, so
    // the raw pointers above must not be used after it.
    tw::Ref<tw::Sprite> handle(part);
    bundle->Unload(true);
    EXPECT_FALSE(handle);
}

TEST(SpriteTest, UsesTheTextureObjectOfTheSameImage) {
    std::string png = twtest::PngBytes(2, 2);
    // The two objects are linked by nothing but the common path "img.png"; the sprite's data names
    // no texture.
    auto bundle = BundleOf(
        "a", {{"tex", AssetKind::Texture, "img.png", png}, {"spr", AssetKind::Sprite, "img.png", png}});
    EXPECT_EQ(bundle->LoadAsset<tw::Sprite>("spr")->GetTexture(), bundle->LoadAsset<tw::Texture>("tex"));
}

// --- audio

void Le(std::string& s, uint64_t v, int bytes) {
    // Lowest byte first: 44100 is 0xAC44, so four bytes give 44 AC 00 00. From the ninth byte on
    // zeros are written, because shifting a 64-bit value by 64 or more is undefined.
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xFF : 0);
}

// Builds one Ogg page around one complete packet. The type is a set of flags: 2 marks the first
// page of a stream and 4 the last. The granule is the stream position at the page's end, from
// which a reader gets the length. The packet must stay under 65025 bytes, as a page has at most
// 255 segments.
std::string OggPage(uint64_t granule, const std::string& packet, uint8_t type = 0) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    Le(p, granule, 8);
    Le(p, 0x1234, 4);  // serial
    Le(p, 0, 4);       // sequence
    Le(p, 0, 4);       // checksum (not checked by the header reader)
    size_t n = packet.size();
    std::string segments;
    // Ogg writes a packet's length as a run of 255s closed by a smaller value. A packet of 300
    // bytes gives 255 and 45, and one of exactly 255 gives 255 and 0, so the closing value is
    // written even when it is zero.
    while (n >= 255) {
        segments += static_cast<char>(255);
        n -= 255;
    }
    segments += static_cast<char>(n);
    p += static_cast<char>(segments.size());
    return p + segments + packet;
}

// The total stands in the last page alone. The middle page carries half of it, so a reader that
// stops at the first audio page reports the wrong length.
std::string VorbisOgg(int channels, int rate, uint64_t samples) {
    std::string id = "\x01vorbis";
    // The identification header's fields follow in fixed order: version, channels, rate, three
    // bitrates left at 0, then the block sizes and the framing bit.
    Le(id, 0, 4);
    id += static_cast<char>(channels);
    Le(id, static_cast<uint64_t>(rate), 4);
    Le(id, 0, 12);
    id += "\xB8\x01";
    return OggPage(0, id, 2) + OggPage(samples / 2, std::string(100, 'a')) +
           OggPage(samples, std::string(50, 'b'), 4);
}

// Opus counts positions at 48 kHz and includes the samples to skip at the start, so the playable
// length is granule minus preSkip.
std::string OpusOgg(int channels, uint64_t granule, int preSkip) {
    std::string head = "OpusHead";
    head += '\x01';
    head += static_cast<char>(channels);
    Le(head, static_cast<uint64_t>(preSkip), 2);
    Le(head, 48000, 4);
    // Two bytes of output gain and one of channel mapping, all zero.
    Le(head, 0, 3);
    return OggPage(0, head, 2) + OggPage(granule, std::string(80, 'o'), 4);
}

// `count` MPEG frames of one header, each padded to its length with zeros.
std::string Mp3(uint32_t header, size_t frameLength, int count, bool id3 = false) {
    std::string s;
    // A 10-byte tag header whose last byte says that 10 more bytes follow. The explicit length is
    // needed because the literal contains zero bytes. Frames then start at offset 20, so a reader
    // must skip the tag to find them.
    if (id3) s = std::string("ID3\x04\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, '\0');
    for (int i = 0; i < count; ++i) {
        std::string f(frameLength, '\0');
        // MPEG headers are big-endian, unlike the fields Le writes: 0xFFFB9000 becomes FF FB 90
        // 00.
        for (int b = 0; b < 4; ++b) f[b] = static_cast<char>(header >> (24 - 8 * b));
        s += f;
    }
    return s;
}

// One audio file and what its header must yield; samples counts per channel, so 441 stereo frames
// are 441, not 882.
struct AudioCase {
    const char* label;
    std::string bytes;
    tw::AudioFormat format;
    int channels;
    int frequency;
    uint64_t samples;
};

TEST(AudioClipTest, ReadsChannelsRateAndLengthFromTheHeaders) {
    // A layer III frame has 144 * bitrate / rate bytes for MPEG-1: 144 * 128000 / 44100 is 417
    // rounded down. MPEG-2 uses 72, and 72 * 64000 / 22050 gives 208. The lengths are 10 * 1152 =
    // 11520 and 5 * 576 = 2880 samples. The Opus case subtracts its skip: 48312 - 312 = 48000.
    const std::vector<AudioCase> cases = {
        {"wav mono", twtest::WavBytes(22050, 1, 11025), tw::AudioFormat::Wav, 1, 22050, 11025},
        {"wav stereo", twtest::WavBytes(44100, 2, 441), tw::AudioFormat::Wav, 2, 44100, 441},
        {"vorbis", VorbisOgg(2, 44100, 88200), tw::AudioFormat::Ogg, 2, 44100, 88200},
        {"opus", OpusOgg(1, 48000 + 312, 312), tw::AudioFormat::Ogg, 1, 48000, 48000},
        // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of 1152 samples.
        {"mp3 mpeg1", Mp3(0xFFFB9000, 417, 10), tw::AudioFormat::Mp3, 2, 44100, 11520},
        // MPEG-2 layer III, 64 kbit/s, 22.05 kHz, mono, behind an ID3 tag: 208-byte frames of 576.
        {"mp3 mpeg2 id3", Mp3(0xFFF380C0, 208, 5, true), tw::AudioFormat::Mp3, 1, 22050, 2880},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        tw::AudioInfo info;
        std::string error;
        // The span owns nothing; it points into the case's string, which lives through the loop.
        std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        ASSERT_TRUE(tw::ReadAudioInfo(view, info, error)) << error;
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frequency, c.frequency);
        EXPECT_EQ(info.samples, c.samples);
    }
}

TEST(AudioClipTest, RefusesFilesItCantRead) {
    std::string wav = twtest::WavBytes(22050, 1, 100);
    // The cuts follow the WAV layout: 12 bytes of RIFF header and 8 of chunk header make 20, so
    // the format chunk has no content, and 16 more make 36, just before the data chunk. Strings
    // with zero bytes are given an explicit length. The last case has a good MPEG header but 44
    // bytes in all, too few for its 417-byte frame.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"plain text, not audio", "not a WAV, Ogg or MP3"},
        {wav.substr(0, 20), "format chunk is too short"},
        {wav.substr(0, 36), "no data chunk"},
        {std::string("OggS\0\0", 6), "first Ogg page is truncated"},
        {OggPage(0, "not a codec header at all"), "neither Vorbis nor Opus"},
        {std::string("\xFF\xFB\x90\x00", 4) + std::string(40, '\xFF'), "MPEG"},
    };
    for (auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_EQ(tw::AudioClip::Decode("x", bytes, error), nullptr) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(AudioClipTest, AClipFromABundleKeepsItsBytesAndLength) {
    std::string wav, error;
    // Two notes of a quarter second at 16000 Hz make 8000 samples, half a second; the note of 0 Hz
    // counts towards the length as well.
    ASSERT_TRUE(tw::pack::RenderTone(
        R"({"rate": 16000, "notes": [{"hz": 440, "seconds": 0.25}, {"hz": 0, "seconds": 0.25}]})", wav,
        error))
        << error;
    auto bundle = BundleOf("music_01", {{"music_01", AssetKind::Audio, "music_01.wav", wav}});
    auto* clip = bundle->LoadAsset<tw::AudioClip>("music_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 16000);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // The clip keeps the whole file, header included, not just the sample data.
    EXPECT_EQ(clip->Bytes().size(), wav.size());
}

// --- animator controllers

TEST(AnimatorControllerTest, ReadsClipsAndKeepsEventsInTimeOrder) {
    std::string error;
    // The events stand in the file with the later one first, so finding "A" at index 0 proves they
    // were sorted.
    auto c = tw::AnimatorController::Parse("Fish", R"({"clips": [
        {"name": "swim", "length": 1.5, "events": [{"time": 1.0, "function": "B"}, {"time": 0.5, "function": "A", "string": "s", "int": 2, "float": 0.5}]},
        {"name": "idle", "length": 2}]})",
                                           error);
    ASSERT_NE(c, nullptr) << error;
    ASSERT_EQ(c->Clips().size(), 2u);
    auto* swim = c->FindClip("swim");
    ASSERT_NE(swim, nullptr);
    EXPECT_FLOAT_EQ(swim->Length(), 1.5f);
    ASSERT_EQ(swim->Events().size(), 2u);
    EXPECT_EQ(swim->Events()[0].functionName, "A");
    EXPECT_EQ(swim->Events()[0].stringParameter, "s");
    EXPECT_EQ(swim->Events()[0].intParameter, 2);
    // AddEvent keeps the order too: 0.75 goes between 0.5 and 1.0, and a second event at 1.0 goes
    // behind the one already there.
    swim->AddEvent({0.75f, "Mid", "k"});
    swim->AddEvent({1.0f, "AfterB", ""});
    std::vector<std::string> order;
    for (auto& e : swim->Events()) order.push_back(e.functionName);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Mid", "B", "AfterB"}));
    EXPECT_EQ(c->FindClip("Swim"), nullptr) << "exact names";

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"{", "invalid JSON"},
        {R"({"clips": [{"name": "a"}]})", "/clips/0: missing \"length\""},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": "x", "function": "f"}]}]})",
         "/clips/0/events/0/time"},
    };
    // The same error string is used throughout, so each failing Parse has to put its own reason
    // into it.
    for (auto& [text, reason] : bad) {
        EXPECT_EQ(tw::AnimatorController::Parse("x", text, error), nullptr);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// --- templates

struct SpriteHolder : tw::Component {
    tw::Ref<tw::Sprite> sprite;
    tw::Ref<tw::Sprite> icon;
    // Points at an object of the same tree, so a copy must get its own target, whereas the two
    // sprites stay shared.
    tw::Ref<tw::SceneObject> target;
    std::string TypeName() const override { return "AssetTest.SpriteHolder"; }
    static void Reflect(tw::TypeBuilder<SpriteHolder>& t) {
        // These names are the keys that a template's JSON uses for the fields.
        t.Field("sprite", &SpriteHolder::sprite)
            .Field("icon", &SpriteHolder::icon)
            .Field("target", &SpriteHolder::target);
    }
};

class TemplateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. A template finds its component classes by the
    // "type" text in this process-wide registry, so the registration must come before a template
    // is loaded.
    static void SetUpTestSuite() {
        tw::TypeRegistry::Instance().Register<SpriteHolder>("AssetTest.SpriteHolder", "Component");
    }
};

// Holds the three kinds of reference: "frame" names no bundle and is found in the template's own,
// "btn_ok" names another bundle and goes to the resolver, and "ref" 1 means the object whose id is
// 1, Title.
const char* kLogin = R"({"name": "Login", "children": [
    {"name": "Title", "id": 1},
    {"name": "Button", "components": [{"type": "AssetTest.SpriteHolder",
        "sprite": {"asset": {"name": "frame", "kind": "sprite"}},
        "icon": {"asset": {"bundle": "common", "name": "btn_ok", "kind": "sprite"}},
        "target": {"ref": 1}}]}]})";

TEST_F(TemplateTest, ATemplateResolvesItsAssetsAndCopiesIntoAScene) {
    std::string png = twtest::PngBytes(2, 2);
    auto common = BundleOf("common", {{"btn_ok", AssetKind::Sprite, "btn_ok.png", png}});
    auto login = BundleOf("login", {{"Login", AssetKind::Template, "Login.prefab", kLogin},
                                    {"frame", AssetKind::Sprite, "frame.png", png}});
    auto* okSprite = common->LoadAsset<tw::Sprite>("btn_ok");
    // Must be set before the template is loaded, as its references are resolved during the load.
    // It captures common by reference, so that bundle has to outlive its use, and it gives null
    // for a request that doesn't name "common".
    login->SetResolver([&](const tw::Json& spec) -> tw::Object* {
        return spec.value("bundle", "") == "common"
                   ? common->LoadAsset(spec["name"].get<std::string>(), AssetKind::Sprite)
                   : nullptr;
    });

    // Asked for in lower case although the object is "Login": asset names ignore case here, unlike
    // the clip names of a controller.
    auto* tmpl = login->LoadAsset<tw::Template>("login");
    ASSERT_NE(tmpl, nullptr);
    ASSERT_NE(tmpl->Root(), nullptr);
    EXPECT_EQ(tmpl->Root()->GetScene(), nullptr) << "outside every scene";
    auto* holder = tmpl->Root()->Find("Button")->GetComponent<SpriteHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sprite.Get(), login->LoadAsset<tw::Sprite>("frame"));
    EXPECT_EQ(holder->icon.Get(), okSprite);

    tw::Runtime rt;
    // The template was loaded without a runtime; a scene is needed just for the copy.
    auto* parent = rt.ActiveScene().CreateObject("Layer");
    auto* copy = tmpl->Instantiate(parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Login(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    auto* copied = copy->Find("Button")->GetComponent<SpriteHolder>();
    EXPECT_EQ(copied->icon.Get(), okSprite) << "assets are shared, not copied";
    EXPECT_EQ(copied->target.Get(), copy->Find("Title")) << "references inside the tree point to the copy";

    // Taken before the unload, so the handle can show that the tree was destroyed; tmpl itself
    // must not be used afterwards.
    tw::Ref<tw::SceneObject> root(tmpl->Root());
    login->Unload(true);
    EXPECT_FALSE(root) << "the template's tree goes with it";
    EXPECT_TRUE(tw::Ref<tw::SceneObject>(copy)) << "copies belong to the scene";
}

TEST_F(TemplateTest, AnUnresolvedReferenceNamesTheFileAndTheJsonPath) {
    // The same template, but without a resolver: "frame" is still found in its own bundle, so the
    // one error is about the icon.
    auto login = BundleOf("login", {{"Login", AssetKind::Template, "Login.prefab", kLogin},
                                    {"frame", AssetKind::Sprite, "frame.png", twtest::PngBytes(2, 2)}});
    twtest::ErrorLog log;
    EXPECT_EQ(login->LoadAsset("Login"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("login.kelpo3d:Login.prefab"), std::string::npos) << log.lines[0];
    // Indexes start at 0: Button is the second child, and its holder the first component.
    EXPECT_NE(log.lines[0].find("/children/1/components/0/icon"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("btn_ok"), std::string::npos) << log.lines[0];
}

}  // namespace

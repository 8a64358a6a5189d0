/*
 * Tests how asset bundles, zip archives whose bundle.json lists named objects, are opened and
 * read, both at once and on a worker thread. The tests build archive bytes in memory, write them
 * to a temporary folder, open the result and take objects by name and kind. Async requests finish
 * while the test steps a tw::Runtime, so that runtime is created before the request. Failures are
 * checked through twtest::ErrorLog, where the number of lines matters as much as the text: one
 * error has to give one line.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <random>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/Font.h"
#include "engine/assets/Shader.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "tests/engine/assets/AssetFixtures.h"
#include "tests/support/ZipBuilder.h"

using tw::AssetBundle;
using tw::AssetKind;
using twtest::FixtureObject;

namespace {

// Two texts, a shader and a font, in the order the name and kind checks expect back. The font's
// bytes contain a NUL, so its string is built with an explicit length of 6; the literal alone
// would stop after "OTTO".
std::vector<FixtureObject> MixedObjects() {
    return {
        {"Config", AssetKind::Text, "config.json", R"({"speed": 3})"},
        {"readme", AssetKind::Text, "docs/readme.txt", "read me"},
        {"Blur", AssetKind::Shader, "blur.shader", "shader Blur {}"},
        {"heiti", AssetKind::Font, "heiti.otf", std::string("OTTO\0\1", 6)},
    };
}

class BundleLoadTest : public ::testing::Test {
protected:
    std::string WriteBundle(const std::string& file, const std::string& bytes) {
        _dir.Write(file, bytes);
        return _dir / file;
    }
    twtest::TempDir _dir;
};

TEST_F(BundleLoadTest, TakesObjectsByNameWithoutLetterCaseAndByKind) {
    auto bundle =
        AssetBundle::LoadFromFile(WriteBundle("mixed.kelpo3d", twtest::BundleBytes("mixed", MixedObjects())));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "mixed");
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"Config", "readme", "Blur", "heiti"}));

    twtest::ErrorLog log;
    auto* config = bundle->LoadAsset<tw::TextAsset>("Config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Text(), R"({"speed": 3})");
    // Comparing addresses shows that the differently cased name and the lookup without a kind
    // reach the object already taken, not a second decoded copy.
    EXPECT_EQ(bundle->LoadAsset("CONFIG", AssetKind::Text), config) << "read once, then kept";
    EXPECT_EQ(bundle->LoadAsset("config"), config) << "any kind";
    EXPECT_EQ(bundle->LoadAsset("Config", AssetKind::Shader), nullptr) << "wrong kind";
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<tw::Shader>("blur")->Source(), "shader Blur {}");
    EXPECT_EQ(bundle->LoadAsset<tw::Font>("heiti")->Size(), 6u);
    EXPECT_TRUE(log.lines.empty()) << "a missing name is the caller's to report";

    auto texts = bundle->LoadAllAssets(AssetKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], config);
    EXPECT_EQ(texts[1]->Name(), "readme");
    EXPECT_EQ(bundle->LoadAllAssets().size(), 4u);
    EXPECT_EQ(bundle->LoadedObjectCount(), 4u);
}

TEST_F(BundleLoadTest, ReadsABundleInsideAZipPackage) {
    std::string bytes = twtest::BundleBytes("mixed", MixedObjects());
    std::string package = _dir / "game.zip";
    int err = 0;
    zip_t* z = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // The final 0 leaves the buffer with the caller: libzip keeps the pointer and reads it in
    // zip_close, so bytes has to stay alive and unchanged until then.
    zip_file_add(z, "assets/bundles/ab.kelpo3d", zip_source_buffer(z, bytes.data(), bytes.size(), 0), 0);
    ASSERT_EQ(zip_close(z), 0);

    auto bundle = AssetBundle::LoadFromFile("jar:file://" + package + "!/assets/bundles/ab.kelpo3d");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadAsset<tw::TextAsset>("readme")->Text(), "read me");
}

TEST_F(BundleLoadTest, UnloadKeepsOrDestroysTheTakenObjects) {
    std::string path = WriteBundle("mixed.kelpo3d", twtest::BundleBytes("mixed", MixedObjects()));
    for (bool withObjects : {false, true}) {
        SCOPED_TRACE(withObjects ? "Unload(true)" : "Unload(false)");
        auto bundle = AssetBundle::LoadFromFile(path);
        ASSERT_NE(bundle, nullptr);
        // The Ref follows the object and not the bundle: it stays true after Unload(false) and
        // turns false after Unload(true), which reveals whether the object was destroyed.
        tw::Ref<tw::TextAsset> config(bundle->LoadAsset<tw::TextAsset>("Config"));
        ASSERT_TRUE(config);
        bundle->Unload(withObjects);
        EXPECT_FALSE(bundle->IsOpen());
        EXPECT_EQ(static_cast<bool>(config), !withObjects);
        EXPECT_EQ(bundle->LoadedObjectCount(), withObjects ? 0u : 1u);

        // Asking a closed bundle is logged as an error, unlike asking an open one for a name it
        // lacks. "readme" was not taken before the unload, so no kept object could answer.
        twtest::ErrorLog log;
        EXPECT_EQ(bundle->LoadAsset("readme"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("unloaded"), std::string::npos) << log.lines[0];
    }
}

TEST_F(BundleLoadTest, ADestroyedObjectEmptiesItsHandlesAndIsReadAgain) {
    auto bundle =
        AssetBundle::LoadFromFile(WriteBundle("mixed.kelpo3d", twtest::BundleBytes("mixed", MixedObjects())));
    ASSERT_NE(bundle, nullptr);
    auto* first = bundle->LoadAsset("readme");
    tw::Ref<tw::AssetObject> handle(first);
    // The id is copied out now because first dangles after DestroyImmediate. Ids are compared
    // below rather than pointers, since the allocator may give the new object the old address.
    int64_t firstId = first->InstanceId();
    tw::DestroyImmediate(first);
    EXPECT_FALSE(handle);
    auto* again = bundle->LoadAsset("readme");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstId);
}

// Where in a good bundle's bytes the stored data of `path` starts (after its local header).
size_t DataOffset(const std::string& zipBytes, const std::string& path) {
    // A zip local header has 30 fixed bytes and then the name. The two bytes at offset 28 hold the
    // length of the extra field, low byte first, and the data follows name and extra. With
    // "big.txt" found at 30 and no extra field, the data starts at 30 + 7 + 0 = 37. The path has
    // to occur in the archive.
    size_t at = zipBytes.find(path);  // the first copy of the name is in the local header
    size_t header = at - 30;
    uint16_t extra =
        static_cast<uint8_t>(zipBytes[header + 28]) | (static_cast<uint8_t>(zipBytes[header + 29]) << 8);
    return at + path.size() + extra;
}

TEST_F(BundleLoadTest, ADamagedEntryFailsOnceAndTheRestStillLoads) {
    // The fixed seed repeats the same letters on each run. Random letters carry about 4.7 bits
    // apiece, so 4000 need some 2350 bytes even when compressed, which puts byte 40 inside the
    // entry's data, stored or deflated.
    std::mt19937 rng(7);
    std::string text;
    for (int i = 0; i < 4000; ++i) text += static_cast<char>('a' + rng() % 26);
    std::string bytes = twtest::BundleBytes(
        "d", {{"big", AssetKind::Text, "big.txt", text}, {"small", AssetKind::Text, "small.txt", "fine"}});
    // XOR with a nonzero value is certain to change the byte. Only the entry's data is touched, so
    // the index still reads and the damage shows when "big" is taken.
    bytes[DataOffset(bytes, "big.txt") + 40] ^= 0x5A;
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("d.kelpo3d", bytes));
    ASSERT_NE(bundle, nullptr) << "the index is intact";

    twtest::ErrorLog log;
    EXPECT_EQ(bundle->LoadAsset("big"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("big"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u) << "logged once";
    EXPECT_NE(log.lines[0].find("d.kelpo3d"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("big"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    ASSERT_NE(bundle->LoadAsset("small"), nullptr);
}

struct BrokenCase {
    const char* label;
    std::function<std::string()> bytes;  // null: no file at all
    const char* reason;
};

std::string ZipOf(const std::map<std::string, std::string>& files) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    // zip_open_from_source takes over the caller's reference and zip_close releases it. The extra
    // reference taken here keeps the buffer alive so that the finished archive can be read back
    // from it; the zip_source_free below gives it up.
    zip_source_keep(buffer);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    // The loop binds by reference because libzip borrows each data pointer until zip_close, which
    // is also when the archive is written; a copy made per turn would be gone by then.
    for (auto& [name, data] : files)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0);
    zip_close(z);
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    std::string out(st.size, '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return out;
}

const std::vector<BrokenCase>& BrokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"missing file", nullptr, "no such file"},
        {"empty file", [] { return std::string(); }, "empty"},
        {"not a zip", [] { return std::string("just some text, long enough to look like a file"); },
         "not a readable zip"},
        {"truncated",
         [] {
             // A zip's central directory lies at its end, so cutting off the second half removes
             // the list of entries that a reader starts from.
             std::string good = twtest::BundleBytes("m", MixedObjects());
             return good.substr(0, good.size() / 2);
         },
         "not a readable zip"},
        {"no bundle.json",
         [] {
             return ZipOf({{"config.json", "{}"}});
         },
         "has no bundle.json"},
        {"bad bundle.json",
         [] {
             return ZipOf({{"bundle.json", "{\"format\": 1, \"objects\": [}"}});
         },
         "invalid JSON"},
        {"bundle.json nested too deep",  // the entries' data is copied and walked later
         [] {
             // 200000 nested arrays against a limit of 2048. Name, kind and path are in order and
             // entry "a" exists, so depth is the sole ground for refusal. Code that recurses once
             // per level could run out of stack on such a value.
             std::string deep = std::string(200000, '[') + std::string(200000, ']');
             return ZipOf({{"bundle.json", R"({"format":1,"objects":[{"name":"a","kind":"text","path":"a","data":{"x":)" +
                                               deep + "}}]}"},
                           {"a", "x"}});
         },
         "nesting deeper than 2048 levels"},
        {"unknown kind",
         [] {
             return ZipOf(
                 {{"bundle.json", R"({"format":1,"objects":[{"name":"a","kind":"mesh","path":"a"}]})"},
                  {"a", "x"}});
         },
         "unknown kind 'mesh'"},
        {"entry not in the zip",
         [] {
             return ZipOf(
                 {{"bundle.json", R"({"format":1,"objects":[{"name":"a","kind":"text","path":"a.txt"}]})"}});
         },
         "'a.txt', which is not in the archive"},
    };
    return cases;
}

class BrokenBundleTest : public ::testing::TestWithParam<bool> {};

TEST_P(BrokenBundleTest, FailsWithOneLineNamingTheFileAndTheReason) {
    bool async = GetParam();
    twtest::TempDir dir;
    tw::Runtime rt;
    for (auto& c : BrokenCases()) {
        SCOPED_TRACE(c.label);
        std::string path = dir / (std::string(c.label) + ".kelpo3d");
        if (c.bytes) dir.Write(std::string(c.label) + ".kelpo3d", c.bytes());
        twtest::ErrorLog log;
        std::unique_ptr<AssetBundle> bundle;
        if (async) {
            auto req = AssetBundle::LoadFromFileAsync(path);
            twtest::StepUntil(rt, [&] { return req->IsDone(); });
            ASSERT_TRUE(req->IsDone());
            EXPECT_NE(req->Error().find(c.reason), std::string::npos) << req->Error();
            bundle = req->TakeBundle();
        } else {
            bundle = AssetBundle::LoadFromFile(path);
        }
        EXPECT_EQ(bundle, nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndOnTheWorker, BrokenBundleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Async" : "Sync"; });

TEST_F(BundleLoadTest, AsyncLoadReportsByteProgressAndCompletesOnTheMainThread) {
    std::mt19937 rng(3);
    // 3 << 20 is 3145728 bytes. Random bytes don't compress, so the file stays about that large
    // and the read is long enough to report progress several times before it ends.
    std::string noise(3 << 20, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());
    std::string path = WriteBundle(
        "big.kelpo3d", twtest::BundleBytes("big", {{"noise", AssetKind::Text, "noise.bin", noise}}));

    tw::Runtime rt;
    auto mainThread = std::this_thread::get_id();
    auto req = AssetBundle::LoadFromFileAsync(path);
    std::vector<float> seen;
    bool completedOnMain = false;
    // The callbacks write seen and completedOnMain without a lock. That relies on both running on
    // the thread that steps the runtime, as the id comparisons check.
    req->OnProgress([&](float p) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back(p);
    });
    req->OnCompleted([&] { completedOnMain = std::this_thread::get_id() == mainThread; });
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(req->Progress(), 0.0f);

    int frames = twtest::StepUntil(rt, [&] { return req->IsDone(); });
    ASSERT_TRUE(req->IsDone());
    EXPECT_GE(frames, 1);
    EXPECT_TRUE(completedOnMain);
    ASSERT_NE(req->Bundle(), nullptr) << req->Error();
    EXPECT_EQ(req->BytesRead(), req->BytesTotal());
    EXPECT_EQ(req->BytesTotal(), std::filesystem::file_size(path));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_LT(seen.front(), 1.0f) << "byte progress before the end";
    EXPECT_EQ(seen.back(), 1.0f);
    auto bundle = req->TakeBundle();
    EXPECT_EQ(req->Bundle(), nullptr);
    EXPECT_EQ(bundle->LoadAsset<tw::TextAsset>("noise")->Text(), noise);
}

TEST_F(BundleLoadTest, AsyncTakesSpreadOverFramesWithProgress) {
    std::vector<FixtureObject> objects;
    for (const char* n : {"a", "b", "c", "d"})
        objects.push_back({n, AssetKind::Text, std::string(n) + ".txt", n});
    // The shader is there to be left out: if it were counted among the texts, progress would go up
    // in fifths and not in quarters.
    objects.push_back({"s", AssetKind::Shader, "s.shader", "s"});
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("t.kelpo3d", twtest::BundleBytes("t", objects)));
    ASSERT_NE(bundle, nullptr);
    bundle->SetFrameBudget(0);  // one object per frame

    tw::Runtime rt;
    auto all = bundle->LoadAllAssetsAsync(AssetKind::Text);
    EXPECT_FALSE(all->IsDone());
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        rt.Step(0.016f);
        progress.push_back(all->Progress());
    }
    // Each step finishes one of the four texts, giving 1/4, 2/4, 3/4 and 4/4. Quarters are exact
    // in a float, so comparing for equality is reliable.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(all->IsDone());
    auto assets = all->AllAssets();
    ASSERT_EQ(assets.size(), 4u);
    EXPECT_EQ(assets[0]->Name(), "a");
    EXPECT_EQ(assets[3]->Name(), "d");

    auto one = bundle->LoadAssetAsync("B", AssetKind::Text);
    auto none = bundle->LoadAssetAsync("zzz");
    EXPECT_FALSE(one->IsDone());
    // One step finishes both requests in spite of the zero budget: "B" finds the object already
    // taken as "b", and "zzz" matches nothing. A missing name still completes, with a null asset.
    rt.Step(0.016f);
    ASSERT_TRUE(one->IsDone());
    EXPECT_EQ(one->Asset(), assets[1]) << "the object already taken";
    EXPECT_TRUE(none->IsDone());
    EXPECT_EQ(none->Asset(), nullptr);
}

TEST_F(BundleLoadTest, ARuntimeEndingOrADroppedRequestDuringAReadIsHarmless) {
    std::string noise(2 << 20, 'n');
    std::string path =
        WriteBundle("n.kelpo3d", twtest::BundleBytes("n", {{"noise", AssetKind::Text, "n.bin", noise}}));
    {
        tw::Runtime rt;
        auto req = AssetBundle::LoadFromFileAsync(path);
    }  // runtime gone before the worker posts
    tw::AssetWorker::Shared().WaitIdle();

    tw::Runtime rt;
    twtest::ErrorLog log;
    std::weak_ptr<tw::BundleRequest> weak;
    {
        auto dropped = AssetBundle::LoadFromFileAsync(path);
        weak = dropped;
    }
    // Expired as soon as the caller's handle goes, which shows that neither the worker nor the
    // runtime keeps the request alive through a strong reference.
    EXPECT_TRUE(weak.expired());
    tw::AssetWorker::Shared().WaitIdle();
    for (int i = 0; i < 3; ++i) rt.Step(0.016f);

    auto kept = AssetBundle::LoadFromFileAsync(path);
    twtest::StepUntil(rt, [&] { return kept->IsDone(); });
    EXPECT_NE(kept->Bundle(), nullptr);
    EXPECT_TRUE(log.lines.empty());
}


// Bundles whose zip headers claim sizes their file can't hold or no game needs.
struct HugeClaimCase {
    const char* label;
    std::vector<twtest::ZipEntrySpec> entries;
    bool opens;  // the index is sound; the claim is met when the object is taken
};

std::string HugeIndex() {
    return R"({"format":1,"name":"h","objects":[{"name":"main","kind":"text","path":"main.lua"}]})";
}

// The claims are 2^40 and 2^30 bytes against a limit of 2^28 (268435456), while the real data is
// tiny: the third script is 4096 spaces, deflated. A claim on bundle.json stops the open, which
// needs the index; one on main.lua matters when the object is taken.
const std::vector<HugeClaimCase>& HugeClaimCases() {
    static const std::vector<HugeClaimCase> cases = {
        {"bundle.json claiming 1 TB", {{"bundle.json", HugeIndex(), 0, 1ull << 40, 0}, {"main.lua", "x"}}, false},
        {"object claiming 1 TB", {{"bundle.json", HugeIndex()}, {"main.lua", "print(1)", 0, 1ull << 40, 0}}, true},
        {"a 1 GB script",
         {twtest::DeflatedEntry("bundle.json", HugeIndex()),
          {"main.lua", twtest::Deflate(std::string(4096, ' ')), 8, 1ull << 30, 0}},
         true},
    };
    return cases;
}

class HugeClaimTest : public ::testing::TestWithParam<bool> {};

TEST_P(HugeClaimTest, FailsNamingTheFileAndTheLimitWithoutAllocatingTheClaim) {
    bool async = GetParam();
    twtest::TempDir dir;
    tw::Runtime rt;
    for (auto& c : HugeClaimCases()) {
        SCOPED_TRACE(c.label);
        std::string file = std::string(c.label) + ".kelpo3d";
        dir.Write(file, twtest::BuildZip(c.entries));
        std::string path = dir / file;
        // Created before the load so that it covers both steps: the one expected line comes from
        // the load itself, or from LoadAsset below when the bundle opens.
        twtest::ErrorLog log;
        std::unique_ptr<AssetBundle> bundle;
        if (async) {
            auto req = AssetBundle::LoadFromFileAsync(path);
            twtest::StepUntil(rt, [&] { return req->IsDone(); });
            ASSERT_TRUE(req->IsDone()) << "the load completes either way";
            bundle = req->TakeBundle();
        } else {
            bundle = AssetBundle::LoadFromFile(path);
        }
        ASSERT_EQ(bundle != nullptr, c.opens);
        if (bundle) EXPECT_EQ(bundle->LoadAsset("main"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("over the limit of 268435456 bytes"), std::string::npos) << log.lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndOnTheWorker, HugeClaimTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Async" : "Sync"; });

// Which bundles have their stored entries' CRC checked: a bundle with one damaged stored byte
// loads or is refused by the setting and by where its file lies.
TEST_F(BundleLoadTest, TheCrcSettingDecidesWhichBundlesAreChecked) {
    std::string good = twtest::BuildZip({{"bundle.json", HugeIndex()}, {"main.lua", "print(1)"}});
    // The search works because the script's entry is stored uncompressed and the index doesn't
    // contain the same text to be hit first.
    size_t data = good.find("print(1)");
    std::string damaged = good;
    // Changing one letter leaves sizes and layout as they were, so the recorded CRC is the only
    // thing that can reveal it.
    damaged[data] = 'P';
    _dir.Write("downloads/d.kelpo3d", damaged);
    _dir.Write("package/d.kelpo3d", damaged);
    tw::Application::SetPersistentDataPath(_dir / "downloads");
    using Check = tw::Application::BundleCrcCheck;
    struct Case {
        Check check;
        const char* folder;
        bool refused;
    };
    for (auto c : std::vector<Case>{{Check::Downloaded, "downloads", true},
                                    {Check::Downloaded, "package", false},
                                    {Check::Always, "package", true},
                                    {Check::Never, "downloads", false}}) {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(static_cast<int>(c.check)));
        tw::Application::SetBundleCrc(c.check);
        twtest::ErrorLog log;
        auto bundle = AssetBundle::LoadFromFile(_dir / (std::string(c.folder) + "/d.kelpo3d"));
        // The bundle opens in all four cases, even with checking on, because the damaged entry
        // isn't the index; a refusal comes when the text is taken.
        ASSERT_NE(bundle, nullptr);
        auto* text = bundle->LoadAsset<tw::TextAsset>("main");
        EXPECT_EQ(text == nullptr, c.refused);
        if (c.refused) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("CRC"), std::string::npos) << log.lines[0];
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->Text(), "Print(1)");
        }
    }
    // The path and the setting are static on Application and would otherwise carry over into tests
    // that run later in the process.
    tw::Application::Reset();
}

}  // namespace

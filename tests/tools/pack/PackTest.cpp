/*
 * Runs the asset packer over small source trees built on disk and checks the files, warnings and
 * errors it leaves. A test starts from GameTree(), a map of path to contents, changes a few
 * entries, writes it out with Source() and packs it with Pack() into another folder under the same
 * temporary root. It then looks up bundles with Find(), searches messages with Has(), or compares
 * whole folders through TreeFiles(). The last test goes through the command line program instead,
 * and one test loads the packed bundles back with the engine. Order matters: Source() wipes its
 * folder, so edits made straight on disk have to come after it.
 */
#include "tools/pack/lib/Packer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Reflection.h"
#include "tests/engine/assets/AssetFixtures.h"
#include "tests/support/Images.h"
#include "tools/pack/lib/LegacyLayout.h"
#include "engine/platform/Md5.h"
#include "tools/pack/lib/PackCache.h"
#include "tools/pack/lib/PackModel.h"
#include "tools/pack/lib/SourceFile.h"

namespace fs = std::filesystem;
using tw::pack::BundleType;

namespace {

// Reads in binary mode so digests and sizes match the bytes on disk. A file that can't be opened
// gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A source tree with every asset folder, plus the package files.
std::map<std::string, std::string> GameTree() {
    // The two sprites and the texture share this picture. Its 4x4 size is relied on further down:
    // by the texture's width in the loading test and by the border limit in the error cases.
    std::string png = twtest::PngBytes(4, 4);
    // Many expectations count on this exact tree, which packs into eleven bundles. Login names its
    // atlas once as "common" and once as "Common", so references must match in any letter case.
    // README.txt and _Skybox/sky.mat sit among the assets but give no bundle. There is a music_01
    // and no music_02, so a successful pack still carries a warning. Adding an asset here changes
    // the expected list, the file counts and the "[1/11]" of the command test.
    return {
        {"package.json", R"({"firstScene": "main"})"},
        {"app.json",
         R"({"name": "hello", "platform": "Android", "channel": "dev", "tag": "main", "version": "1.2.3",
             "params": {"CdnURL": "https://cdn.example.com/", "AndroidKeystorePass": "hunter2"}})"},
        {"scenes/main.json", R"({"name": "main", "objects": []})"},
        {"Resources/Language/en.json", R"({"hi": "Hi"})"},
        {"BundleResources/Lua/lua_main.lua", "require 'game/util'"},
        {"BundleResources/Lua/game/util.lua", "return {}"},
        {"BundleResources/Shader/Blur.shader", "shader Blur"},
        {"BundleResources/Shader/fx/Glow.shader", "shader Glow"},
        {"BundleResources/UI/Sprite/Common/btn_ok.png", png},
        {"BundleResources/UI/Sprite/Common/icons/star.png", png},
        {"BundleResources/UI/Texture/BG.png", png},
        {"BundleResources/Audio/music_01.tone.json", R"({"notes": [{"hz": 440, "seconds": 0.1}]})"},
        {"BundleResources/Audio/click.wav", twtest::WavBytes(22050, 1, 220)},
        {"BundleResources/Font/System/heiti.ttf", "ttf-bytes"},
        {"BundleResources/Animator/Fish.controller", R"({"clips": [{"name": "swim", "length": 1}]})"},
        {"BundleResources/UI/Prefab/Login.prefab",
         R"({"name": "Login", "children": [
              {"name": "Ok", "components": [{"type": "PackTest.Holder",
                  "sprite": {"asset": {"bundle": "common", "name": "btn_ok", "kind": "sprite"}},
                  "texture": {"asset": {"bundle": "bg", "name": "BG", "kind": "texture"}}}]},
              {"name": "Star", "components": [{"type": "PackTest.Holder",
                  "sprite": {"asset": {"bundle": "Common", "name": "star", "kind": "sprite"}}}]}]})"},
        {"BundleResources/UI/Prefab/boxes/Panel.prefab",
         R"({"name": "Panel", "components": [{"type": "PackTest.Holder",
              "clip": {"asset": {"bundle": "click", "name": "click", "kind": "audio"}},
              "login": {"asset": {"bundle": "login", "name": "Login", "kind": "template"}}}]})"},
        {"BundleResources/Scenes/Harbor.kelpo",
         R"({"name": "Harbor", "objects": [{"name": "Sea", "components": [{"type": "PackTest.Holder",
              "login": {"asset": {"bundle": "login", "name": "Login"}}}]}]})"},
        {"BundleResources/Scenes/_Skybox/sky.mat", "not a scene"},
        {"BundleResources/README.txt", "notes for artists"},
    };
}

// gtest makes a new fixture object for each test, so folders and progress text never carry over
// from one test to the next. Within a test they do carry over between runs.
class PackTest : public ::testing::Test {
protected:
    // Writes the tree and returns its root. With the default name that root is "src", which is why
    // tests later write to paths such as "src/Resources/..." through _dir.
    fs::path Source(const std::map<std::string, std::string>& files, const std::string& name = "src") {
        // Without this, a file erased from the map would stay on disk from the earlier call, and a
        // test for a missing file would still find it.
        fs::remove_all(_dir.Path() / name);
        for (auto& [path, bytes] : files) _dir.Write(name + "/" + path, bytes);
        return _dir.Path() / name;
    }
    // Packs from scratch, with no cache set. `out` is a path relative to the temporary root, so
    // "src/build" lands inside the source folder, which one test uses on purpose.
    tw::pack::PackResult Pack(const fs::path& source, const std::string& out = "out", bool legacy = false) {
        tw::pack::PackOptions options;
        options.legacyBundles = legacy;
        options.source = source;
        options.out = _dir.Path() / out;
        // Runs of the same test append to one stream, so a count of progress lines has to allow
        // for each run made so far.
        options.progress = &_progress;
        return tw::pack::Pack(options);
    }
    fs::path Out(const std::string& out = "out") const { return _dir.Path() / out; }
    // Gives a pointer into r.bundles, valid only while r lives, or null when there is no such
    // bundle. Type and name must both match, and the name is compared exactly, so callers pass it
    // in lower case.
    const tw::pack::PackedBundle* Find(const tw::pack::PackResult& r, BundleType type,
                                       const std::string& name) {
        for (auto& b : r.bundles)
            if (b.name.type == type && b.name.name == name) return &b;
        return nullptr;
    }

    twtest::TempDir _dir;
    std::ostringstream _progress;
};

// Maps each regular file's path, relative to root and with forward slashes, to its contents.
// Comparing two such maps compares whole folders, except that empty folders don't show. A root
// that doesn't exist throws.
std::map<std::string, std::string> TreeFiles(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = Slurp(e.path());
    return out;
}

TEST_F(PackTest, TheSameSourcesGiveTheSameBytes) {
    auto src = Source(GameTree());
    auto first = Pack(src, "one");
    // gtest evaluates the streamed message only when the check fails. The test for an empty list
    // covers a run that fails without giving an error.
    ASSERT_TRUE(first.ok) << (first.errors.empty() ? "" : first.errors[0]);
    auto second = Pack(src, "two");
    ASSERT_TRUE(second.ok);
    auto a = TreeFiles(Out("one")), b = TreeFiles(Out("two"));
    // Equal counts together with the loop below mean the same set of files: each path of the first
    // is in the second, and there is no room for extras.
    EXPECT_EQ(a.size(), b.size());
    for (auto& [path, bytes] : a) {
        ASSERT_TRUE(b.count(path)) << path;
        // EXPECT_TRUE on the comparison, rather than EXPECT_EQ, keeps binary contents out of the
        // failure message.
        EXPECT_TRUE(b[path] == bytes) << path << " differs";
    }
    EXPECT_TRUE(a.count("package.json") && a.count("scenes/main.json") &&
                a.count("Resources/Language/en.json"));

    // One progress line per bundle.
    std::string progress = _progress.str();
    size_t lines = 0;
    // The search sets `at` to the match and the increment steps past its first character, so the
    // next search finds a later arrow and the loop ends at npos.
    for (size_t at = 0; (at = progress.find(" -> ", at)) != std::string::npos; ++at) ++lines;
    // Both runs wrote to the same stream: eleven bundles packed twice give 22 lines.
    EXPECT_EQ(lines, 2 * first.bundles.size());
    EXPECT_NE(progress.find("UIPrefab login -> " + Find(first, BundleType::UIPrefab, "login")->file),
              std::string::npos);
}

TEST_F(PackTest, WritesOneBundlePerAssetAndTheManifest) {
    auto result = Pack(Source(GameTree()));
    ASSERT_TRUE(result.ok) << result.errors[0];
    // The list is compared index by index, so the order of the bundles is part of the check:
    // grouped by type, and by name within a type, as click comes before music_01.
    std::vector<std::pair<BundleType, std::string>> expected = {
        {BundleType::Shader, "shader"}, {BundleType::Lua, "lua64"},      {BundleType::UISprite, "common"},
        {BundleType::UITexture, "bg"},  {BundleType::UIPrefab, "login"}, {BundleType::UIPrefab, "panel"},
        {BundleType::Audio, "click"},   {BundleType::Audio, "music_01"}, {BundleType::FontSystem, "heiti"},
        {BundleType::Animator, "fish"}, {BundleType::Scene, "harbor"},
    };
    // Fatal on purpose, as the loop below indexes result.bundles by the expected count.
    ASSERT_EQ(result.bundles.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.bundles[i].name.type, expected[i].first) << i;
        EXPECT_EQ(result.bundles[i].name.name, expected[i].second) << i;
    }
    // Objects are named by file name without the folder. The order fits the source paths,
    // game/util.lua before lua_main.lua, and is the reverse of what sorting the bare names would
    // give.
    EXPECT_EQ(Find(result, BundleType::Lua, "lua64")->objects,
              (std::vector<std::string>{"util.lua", "lua_main.lua"}));
    EXPECT_EQ(Find(result, BundleType::Shader, "shader")->objects,
              (std::vector<std::string>{"Blur", "Glow"}));
    EXPECT_EQ(Find(result, BundleType::UISprite, "common")->objects,
              (std::vector<std::string>{"btn_ok", "star"}));

    fs::path dir = Out() / "assets" / "bundles";
    std::string manifestText = Slurp(dir / "manifest.json");
    EXPECT_EQ(manifestText.find('\n'), std::string::npos) << "compact";
    auto manifest = tw::Json::parse(manifestText);
    // One key at the top level: infoList and nothing beside it.
    ASSERT_EQ(manifest.size(), 1u);
    ASSERT_EQ(manifest["infoList"].size(), expected.size());
    for (auto& entry : manifest["infoList"]) {
        std::vector<std::string> keys;
        for (auto& [k, v] : entry.items()) keys.push_back(k);
        // The whole key list has to match, so a field added to the manifest fails here as well as
        // one that is missing.
        EXPECT_EQ(keys, (std::vector<std::string>{"assetName", "dependences", "hash", "size"}));
        std::string file = entry["hash"].get<std::string>() + ".kelpo3d";
        std::string bytes = Slurp(dir / file);
        // The file name is built from the hash and the hash is recomputed from the file's bytes,
        // which ties the entry, the name and the content together.
        EXPECT_EQ(tw::Md5Hex(bytes), entry["hash"]) << "named by content";
        EXPECT_EQ(entry["size"].get<uint64_t>(), bytes.size());
    }
    std::set<std::string> bundleFiles;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".kelpo3d") bundleFiles.insert(e.path().filename().string());
    // No bundle file may be there beyond the expected ones. Since names come from content, two
    // bundles with the same bytes would share one file and make this count fall short.
    EXPECT_EQ(bundleFiles.size(), expected.size());

    // Compared as one text, so the order of the fields and the absence of spaces count, and a
    // parameter's value that leaked into the file would break the match.
    EXPECT_EQ(
        Slurp(dir / "app.txt"),
        R"({"Name":"hello","Platform":"Android","Channel":"dev","Tag":"main","Params":[{"Key":1,"Value":""},)"
        R"({"Key":4,"Value":"https://cdn.example.com/"}],"LiquidData":{"Version":"1.2.3","Params":[]}})");
    // Searched by substring among the warnings, since this tree gives others too, such as the one
    // for music_02.
    bool warned = false;
    for (auto& w : result.warnings) warned = warned || w.find("AndroidKeystorePass") != std::string::npos;
    EXPECT_TRUE(warned) << "the signing password is dropped, and said so";
}

TEST_F(PackTest, VersionNumbersAreWrittenWithoutLeadingZeros) {
    auto tree = GameTree();
    // The parts are read as numbers and written back: 01, 02 and 00 become 1, 2 and 0. The change
    // is reported as a warning and doesn't fail the run.
    tree["app.json"] = R"({"name": "hello", "version": "01.02.00"})";
    auto result = Pack(Source(tree));
    ASSERT_TRUE(result.ok) << result.errors[0];
    EXPECT_NE(Slurp(Out() / "assets" / "bundles" / "app.txt").find(R"("Version":"1.2.0")"), std::string::npos);
    bool warned = false;
    for (auto& w : result.warnings) warned = warned || w.find("'01.02.00' is written as '1.2.0'") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(PackTest, DependenciesComeFromTheTemplatesAndScenesReferences) {
    auto result = Pack(Source(GameTree()));
    ASSERT_TRUE(result.ok) << result.errors[0];
    using N = tw::pack::BundleName;
    // Login refers to btn_ok in "common", then BG in "bg", then star in "Common". The third falls
    // on the same bundle as the first, so two entries remain.
    EXPECT_EQ(Find(result, BundleType::UIPrefab, "login")->dependences,
              (std::vector<N>{{BundleType::UISprite, "common"}, {BundleType::UITexture, "bg"}}))
        << "in order of first reference, each once";
    EXPECT_EQ(Find(result, BundleType::UIPrefab, "panel")->dependences,
              (std::vector<N>{{BundleType::Audio, "click"}, {BundleType::UIPrefab, "login"}}));
    // The reference in Harbor has no "kind", and still counts as a dependency.
    EXPECT_EQ(Find(result, BundleType::Scene, "harbor")->dependences,
              (std::vector<N>{{BundleType::UIPrefab, "login"}}));
    EXPECT_TRUE(Find(result, BundleType::UISprite, "common")->dependences.empty());

    auto manifest = tw::Json::parse(Slurp(Out() / "assets" / "bundles" / "manifest.json"));
    for (auto& entry : manifest["infoList"]) {
        if (entry["assetName"]["name"] == "panel") {
            // The manifest writes a bundle's type as a number: the Audio bundle click has 5 and
            // the UIPrefab bundle login has 4. The text also fixes the order of the two entries,
            // that of first reference.
            EXPECT_EQ(entry["dependences"].dump(),
                      R"([{"type":5,"name":"click"},{"type":4,"name":"login"}])");
        }
    }
}

TEST_F(PackTest, TheLegacyLayoutHasNamedBundlesTheirManifestAndTheFileList) {
    auto tree = GameTree();
    // A file that comes from the source's own StreamingAssets folder, so the legacy bundles have
    // to share the output folder with a copied file.
    tree["StreamingAssets/lua/boot.lua"] = "print('boot')";
    auto result = Pack(Source(tree), "out", true);
    ASSERT_TRUE(result.ok) << result.errors[0];
    const fs::path streaming = Out() / "StreamingAssets";

    const auto* login = Find(result, BundleType::UIPrefab, "login");
    ASSERT_TRUE(login);
    // The legacy path is the type in lower case as the folder, then the bundle's name and .u3d.
    EXPECT_EQ(tw::pack::LegacyBundleFile(login->name), "uiprefab/login.u3d");
    EXPECT_EQ(Slurp(streaming / "uiprefab/login.u3d"), Slurp(Out() / "assets/bundles" / login->file))
        << "the same bundle under its name";

    // The bundle that holds the manifest has the same name as the folder it lies in, with no
    // extension.
    auto manifestBundle = tw::AssetBundle::LoadFromFile((streaming / "StreamingAssets").string());
    ASSERT_TRUE(manifestBundle);
    auto* manifest = manifestBundle->LoadAsset<tw::BundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), result.bundles.size());
    // Here dependencies are legacy paths, in the same order as in the packed bundle: the atlas
    // first, then the texture.
    EXPECT_EQ(manifest->GetDirectDependencies("uiprefab/login.u3d"),
              (std::vector<std::string>{"uisprite/common.u3d", "uitexture/bg.u3d"}));

    // files.txt: every file of the folder but itself, in path order, with its digest.
    std::istringstream list(Slurp(streaming / "files.txt"));
    std::vector<std::string> paths;
    for (std::string line; std::getline(list, line);) {
        auto bar = line.find('|');
        // Fatal, because the substr calls below need a real position for the bar.
        ASSERT_NE(bar, std::string::npos) << line;
        std::string path = line.substr(0, bar);
        EXPECT_EQ(line.substr(bar + 1), tw::Md5Hex(Slurp(streaming / path))) << path;
        paths.push_back(path);
    }
    // Plain byte order, in which capitals come before small letters: "StreamingAssets" sorts ahead
    // of "lua/boot.lua".
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // Eleven bundles and two more files make 13 lines. files.txt can't list itself, as its digest
    // would change with its own content.
    EXPECT_EQ(paths.size(), result.bundles.size() + 2) << "the bundles, the manifest bundle and lua/boot.lua";
    EXPECT_NE(std::find(paths.begin(), paths.end(), "lua/boot.lua"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "StreamingAssets"), paths.end());

    // Without the option only the copied folder's own files are listed.
    auto plain = Pack(Source(tree), "plain");
    ASSERT_TRUE(plain.ok);
    // files.txt is written without the legacy option too, as long as the source has a
    // StreamingAssets folder. The whole text is compared, so one line with its final newline is
    // all it may hold.
    EXPECT_EQ(Slurp(Out("plain") / "StreamingAssets/files.txt"),
              "lua/boot.lua|" + tw::Md5Hex("print('boot')") + "\n");
}

// The component that GameTree's templates and scene name as "PackTest.Holder". The packer tests
// don't need it registered; loading does, so that the references in the JSON become typed fields.
struct Holder : tw::Component {
    tw::Ref<tw::Sprite> sprite;
    tw::Ref<tw::Texture> texture;
    tw::Ref<tw::AudioClip> clip;
    tw::Ref<tw::Template> login;
    std::string TypeName() const override { return "PackTest.Holder"; }
    // The names given here must match the keys in GameTree's JSON, or the fields stay unset after
    // loading.
    static void Reflect(tw::TypeBuilder<Holder>& t) {
        t.Field("sprite", &Holder::sprite)
            .Field("texture", &Holder::texture)
            .Field("clip", &Holder::clip)
            .Field("login", &Holder::login);
    }
};

TEST_F(PackTest, PackedBundlesLoadInTheEngine) {
    // Has to come before a template is loaded, as the JSON names the component by this string. The
    // registry is shared, so the type stays registered after this test.
    tw::TypeRegistry::Instance().Register<Holder>("PackTest.Holder", "Component");
    auto result = Pack(Source(GameTree()));
    ASSERT_TRUE(result.ok) << result.errors[0];
    // Keyed by name alone, without the type. That works because no two bundles of GameTree share a
    // name across types.
    std::map<std::string, std::unique_ptr<tw::AssetBundle>> open;
    twtest::ErrorLog log;
    for (auto& b : result.bundles) {
        auto bundle = tw::AssetBundle::LoadFromFile((Out() / "assets" / "bundles" / b.file).string());
        ASSERT_NE(bundle, nullptr) << b.name.name;
        open[b.name.name] = std::move(bundle);
    }
    // Finds the object a reference points to. It holds `open` by reference, so the map must
    // outlive the loads. Lowering the name makes "Common" find "common", and find() is used so
    // that an unknown bundle gives null and adds no empty entry.
    auto resolver = [&](const tw::Json& spec) -> tw::Object* {
        auto it = open.find(tw::pack::Lower(spec["bundle"].get<std::string>()));
        return it == open.end() ? nullptr : it->second->LoadAsset(spec["name"].get<std::string>());
    };
    // Set only after all the bundles are open and before anything is loaded from them, since
    // Login's references lead into other bundles.
    for (auto& [n, b] : open) b->SetResolver(resolver);

    auto* login = open["login"]->LoadAsset<tw::Template>("Login");
    ASSERT_NE(login, nullptr);
    auto* ok = login->Root()->Find("Ok")->GetComponent<Holder>();
    // Compares pointers: the reference and a direct load must lead to the same object, not to two
    // equal copies.
    EXPECT_EQ(ok->sprite.Get(), open["common"]->LoadAsset<tw::Sprite>("btn_ok"));
    EXPECT_EQ(ok->texture->Width(), 4);
    auto* clip = open["music_01"]->LoadAsset<tw::AudioClip>("music_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-4);
    EXPECT_EQ(open["lua64"]->LoadAsset<tw::TextAsset>("lua_main.lua")->Text(), "require 'game/util'");
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

TEST_F(PackTest, AnAtlasDataFileGivesItsSpritesBorderAndPivot) {
    auto tree = GameTree();
    // The border is left, bottom, right, top. It fits the 4x4 sprite: 1 + 2 across and 1 + 1
    // upward. The file has no entry for star, which therefore keeps an empty border.
    tree["BundleResources/UI/Sprite/Common/sprites.json"] = R"({"btn_ok": {"border": [1, 1, 2, 1], "pivot": [0, 1]}})";
    auto result = Pack(Source(tree));
    ASSERT_TRUE(result.ok) << result.errors[0];
    const auto* common = Find(result, BundleType::UISprite, "common");
    ASSERT_NE(common, nullptr);
    auto bundle = tw::AssetBundle::LoadFromFile((Out() / "assets" / "bundles" / common->file).string());
    ASSERT_NE(bundle, nullptr);
    auto* ok = bundle->LoadAsset<tw::Sprite>("btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Border(), (tw::SpriteBorder{1, 1, 2, 1}));
    EXPECT_EQ(ok->Pivot(), (tw::Vector2{0, 1}));
    EXPECT_TRUE(bundle->LoadAsset<tw::Sprite>("star")->Border().Empty());
}

TEST_F(PackTest, ARepackRemovesBundlesItNoLongerMakes) {
    auto tree = GameTree();
    ASSERT_TRUE(Pack(Source(tree)).ok);
    // The result is a temporary that lives to the end of this statement, so the name has to be
    // copied out of it here; keeping the pointer from Find() would leave it dangling.
    std::string oldFile = Find(Pack(Source(tree)), BundleType::Shader, "shader")->file;
    tree["BundleResources/Shader/Blur.shader"] = "shader Blur v2";
    auto result = Pack(Source(tree));
    ASSERT_TRUE(result.ok);
    std::string newFile = Find(result, BundleType::Shader, "shader")->file;
    EXPECT_NE(newFile, oldFile);
    EXPECT_TRUE(fs::exists(Out() / "assets" / "bundles" / newFile));
    // This is the rule for a run without a cache. With a cache, old bundles stay, as the next test
    // shows.
    EXPECT_FALSE(fs::exists(Out() / "assets" / "bundles" / oldFile));
}

// The player's --dev repacks with a cache into the package a game runs from.
TEST_F(PackTest, ARepackWithACacheWritesOnlyWhatChangedAndKeepsOlderBundles) {
    fs::path src = Source(GameTree());
    tw::pack::PackCache cache;
    // One cache object is shared by the calls through the reference, so each run sees what the one
    // before recorded. The output folder is the same as well.
    auto pack = [&] {
        tw::pack::PackOptions options;
        options.source = src;
        options.out = Out("dev");
        options.looseScripts = true;
        options.cache = &cache;
        return tw::pack::Pack(options);
    };
    auto first = pack();
    ASSERT_TRUE(first.ok);
    // An empty cache knows nothing, so the first run writes each bundle.
    EXPECT_EQ(first.bundlesWritten, first.bundles.size());
    auto plain = Pack(src, "plain");
    ASSERT_EQ(first.bundles.size(), plain.bundles.size());
    // Neither the cache nor the loose scripts may change a bundle: the content-based file names
    // equal those of a plain run.
    for (size_t i = 0; i < plain.bundles.size(); ++i) EXPECT_EQ(first.bundles[i].file, plain.bundles[i].file);
    EXPECT_EQ(Slurp(Out("dev") / "BundleResources/Lua/game/util.lua"), "return {}");

    auto again = pack();
    EXPECT_TRUE(again.ok && again.upToDate);
    EXPECT_EQ(again.bundlesWritten, 0u);
    // The result still lists the bundles when nothing was written, so a caller can rely on the
    // list after an up-to-date run.
    EXPECT_EQ(again.bundles.size(), first.bundles.size());

    std::string oldLua = Find(first, BundleType::Lua, "lua64")->file;
    // The new text is one character longer than "return {}", so the file differs in size as well
    // as in content.
    _dir.Write("src/BundleResources/Lua/game/util.lua", "return {1}");
    fs::remove(src / "Resources/Language/en.json");
    auto changed = pack();
    ASSERT_TRUE(changed.ok) << (changed.errors.empty() ? "" : changed.errors[0]);
    EXPECT_FALSE(changed.upToDate);
    // Only the Lua bundle is written. The language file removed above belongs to no bundle and
    // changes just the copied files.
    EXPECT_EQ(changed.bundlesWritten, 1u);
    std::string newLua = Find(changed, BundleType::Lua, "lua64")->file;
    EXPECT_NE(newLua, oldLua);
    EXPECT_TRUE(fs::exists(Out("dev") / "assets/bundles" / oldLua)) << "a running game's manifest still names it";
    EXPECT_TRUE(fs::exists(Out("dev") / "assets/bundles" / newLua));
    EXPECT_FALSE(fs::exists(Out("dev") / "Resources/Language/en.json"));
    EXPECT_EQ(Slurp(Out("dev") / "BundleResources/Lua/game/util.lua"), "return {1}");

    // A bundle file gone from OUT is made again even though its inputs are known.
    std::string shader = Find(changed, BundleType::Shader, "shader")->file;
    // No source changes here, so only a look at the output folder can tell the run that there is
    // work to do.
    fs::remove(Out("dev") / "assets/bundles" / shader);
    auto restored = pack();
    EXPECT_FALSE(restored.upToDate);
    EXPECT_EQ(restored.bundlesWritten, 1u);
    EXPECT_TRUE(fs::exists(Out("dev") / "assets/bundles" / shader));
}

TEST_F(PackTest, TheCacheRecordRoundTripsAndADamagedOneIsRefused) {
    fs::path src = Source(GameTree());
    tw::pack::PackCache cache;
    tw::pack::PackOptions options;
    options.source = src;
    options.out = Out();
    options.cache = &cache;
    ASSERT_TRUE(tw::pack::Pack(options).ok);
    std::string error;
    ASSERT_TRUE(cache.Save(_dir.Path() / "state.json", error)) << error;
    auto loaded = tw::pack::PackCache::Load(_dir.Path() / "state.json", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->ToJson(), cache.ToJson());
    // Two empty records would also compare equal above; this makes sure there was something to
    // save.
    EXPECT_FALSE(loaded->sources.empty());

    // One way to damage a good record, and the JSON path that the error must start with.
    struct Case {
        const char* label;
        std::function<void(tw::Json&)> damage;
        const char* path;
    };
    std::vector<Case> cases = {
        {"another format", [](tw::Json& j) { j["format"] = 2; }, "/format"},
        {"a file name outside the bundle folder", [](tw::Json& j) { j["bundles"][0]["file"] = "../x"; },
         "/bundles/0/file"},
        {"an unknown kind", [](tw::Json& j) { j["bundles"][1]["name"][0] = 42; }, "/bundles/1/name"},
        {"a stamp that is no pair", [](tw::Json& j) { j["sources"]["package.json"] = "x"; },
         "/sources/package.json"},
    };
    for (auto& c : cases) {
        // A new copy for each case, so one damage doesn't carry into the next.
        tw::Json j = cache.ToJson();
        c.damage(j);
        EXPECT_FALSE(tw::pack::PackCache::FromJson(j, error)) << c.label;
        // rfind from position 0 matches only at the start, so the path must open the message.
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << c.label << ": " << error;
    }
    _dir.Write("bad.json", "{");
    EXPECT_FALSE(tw::pack::PackCache::Load(_dir.Path() / "bad.json", error));
    EXPECT_NE(error.find("bad.json: invalid JSON"), std::string::npos) << error;
}

// A change to GameTree and the error it must cause. `file` and `reason` are fragments that have to
// occur in the same message.
struct ErrorCase {
    const char* label;
    std::map<std::string, std::string> change;  // "" content removes the file
    const char* file;
    const char* reason;
};

TEST_F(PackTest, EachBadSourceFailsTheRunNamingTheFileAndTheReason) {
    const std::string prefab = "BundleResources/UI/Prefab/";
    const std::vector<ErrorCase> cases = {
        {"missing object",
         {{prefab + "Bad.prefab",
           R"({"name": "Bad", "components": [{"type": "X", "s": {"asset": {"bundle": "common", "name": "nope", "kind": "sprite"}}}]})"}},
         "UI/Prefab/Bad.prefab",
         "/components/0/s/asset: refers to sprite 'nope' of bundle 'common', which does not exist"},
        {"missing bundle",
         {{prefab + "Bad.prefab", R"({"name": "Bad", "x": {"asset": {"bundle": "atlas9", "name": "a"}}})"}},
         "UI/Prefab/Bad.prefab",
         "bundle 'atlas9', which does not exist"},
        {"two templates, one name",
         {{prefab + "old/Login.prefab", R"({"name": "Login"})"}},
         "UI/Prefab/old/Login.prefab",
         "two UIPrefab assets named 'login'"},
        {"two sprites, one name",
         {{"BundleResources/UI/Sprite/Common/more/btn_ok.png", twtest::PngBytes(2, 2)}},
         "UI/Sprite/Common/more/btn_ok.png",
         "two sprite objects named 'btn_ok' in bundle 'common'"},
        {"two scripts, one name",
         {{"BundleResources/Lua/other/util.lua", "return 2"}},
         "Lua/other/util.lua",
         "two text objects named 'util.lua'"},
        {"bad template JSON",
         {{prefab + "Broken.prefab", R"({"name": )"}},
         "UI/Prefab/Broken.prefab",
         "invalid JSON at byte"},
        {"template nested too deep",
         {{prefab + "Deep.prefab", std::string(20000, '[') + std::string(20000, ']')}},
         "UI/Prefab/Deep.prefab",
         "nesting deeper than 2048 levels (kMaxJsonDepth)"},
        {"bad controller",
         {{"BundleResources/Animator/Bad.controller", R"({"clips": 3})"}},
         "Animator/Bad.controller",
         "/clips: expected an array"},
        {"bad tone",
         {{"BundleResources/Audio/beep.tone.json", R"({"notes": []})"}},
         "Audio/beep.tone.json",
         "/notes: expected a non-empty array"},
        {"tone volume not a number",
         {{"BundleResources/Audio/beep.tone.json", R"({"notes": [{"hz": 440, "seconds": 0.1, "volume": "loud"}]})"}},
         "Audio/beep.tone.json",
         "/notes/0/volume: expected a number"},
        {"corrupt image",
         {{"BundleResources/UI/Texture/Cut.png", "PNG?"}},
         "UI/Texture/Cut.png",
         "not a readable image"},
        {"image beyond the size limit",
         {{"BundleResources/UI/Texture/Huge.png",
           twtest::DeclaringSize(twtest::PngBytes(2, 2), 30000, 30000)}},
         "UI/Texture/Huge.png",
         "beyond the limit of 16384 pixels a side"},
        {"sprite outside an atlas",
         {{"BundleResources/UI/Sprite/loose.png", twtest::PngBytes(2, 2)}},
         "UI/Sprite/loose.png",
         "must sit in an atlas folder"},
        {"atlas data naming no sprite",
         {{"BundleResources/UI/Sprite/Common/sprites.json", R"({"btn_no": {"border": [1, 1, 1, 1]}})"}},
         "UI/Sprite/Common/sprites.json",
         "/btn_no: no sprite 'btn_no' in atlas 'common'"},
        {"a border wider than its sprite",
         {{"BundleResources/UI/Sprite/Common/sprites.json", R"({"btn_ok": {"border": [3, 0, 2, 0]}})"}},
         "UI/Sprite/Common/sprites.json",
         "/btn_ok/border: expected [left, bottom, right, top], each 0 or more, within the sprite's 4x4 pixels"},
        {"an unknown key of atlas data",
         {{"BundleResources/UI/Sprite/Common/sprites.json", R"({"btn_ok": {"slice": 3}})"}},
         "UI/Sprite/Common/sprites.json",
         "/btn_ok/slice: unknown key"},
        {"dependency cycle",
         {{prefab + "Login.prefab",
           R"({"name": "Login", "p": {"asset": {"bundle": "panel", "name": "Panel"}}})"}},
         "UI/Prefab/Login.prefab",
         "dependency cycle: UIPrefab 'login' -> UIPrefab 'panel' -> UIPrefab 'login'"},
        {"bad app.json",
         {{"app.json", R"({"name": "x", "version": "one"})"}},
         "app.json",
         "/version: expected major.minor.patch"},
        {"file name not UTF-8",
         {{"BundleResources/Lua/bad\xff.lua", "return 1"}},
         "Lua/bad",
         "the name is not UTF-8 text"},
        {"script that does not compile",
         {{"BundleResources/Lua/game/broken.lua", "local x = 1\n\nif x then\nreturn x\n"}},
         "Lua/game/broken.lua",
         "Lua syntax error at line 5: 'end' expected (to close 'if' at line 3) near '<eof>'"},
        {"a number beyond a double in app.json", {{"app.json", R"({"name": "x", "tag": 2e666})"}}, "app.json",
         "number overflow parsing '2e666'"},
        {"a number beyond a double in package.json", {{"package.json", R"({"name": 1e999})"}}, "package.json",
         "number overflow parsing '1e999'"},
        {"no app.json", {{"app.json", ""}}, "app.json", "missing"},
        {"no package.json", {{"package.json", ""}}, "package.json", "missing"},
    };
    for (auto& c : cases) {
        // Adds the case's label to failures in this pass, as the cases share the same lines of
        // code.
        SCOPED_TRACE(c.label);
        auto tree = GameTree();
        for (auto& [path, bytes] : c.change) {
            if (bytes.empty()) {
                tree.erase(path);
            } else {
                tree[path] = bytes;
            }
        }
        auto src = Source(tree);
        // The cases share this output folder. It has to stay absent throughout, so if one case did
        // create it, the cases after it would fail too.
        auto result = Pack(src, "failed");
        EXPECT_FALSE(result.ok);
        ASSERT_FALSE(result.errors.empty());
        // One bad source may lead to several errors, so it is enough that one of them has both
        // fragments.
        bool found = false;
        for (auto& e : result.errors)
            found = found || (e.find(c.file) != std::string::npos && e.find(c.reason) != std::string::npos);
        EXPECT_TRUE(found) << result.errors[0];
        EXPECT_FALSE(fs::exists(Out("failed"))) << "nothing written";
    }
}

// True when a single line has both fragments; a file named in one message and a reason given in
// another don't count.
bool Has(const std::vector<std::string>& lines, const std::string& file, const std::string& reason) {
    for (auto& l : lines)
        if (l.find(file) != std::string::npos && l.find(reason) != std::string::npos) return true;
    return false;
}

TEST_F(PackTest, OnlyRegularFilesAreReadAndSkippedOnesAreWarned) {
    auto src = Source(GameTree());
    // Opening a FIFO to read waits for a writer, and none ever comes here, so a packer that tried
    // to read it would hang.
    ASSERT_EQ(::mkfifo((src / "BundleResources/Lua/pipe.lua").c_str(), 0644), 0);
    _dir.Write("src/BundleResources/Lua/.hidden.lua", "os.exit()");
    _dir.Write("src/Resources/.cache/x.txt", "x");
    // The target "." is relative to the link, so it leads back to Resources itself. Following it
    // would walk the same folder again and again.
    fs::create_directory_symlink(".", src / "Resources/loop");
    auto result = Pack(src);
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(Has(result.warnings, "Lua/pipe.lua", "not a regular file; skipped"));
    EXPECT_TRUE(Has(result.warnings, "Lua/.hidden.lua", "hidden; skipped"));
    EXPECT_TRUE(Has(result.warnings, "Resources/.cache", "hidden; skipped"));
    EXPECT_TRUE(Has(result.warnings, "Resources/loop", "a link to a folder; skipped")) << ::testing::PrintToString(result.warnings);
    EXPECT_FALSE(fs::exists(Out() / "Resources/.cache"));
    EXPECT_TRUE(fs::exists(Out() / "Resources/Language/en.json"));

    // A FIFO or a device in place of package.json is refused, not read.
    fs::remove(src / "package.json");
    // mkfifo fails when the path exists, hence the removal first.
    ASSERT_EQ(::mkfifo((src / "package.json").c_str(), 0644), 0);
    result = Pack(src, "fifo");
    EXPECT_TRUE(Has(result.errors, "package.json", "not a regular file")) << result.errors.size();
    fs::remove(src / "package.json");
    // Reading /dev/zero never reaches an end. The link shows that the check has to look at what
    // the name leads to.
    fs::create_symlink("/dev/zero", src / "package.json");
    result = Pack(src, "zero");
    EXPECT_TRUE(Has(result.errors, "package.json", "not a regular file"));
}

TEST_F(PackTest, StrayTopLevelFilesAndMissingPreloadsAreWarned) {
    auto tree = GameTree();
    tree["notes.md"] = "for the team";
    tree[".git/HEAD"] = "ref: main";
    auto result = Pack(Source(tree));
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(Has(result.warnings, "src/notes.md", "not part of a package source"));
    EXPECT_TRUE(Has(result.warnings, "src/.git", "hidden; skipped"));
    // The tree has music_01 but not music_02; without its Lua folder it has no lua64 either.
    EXPECT_TRUE(
        Has(result.warnings, "BundleResources", "no Audio bundle 'music_02', which every package ships"));
    EXPECT_FALSE(Has(result.warnings, "BundleResources", "'music_01'"));
    EXPECT_FALSE(Has(result.warnings, "BundleResources", "'lua64'"));
    // Source() makes folders only for the files it writes, so without these two scripts there is
    // no Lua folder at all.
    tree.erase("BundleResources/Lua/lua_main.lua");
    tree.erase("BundleResources/Lua/game/util.lua");
    result = Pack(Source(tree), "nolua");
    EXPECT_TRUE(Has(result.warnings, "BundleResources", "no Lua bundle 'lua64'"))
        << ::testing::PrintToString(result.warnings);
    EXPECT_FALSE(Has(result.warnings, "Resources/Language", "no language table"));
    // erase() returns the next entry, since the erased iterator can't be advanced. The rfind from
    // 0 picks the paths that begin with the language folder.
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.rfind("Resources/Language/", 0) == 0 ? tree.erase(it) : std::next(it);
    result = Pack(Source(tree), "nolanguage");
    EXPECT_TRUE(Has(result.warnings, "Resources/Language", "no language table"))
        << ::testing::PrintToString(result.warnings);
}

TEST_F(PackTest, AFailedRunLeavesTheOutputAsItWas) {
    auto tree = GameTree();
    auto src = Source(tree);
    ASSERT_TRUE(Pack(src).ok);
    _dir.Write("out/notes.txt", "kept");  // not the packer's: a repack keeps it
    // Taken after notes.txt is added, so the comparison below covers the foreign file too.
    auto before = TreeFiles(Out());

    // Fails only while copying Resources/, after every bundle has been written.
    _dir.Write("src/BundleResources/Shader/Blur.shader", "shader Blur v2");
    {
        // Creates the file and closes it at the end of the block, as resize_file needs one that
        // exists.
        std::ofstream big(src / "Resources/huge.bytes");
    }
    // One byte over the limit, reached by extending the file, so the test doesn't write the
    // contents itself.
    fs::resize_file(src / "Resources/huge.bytes", tw::pack::kMaxSourceFileBytes + 1);
    auto result = Pack(src);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(Has(result.errors, "Resources/huge.bytes", "(kMaxSourceFileBytes)"));
    // The changed shader would have given a new bundle name, so equal folders mean that nothing
    // from the failed run got through.
    EXPECT_EQ(TreeFiles(Out()), before);
    // Nor may the failed run leave an entry with ".out." in its name beside the output folder.
    for (auto& e : fs::directory_iterator(_dir.Path()))
        EXPECT_EQ(e.path().filename().string().find(".out."), std::string::npos) << e.path();

    fs::remove(src / "Resources/huge.bytes");
    // With the large file gone the same source packs, which pins the failure above on that file.
    // The new shader then shows up as a difference from `before`.
    ASSERT_TRUE(Pack(src).ok);
    EXPECT_EQ(Slurp(Out() / "notes.txt"), "kept");
    EXPECT_NE(TreeFiles(Out()), before);
}

TEST_F(PackTest, TheOutputMustLieOutsideTheSource) {
    auto src = Source(GameTree());
    auto result = Pack(src, "src/build");
    EXPECT_FALSE(result.ok);
    // Exactly one error: the run is refused for its folders, without adding complaints about the
    // sources.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("outside the source folder"), std::string::npos);
}

TEST_F(PackTest, TheCommandExitsWithTheRunsOutcome) {
    auto src = Source(GameTree());
    // The paths are in single quotes for the shell. The same command is run again below, and its
    // redirections then replace the first run's output.
    std::string ok = std::string(TW_PACK_BIN) + " '" + src.string() + "' '" + Out("cmd").string() + "' > '" +
                     (_dir / "stdout.txt") + "' 2> '" + (_dir / "stderr.txt") + "'";
    EXPECT_EQ(std::system(ok.c_str()), 0);
    // The progress line counts up to the eleven bundles of GameTree, starting with the shader
    // bundle.
    EXPECT_NE(Slurp(_dir / "stdout.txt").find("[1/11] Shader shader -> "), std::string::npos)
        << Slurp(_dir / "stdout.txt");
    EXPECT_TRUE(fs::exists(Out("cmd") / "assets" / "bundles" / "manifest.json"));

    _dir.Write("src/BundleResources/UI/Prefab/Broken.prefab", "{");
    int status = std::system(ok.c_str());
    // system() gives a wait status, not an exit code, so it has to be unpacked first. A source
    // error exits with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(Slurp(_dir / "stderr.txt").find("UI/Prefab/Broken.prefab: invalid JSON"), std::string::npos)
        << Slurp(_dir / "stderr.txt");
    std::string usage = std::string(TW_PACK_BIN) + " > /dev/null 2>&1";
    status = std::system(usage.c_str());
    // Called without arguments, the command exits with 2, which tells wrong use apart from a
    // failed pack.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);

    std::string help = std::string(TW_PACK_BIN) + " --help > '" + (_dir / "help.txt") + "'";
    status = std::system(help.c_str());
    // Asking for help counts as success, and the text goes to standard output, the only stream
    // redirected to help.txt.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(Slurp(_dir / "help.txt").find("Exit status: 0 packed"), std::string::npos) << Slurp(_dir / "help.txt");
}

}  // namespace

// The older bundle loader over the engine's bundle manifest: dependencies first, variants by
// preference, bundles read once, and the messages without a manifest.
#include <gtest/gtest.h>

#include "engine/assets/BundleManifest.h"
#include "engine/assets/TextAsset.h"
#include "framework/core/Util.h"
#include "framework/core/_GConst.h"
#include "framework/resources/ResourceManager.h"
#include "tests/framework/resources/ResTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using Entry = tw::BundleManifest::Entry;

// Initialize is left to the tests, because the manifest has to be on disk before it, or
// deliberately absent.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        // Only the Error kind goes to errors; all other kinds, exceptions included, land in lines,
        // where LoadOrder searches.
        _sub = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            (m.kind == tw::LogKind::Error ? errors : lines).push_back(m.text);
        });
        tw::Application::SetPersistentDataPath(dir.Str());
        Util::debugMode = false;
        mgr = rt.ActiveScene().CreateObject("ResourceManager")->AddComponent<M_Delete::ResourceManager>();
    }
    void TearDown() override {
        // lines and errors are declared after rt and so are destroyed before it. Anything logged
        // while the runtime shuts down would otherwise be appended to dead vectors.
        tw::EngineLog::Unsubscribe(_sub);
        tw::EngineLog::SetEcho(true);
        tw::Application::Reset();
    }
    // A bundle file in the data folder holding one text object named after it.
    void Bundle(const std::string& file, const std::string& text) {
        dir.Write("tidewell/" + file, twtest::BundleBytes(file, {{"note", tw::AssetKind::Text, "note.txt", text}}));
    }
    // The manifest is itself a bundle, named by ASSET_DIR and holding one object with the written
    // entries.
    void Manifest(const std::vector<Entry>& entries) {
        dir.Write("tidewell/" + _GConst::ASSET_DIR,
                  twtest::BundleBytes(_GConst::ASSET_DIR, {{"AssetBundleManifest", tw::BundleManifest::kKind, "manifest.json",
                                                            tw::BundleManifest::Write(entries)}}));
    }
    // Rebuilds the order of loads from the log: each line with the load marker gives one file
    // name, relative to the data folder.
    std::vector<std::string> LoadOrder() const {
        std::vector<std::string> files;
        for (auto& l : lines) {
            auto at = l.find("LoadFile::>> ");
            // Takes the text between "tidewell/" and the next tab, 9 being the length of
            // "tidewell/". A line with "LoadFile::>> /tmp/x/tidewell/fonts.u3d" and a tab gives
            // "fonts.u3d". Both must follow the marker, and the temporary path must not contain
            // "tidewell/" itself.
            if (at != std::string::npos) files.push_back(l.substr(l.find("tidewell/", at) + 9, l.find('\t', at) - l.find("tidewell/", at) - 9));
        }
        return files;
    }

    // Declared before rt, so the folder object outlives the runtime that reads from it.
    twtest::TempDir dir;
    tw::Runtime rt;
    M_Delete::ResourceManager* mgr = nullptr;
    std::vector<std::string> lines, errors;
    int _sub = 0;
};

TEST_F(ResourceManagerTest, DependenciesLoadFirstAndVariantsByPreference) {
    // Each entry is a name, a variant and its direct dependencies. The login bundle asks for the
    // sd textures by name, so getting hd later proves the remapping.
    Manifest({{"ui/login.u3d", "", {"ui/common.u3d", "textures.sd"}},
              {"ui/common.u3d", "", {"fonts.u3d"}},
              {"fonts.u3d", "", {}},
              {"textures.sd", "sd", {}},
              {"textures.hd", "hd", {}}});
    Bundle("ui/login.u3d", "login");
    Bundle("ui/common.u3d", "common");
    Bundle("fonts.u3d", "fonts");
    // The manifest lists the variants without ".u3d", but their files on disk carry it.
    Bundle("textures.sd.u3d", "small");
    Bundle("textures.hd.u3d", "large");
    mgr->Initialize();
    ASSERT_TRUE(mgr->Manifest());

    struct Case {
        std::vector<std::string> variants;
        std::string texture;
    };
    // The first preference that exists wins, whichever variant was asked for; "uhd" matches no
    // bundle, so the requested name stays.
    for (const Case& c : std::vector<Case>{{{"hd", "sd"}, "textures.hd"}, {{"sd", "hd"}, "textures.sd"},
                                           {{"uhd"}, "textures.sd"}}) {
        mgr->SetVariants(c.variants);
        EXPECT_EQ(mgr->RemapVariantName("textures.sd"), c.texture);
        EXPECT_EQ(mgr->RemapVariantName("ui/common.u3d"), "ui/common.u3d") << "not a variant: unchanged";
    }

    // The loop ended on "uhd", which would load textures.sd and break the order expected below.
    mgr->SetVariants({"hd", "sd"});
    auto* note = mgr->LoadAsset<tw::TextAsset>("UI/Login", "note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text(), "login");
    // Login is announced first, then fonts ahead of common, which needs it, and last textures.sd
    // remapped to hd.
    EXPECT_EQ(LoadOrder(), (std::vector<std::string>{"ui/login.u3d", "fonts.u3d", "ui/common.u3d", "textures.hd.u3d"}))
        << "each bundle announced before its dependencies are read";
    EXPECT_EQ(mgr->LoadedCount(), 4u);
    // fonts came in as a dependency of common, so asking for it directly must reuse that copy and
    // leave the count at four.
    EXPECT_EQ(mgr->LoadAsset<tw::TextAsset>("fonts", "note")->Text(), "fonts");
    EXPECT_EQ(mgr->LoadedCount(), 4u) << "a loaded bundle is not read again";

    dir.Write("tidewell/panels.u3d",
              twtest::BundleBytes("panels", {{"Panel", tw::AssetKind::Template, "panel.json", R"({"name": "Panel"})"},
                                             {"Box", tw::AssetKind::Template, "box.json", R"({"name": "Box"})"}}));
    std::vector<std::string> got;
    // got is checked right after the call with no frame stepped, so the callback has to run before
    // LoadPrefab returns. The bundle stores Panel before Box, so the result shows the order of the
    // request.
    mgr->LoadPrefab("Panels", {"Box", "missing", "Panel"}, [&](const std::vector<tw::Template*>& t) {
        for (auto* one : t) got.push_back(one->Name());
    });
    EXPECT_EQ(got, (std::vector<std::string>{"Box", "Panel"})) << "the templates that exist, in order";
}

TEST_F(ResourceManagerTest, WithoutAManifestNothingLoadsItsDependencies) {
    // The data folder is still empty here, so there is no manifest to find.
    mgr->Initialize();
    EXPECT_FALSE(mgr->Manifest());
    Bundle("alone.u3d", "alone");
    auto* note = mgr->LoadAsset<tw::TextAsset>("alone", "note");
    ASSERT_TRUE(note) << "the bundle itself still reads";
    // Stops the test when nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()"),
              std::string::npos);
    // Destroying the owner takes the component with it, so mgr must not be used after this. The
    // log subscription is still active and catches the farewell line.
    tw::DestroyImmediate(mgr->Owner());
    bool logged = false;
    for (auto& l : lines) logged = logged || l.find("~ResourceManager was destroy!") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(BundleManifest, AllDependenciesAreEachOnceDeepestFirstAndCyclesEnd) {
    std::string error;
    auto m = tw::BundleManifest::Parse("m", tw::BundleManifest::Write({{"a", "", {"b", "c"}}, {"b", "", {"c", "a"}}, {"c", "", {}}}), error);
    ASSERT_TRUE(m) << error;
    // From a the walk enters b, whose dependency c comes out first, then b itself. The way back
    // from b to a ends the cycle without listing a, and a's own mention of c adds nothing.
    EXPECT_EQ(m->GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(m->GetAllDependencies("unknown"), std::vector<std::string>{});

    struct Bad {
        std::string text, reason;
    };
    for (const Bad& b : std::vector<Bad>{{"[]", "not a JSON object"},
                                         {"{}", "no \"bundles\" list"},
                                         {R"({"bundles":[{"name":""}]})", "bundles[0] needs a \"name\""},
                                         {R"({"bundles":[{"name":"a"},{"name":"a"}]})", "listed twice"},
                                         {R"({"bundles":[{"name":"a","dependencies":[1]}]})", "must hold texts"}}) {
        // Without this, a message left from the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(tw::BundleManifest::Parse("m", b.text, error)) << b.text;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

}  // namespace

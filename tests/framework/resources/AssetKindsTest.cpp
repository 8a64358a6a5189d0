// What each kind of bundle record takes out of its bundle, and how bad bundle files end.
#include <zip.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Template.h"
#include "engine/core/Reflection.h"
#include "framework/resources/GroupAsset.h"
#include "framework/resources/SceneAsset.h"
#include "framework/resources/SingleAsset.h"
#include "tests/framework/resources/ResTestSupport.h"

using namespace twtest;

namespace {

// The tests add their bundles first, then call Register(), and after that load through resMgr.
class AssetKindsTest : public ResFixture {};

// A single record answers GetAsset() without a name, and looks its object up under mainName. The
// first such call cuts a path down to its last part, so "UI/Prefab/Login" becomes "Login".
TEST_F(AssetKindsTest, ASingleAssetCutsAPathToItsLastPartOnFirstUse) {
    AddBundle(AssetType::UIPrefab, "ui/prefab/login", {Prefab("Login")});
    AddBundle(AssetType::UIPrefab, "/login", {Prefab("Login")});
    Register();
    struct Case {
        std::string requested, mainNameAfter;
        bool found;
    };
    // In the second case the only slash is at the front and the name is not cut. The lookup asks
    // for "/Login" and finds nothing, although the bundle holds "Login".
    for (const Case& c : {Case{"UI/Prefab/Login", "Login", true}, Case{"/Login", "/Login", false}}) {
        M_Core::Asset* record = nullptr;
        resMgr->LoadAsset(AssetType::UIPrefab, c.requested, [&](M_Core::Asset* a) { record = a; });
        ASSERT_NE(record, nullptr) << c.requested;
        auto* object = record->GetAsset();
        EXPECT_EQ(object != nullptr, c.found) << c.requested;
        // Read after GetAsset, since the name changes on that first use and not during the load.
        EXPECT_EQ(dynamic_cast<M_Core::SingleAsset*>(record)->mainName, c.mainNameAfter);
        if (object) {
            EXPECT_EQ(object->Name(), "Login");
            EXPECT_NE(dynamic_cast<tw::Template*>(object), nullptr);
            EXPECT_EQ(record->GetAsset(), object) << "kept";
        }
        // The other two forms give nothing for this kind: a lookup by name returns null even for
        // the object it holds, and there is no list.
        EXPECT_EQ(record->GetAsset("Login"), nullptr);
        EXPECT_FALSE(record->GetAssets().has_value());
    }
}

// A group record hands out objects by name and loads each one when it is first asked for. Found
// objects are kept until Unload, while a missing name is looked up again on each request.
TEST_F(AssetKindsTest, AGroupAssetKeepsFoundObjectsAndLooksMissingOnesUpAgain) {
    std::string png = PngBytes();
    AddBundle(AssetType::UISprite, "common",
              {{"btn_ok", tw::AssetKind::Sprite, "btn_ok.png", png},
               {"btn_no", tw::AssetKind::Sprite, "btn_no.png", png}});
    Register();
    M_Core::Asset* record = nullptr;
    resMgr->LoadAsset(AssetType::UISprite, "common", [&](M_Core::Asset* a) { record = a; });
    ASSERT_NE(dynamic_cast<M_Core::GroupAsset*>(record), nullptr);
    auto* ok = record->GetAsset("btn_ok");
    ASSERT_NE(dynamic_cast<tw::Sprite*>(ok), nullptr);
    EXPECT_EQ(record->GetAsset("btn_ok"), ok);
    EXPECT_EQ(record->GetAsset("missing"), nullptr);
    EXPECT_EQ(record->GetAsset("missing"), nullptr);
    // btn_no was never asked for, so one loaded object is the right count; two would mean that the
    // whole bundle was read.
    EXPECT_EQ(record->Bundle()->LoadedObjectCount(), 1u) << "nothing else was taken";
    EXPECT_EQ(record->GetAsset(), nullptr);

    // The Ref turns false when its object is destroyed, so the release can be checked without
    // touching the raw pointer, which is no longer valid after Unload.
    tw::Ref<tw::AssetObject> kept(ok);
    record->Unload();
    EXPECT_FALSE(kept) << "released objects are destroyed";
    EXPECT_EQ(record->GetAsset("btn_ok"), nullptr) << "no bundle, nothing kept";
}

// An object of the wrong kind comes back as null and is reported with one error, however often it
// is asked for. The message gives the name that was requested: the first case says 'login'
// although the object is stored as "Login".
TEST_F(AssetKindsTest, ObjectsOfTheWrongKindAreReportedNamingTheBundleTheObjectAndTheKindsWanted) {
    std::string png = PngBytes();
    AddBundle(AssetType::UIPrefab, "login", {{"Login", tw::AssetKind::Texture, "Login.png", png}});
    AddBundle(AssetType::UIPrefab, "shop", {Prefab("Other")});
    AddBundle(AssetType::UISprite, "icons", {Text("coin"), {"gem", tw::AssetKind::Sprite, "gem.png", png}});
    AddBundle(AssetType::Lua, "lua64", {Text("lua_main.lua", "Main()"), {"game.lua", tw::AssetKind::Texture, "g.png", png}});
    Register();
    struct Case {
        AssetType type;
        std::string record, object;  // object: the name asked of a group's bundle
        std::string message;         // "" when nothing is to be said
    };
    // A single record whose main object is absent reports an error, as "shop" does, but a group
    // asked for a name it lacks stays silent.
    const Case cases[] = {
        {AssetType::UIPrefab, "login", "",
         "holds 'login' as texture, where this kind of bundle holds template objects"},
        {AssetType::UIPrefab, "shop", "", "holds no template named 'shop'"},
        {AssetType::UISprite, "icons", "coin", "holds 'coin' as text, where this kind of bundle holds sprite objects"},
        {AssetType::UISprite, "icons", "missing", ""},  // an absent name is the caller's to report
        {AssetType::Lua, "lua64", "",
         "holds objects of the wrong kind, left out (this kind of bundle holds text objects): game.lua (texture)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record + " " + c.object);
        errors.clear();
        M_Core::Asset* record = nullptr;
        // Lua is loaded across frames, because a synchronous load would leave its list unfilled.
        // The prefab and sprite records are loaded within the call.
        resMgr->LoadAsset(c.type, c.record, [&](M_Core::Asset* a) { record = a; }, c.type == AssetType::Lua);
        StepUntil([&] { return record != nullptr; });
        ASSERT_NE(record, nullptr);
        // Asking twice shows that the second request does not add a second error.
        for (int twice = 0; twice < 2; ++twice) {
            if (c.type == AssetType::Lua) {
                ASSERT_TRUE(record->GetAssets().has_value());
                // The text object stays in the list and the texture is left out, so one bad object
                // does not cost the bundle its good ones.
                EXPECT_EQ(record->GetAssets()->size(), 1u);
            } else {
                EXPECT_EQ(c.object.empty() ? record->GetAsset() : record->GetAsset(c.object), nullptr);
            }
        }
        if (c.message.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << "said once";
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(BundlePath(c.type, c.record)), std::string::npos) << errors[0];
    }
}

// Lua and shader records hand out all their objects as one list, which is filled by a load across
// frames. A synchronous load reaches Loaded with no list, so callers have to check has_value()
// before using it.
TEST_F(AssetKindsTest, TheScriptListIsFilledOnlyByTheAcrossFramesLoad) {
    AddBundle(AssetType::Lua, "lua64", {Text("lua_main.lua", "Main()"), Text("game.lua")});
    AddBundle(AssetType::Lua, "lua32", {Text("lua_main.lua", "Main()")});
    AddBundle(AssetType::Shader, "shader", {{"ui", tw::AssetKind::Shader, "ui.shader", "Shader {}"}});
    Register();

    M_Core::Asset* sync = nullptr;
    resMgr->LoadAsset(AssetType::Lua, "lua32", [&](M_Core::Asset* a) { sync = a; });
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->assetStatus, AssetStatus::Loaded);
    EXPECT_FALSE(sync->GetAssets().has_value()) << "a synchronous load leaves the list unfilled";

    M_Core::Asset* lua = nullptr;
    M_Core::Asset* shader = nullptr;
    resMgr->LoadAsset(
        AssetType::Lua, "lua64", [&](M_Core::Asset* a) { lua = a; }, true);
    resMgr->LoadAsset(
        AssetType::Shader, "shader", [&](M_Core::Asset* a) { shader = a; }, true);
    EXPECT_EQ(lua, nullptr) << "not within the call";
    int frames = StepUntil([&] { return lua && shader; });
    // The callback needs at least two frames, so code that starts such a load cannot count on the
    // record being there in the next step.
    EXPECT_GE(frames, 2);
    auto scripts = lua->GetAssets();
    ASSERT_TRUE(scripts.has_value());
    ASSERT_EQ(scripts->size(), 2u);
    // The list keeps the order in which the objects were put into the bundle.
    EXPECT_EQ((*scripts)[0]->Name(), "lua_main.lua");
    EXPECT_EQ((*scripts)[1]->Name(), "game.lua");
    ASSERT_TRUE(shader->GetAssets().has_value());
    EXPECT_EQ(shader->GetAssets()->size(), 1u);

    // The record is already loaded, so the callback runs within the call and gets the same record,
    // with the list from the earlier load still filled.
    M_Core::Asset* again = nullptr;
    resMgr->LoadAsset(
        AssetType::Lua, "lua64", [&](M_Core::Asset* a) { again = a; }, false);
    ASSERT_EQ(again, lua) << "a later synchronous request finds it loaded";
    EXPECT_EQ(again->GetAssets()->size(), 2u);
    // Neither lookup by main object nor by name works for this kind, even for a script that is in
    // the list.
    EXPECT_EQ(lua->GetAsset(), nullptr);
    EXPECT_EQ(lua->GetAsset("game.lua"), nullptr);
}

// A scene record is needed until its scene has been loaded. Its status is Loaded during the
// callback, then it goes back to Unload and lets go of its bundle, while the scene and its objects
// stay in the runtime.
TEST_F(AssetKindsTest, ASceneRecordReturnsToUnloadOnceItsSceneIsIn) {
    AddBundle(AssetType::Scene, "harbor",
              {{"Harbor", tw::AssetKind::Scene, "Harbor.kelpo",
                R"({"name": "Harbor", "objects": [{"name": "Dock"}]})"}});
    Register();
    // The second round shows that the record can be used again: the status leaves Unload as soon
    // as LoadScene is called, so the bundle is read anew.
    for (int round = 0; round < 2; ++round) {
        int called = 0;
        // Starts as Unload, so the check for Loaded passes only if the callback has set it.
        AssetStatus statusInCallback = AssetStatus::Unload;
        resMgr->LoadScene("Harbor", tw::LoadSceneMode::Additive, [&](M_Core::Asset* a) {
            ++called;
            statusInCallback = a->assetStatus;
        });
        EXPECT_NE(Status(AssetType::Scene, "harbor"), AssetStatus::Unload)
            << "round " << round << " reads again";
        StepUntil([&] { return called == 1; });
        EXPECT_EQ(statusInCallback, AssetStatus::Loaded);
        EXPECT_EQ(Status(AssetType::Scene, "harbor"), AssetStatus::Unload);
        EXPECT_EQ(dynamic_cast<M_Core::SceneAsset*>(Record(AssetType::Scene, "harbor"))->sceneName, "Harbor");
        EXPECT_EQ(Record(AssetType::Scene, "harbor")->Bundle(), nullptr) << "released";
        EXPECT_NE(rt.FindObject("Dock"), nullptr);
        // One scene exists before the first round, and additive loading keeps the earlier ones: 2
        // after round 0 and 3 after round 1, although both have the same name.
        EXPECT_EQ(rt.LoadedScenes().size(), static_cast<size_t>(2 + round));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A component whose field names a sprite of another bundle.
struct IconHolder : tw::Component {
    tw::Ref<tw::Sprite> icon;
    // The test registers the type under this same string, and the template's JSON names it that
    // way.
    std::string TypeName() const override { return "ResTest.IconHolder"; }
    static void Reflect(tw::TypeBuilder<IconHolder>& t) { t.Field("icon", &IconHolder::icon); }
};

// The login bundle lists the common bundle as a dependency, and the component's icon names its
// sprite by bundle, name and kind. Loading the template has to fill in that reference.
TEST_F(AssetKindsTest, ATemplateFindsAnAssetOfItsDependencyBundle) {
    // Registered before the load, because the template's JSON names the component type by its
    // string.
    tw::TypeRegistry::Instance().Register<IconHolder>("ResTest.IconHolder", "Component");
    AddBundle(AssetType::UISprite, "common", {{"btn_ok", tw::AssetKind::Sprite, "btn_ok.png", PngBytes()}});
    AddBundle(AssetType::UIPrefab, "login",
              {{"Login", tw::AssetKind::Template, "Login.prefab",
                R"({"name": "Login", "components": [{"type": "ResTest.IconHolder",
                    "icon": {"asset": {"bundle": "common", "name": "btn_ok", "kind": "sprite"}}}]})"}},
              {AssetName(AssetType::UISprite, "common")});
    Register();
    M_Core::Asset* login = nullptr;
    resMgr->LoadAsset(
        AssetType::UIPrefab, "login", [&](M_Core::Asset* a) { login = a; }, true);
    StepUntil([&] { return login != nullptr; });
    auto* tmpl = dynamic_cast<tw::Template*>(login->GetAsset());
    ASSERT_NE(tmpl, nullptr) << (errors.empty() ? "" : errors.front());
    auto* holder = tmpl->Root()->GetComponent<IconHolder>();
    ASSERT_NE(holder, nullptr);
    // The same object that the sprite's own record hands out, not a second copy of it.
    EXPECT_EQ(holder->icon.Get(), Record(AssetType::UISprite, "common")->GetAsset("btn_ok"));
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(holder->icon.Get(), nullptr);
}

// Builds a zip in memory with the given entry as its sole content and returns its bytes. The
// archive itself is well formed; it just has none of the other entries a bundle needs.
std::string ZipWithout(const std::string& entry, const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the source and zip_close drops it. The extra
    // reference keeps the buffer alive so that it can be read back afterwards.
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    // The last argument 0 leaves the data with the caller. libzip reads it during zip_close, so
    // bytes has to live until then.
    zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, entry.c_str(), file, ZIP_FL_OVERWRITE);
    // The archive is written into the source here; reading the source earlier would not give the
    // finished zip.
    zip_close(archive);
    zip_source_open(source);
    // Seeking to the end gives the size for the output string, then the position goes back to the
    // start for the read.
    zip_source_seek(source, 0, SEEK_END);
    auto size = zip_source_tell(source);
    zip_source_seek(source, 0, SEEK_SET);
    std::string out(static_cast<size_t>(size), '\0');
    zip_source_read(source, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(source);
    zip_source_free(source);
    return out;
}

// A broken bundle does not fail the load as such: the callback still runs and the status is
// Loaded, but GetAsset() returns null. Callers therefore have to test the object, not the status.
TEST_F(AssetKindsTest, ABadBundleFileCompletesEmptyWithOneLineNamingTheFile) {
    std::string good = BundleBytes("x", {Clip("x")});
    struct Case {
        std::string name, bytes;
        bool write;
    };
    // A zip keeps its directory at the end, so cutting a file in half removes it. The absent case
    // is registered like the others, but its file is not written.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), true},
        {"noindex", ZipWithout("x.wav", "RIFF"), true},
        {"garbage", std::string(300, '\x7f'), true},
        {"absent", "", false},
    };
    for (auto& c : cases) WriteBundleFile(AssetType::Audio, c.name, c.bytes, {}, c.write);
    Register();

    for (bool async : {false, true})
        for (auto& c : cases) {
            // Without this the second round would find each record already loaded by the first,
            // would not read the file again, and would see no error.
            resMgr->UnloadAsset(AssetType::Audio, c.name);
            errors.clear();
            M_Core::Asset* record = nullptr;
            resMgr->LoadAsset(
                AssetType::Audio, c.name, [&](M_Core::Asset* a) { record = a; }, async);
            StepUntil([&] { return record != nullptr; });
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->assetStatus, AssetStatus::Loaded);
            EXPECT_EQ(record->GetAsset(), nullptr);
            // The error has to contain the full file name, formed from "h5_" and the bundle's
            // name, so the log shows which file is bad.
            std::string file = AssetURL::GetAssetFullName("h5_" + c.name);
            ASSERT_EQ(errors.size(), 1u) << c.name << " async " << async;
            EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        }
}

}  // namespace

/*
 * Runs the same loading tests against a folder package and a zip package, so both kinds of storage
 * must behave alike. SetUp builds the package from one shared table of files and points the
 * application's data path at it; the tests then ask for resources by path alone. TearDown empties
 * the resource cache before the application is reset, so an asset cached from one package can't
 * answer a load meant for the next.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/platform/Application.h"
#include "tests/engine/assets/AssetFixtures.h"

using tw::AssetKind;
using tw::Resources;

namespace {

// The keys are paths inside the package, extension included, while the tests load them without the
// "Resources/" prefix and the last extension.
std::map<std::string, std::string> Files() {
    return {
        {"Resources/Language/en.json", R"({"hello": "Hello"})"},
        {"Resources/Lua/lua_main.lua.bytes", "print('main')"},
        {"Resources/icon.png", twtest::PngBytes(5, 4)},
        {"Resources/broken.png", "not an image"},
        {"Resources/notes.txt", "plain notes"},
    };
}

// The same resources in a folder package and in a zip package.
class ResourcesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string package;
        if (GetParam()) {
            package = _dir / "game.zip";
            int err = 0;
            zip_t* z = zip_open(package.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
            ASSERT_NE(z, nullptr);
            // libzip doesn't copy a source buffer and reads it only in zip_close, so the contents
            // sit in a member that outlives the loop. A temporary, as in the folder branch, would
            // be gone by then.
            _files = Files();
            for (auto& [name, data] : _files)
                zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), 0);
            ASSERT_EQ(zip_close(z), 0);
        } else {
            package = _dir / "game";
            for (auto& [name, data] : Files()) _dir.Write("game/" + name, data);
        }
        tw::Application::SetDataPath(package);
    }
    void TearDown() override {
        Resources::UnloadAll();
        tw::Application::Reset();
    }
    twtest::TempDir _dir;
    std::map<std::string, std::string> _files;
};

TEST_P(ResourcesTest, LoadsByPathWithoutExtensionAndKind) {
    twtest::ErrorLog log;
    auto* en = Resources::Load<tw::TextAsset>("Language/en");
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(en->Text(), R"({"hello": "Hello"})");
    // Comparing pointers shows that the second load returned the same object and didn't read the
    // file again.
    EXPECT_EQ(Resources::Load("language/EN", AssetKind::Text), en) << "cached, letter case ignored";

    auto* script = Resources::Load<tw::TextAsset>("Lua/lua_main.lua");
    ASSERT_NE(script, nullptr) << "the last extension (.bytes) is dropped";
    EXPECT_EQ(script->Text(), "print('main')");

    auto* icon = Resources::Load<tw::Texture>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 5);
    // The same path gives a texture or a sprite depending on the requested type, so the kind is
    // part of what identifies a loaded asset.
    auto* sprite = Resources::Load<tw::Sprite>("icon");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->NativeSize(), (tw::Vector2{5, 4}));
    EXPECT_EQ(Resources::Load("notes")->Kind(), AssetKind::Text) << "any kind: by extension";

    EXPECT_EQ(Resources::Load("icon", AssetKind::Text), nullptr) << "a .png is no text";
    EXPECT_EQ(Resources::Load("Language/fr", AssetKind::Text), nullptr);
    EXPECT_EQ(Resources::Load("Nowhere/en", AssetKind::Text), nullptr);
    EXPECT_EQ(Resources::Load("../outside", AssetKind::Text), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "absent resources are not logged";
}

TEST_P(ResourcesTest, UnloadFreesAndABrokenFileIsLoggedOnce) {
    tw::Ref<tw::AssetObject> en(Resources::Load("Language/en", AssetKind::Text));
    ASSERT_TRUE(en);
    int64_t id = en->InstanceId();
    Resources::Unload(en.Get());
    EXPECT_FALSE(en);
    auto* again = Resources::Load("Language/en", AssetKind::Text);
    ASSERT_NE(again, nullptr);
    // Ids are compared because a new object may be given the address of the freed one.
    EXPECT_NE(again->InstanceId(), id);

    // Capture starts here, so the count covers the broken image alone.
    twtest::ErrorLog log;
    EXPECT_EQ(Resources::Load("broken", AssetKind::Texture), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
    EXPECT_NE(log.lines[0].find("not a readable image"), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, ResourcesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Zip" : "Folder"; });

}  // namespace

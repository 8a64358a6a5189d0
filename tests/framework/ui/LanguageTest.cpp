// Language tables from the built-in resources, and texts and images that follow the language.
#include "framework/ui/LanguageMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/G.h"
#include "framework/ui/MuliLanguageImage.h"
#include "framework/ui/MuliLanguageText.h"
#include "framework/ui/UiFrameworkTypes.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/Png.h"
#include "tests/support/TempDir.h"

namespace {

using M_Logic::LanguageMgr;
using ::testing::HasSubstr;

// Fixture that points the application's data path at a temporary directory, where each test writes
// its own language files, and creates a manager to read them.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() {
        tw::RegisterUiTypes();
        RegisterUiFrameworkTypes();
        tw::Application::SetDataPath(dir.Str());
        // Drops resources loaded by earlier tests, which use the same names, such as
        // Language/zhCN.
        tw::Resources::UnloadAll();
        mgr = rt.ActiveScene().CreateObject("LanguageMgr")->AddComponent<LanguageMgr>();
        // Publishes this manager through the global handle; the destructor clears it while the
        // runtime that owns the object is still alive.
        _G::languageMgr = tw::Ref<LanguageMgr>(mgr);
    }
    ~LanguageTest() override {
        _G::languageMgr.Reset();
        tw::Resources::UnloadAll();
        tw::Application::SetDataPath("");
    }
    // Writes a file below Resources and creates its folders. The stream is a temporary, so the
    // file is closed and complete when the call returns. Binary mode keeps PNG bytes unchanged.
    void Write(const std::string& relative, const std::string& text) {
        auto path = dir.Path() / "Resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Pictures differ in width alone, so a test can tell from the sprite's width which language's
    // file was loaded.
    void WritePicture(const std::string& relative, int width) {
        // EncodePng takes the surface.
        Write(relative, twtest::EncodePng(SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_RGBA32)));
    }
    // Members are destroyed in reverse order: the runtime goes first, while the error capture and
    // the directory still exist.
    twtest::TempDir dir;
    twtest::ErrorCapture errors;
    tw::Runtime rt;
    LanguageMgr* mgr = nullptr;
};

// Both tables use the same keys with different values, so the text returned shows which table is
// in use.
const char* kTraditional = R"({"name": "繁體中文", "info": [{"key": "title", "value": "釣魚"},
                                                          {"key": "start", "value": "開始"}]})";
const char* kSimplified = R"({"name": "简体中文", "info": [{"key": "title", "value": "钓鱼"},
                                                        {"key": "start", "value": "开始"}]})";

// Asking for a text before any load, or for an unknown key, gives an empty string and no error.
TEST_F(LanguageTest, TablesLoadAndAMissingLanguageKeepsTheOldOne) {
    EXPECT_EQ(mgr->GetText("title"), "");  // before any load
    Write("Language/zhTW.json", kTraditional);
    mgr->SetType(_GLanguageType::zhTW);
    EXPECT_EQ(mgr->GetText("title"), "釣魚");
    EXPECT_EQ(mgr->GetText("nothing"), "");
    EXPECT_EQ(mgr->GetName(), "繁體中文");

    mgr->SetType(_GLanguageType::zhCN);  // no Language/zhCN
    // The type changes even though its file is missing, while the texts still come from the zhTW
    // table. Type and table can therefore disagree after a failed load.
    EXPECT_EQ(mgr->GetType(), _GLanguageType::zhCN);
    EXPECT_EQ(mgr->GetText("start"), "開始");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], HasSubstr("加载json语言包报错，不存在语言包zhCN的json文件"));
}

// Goes through three flawed files in turn: a repeated key, an empty list and a value of the wrong
// type. Each step starts from the table the step before it left.
TEST_F(LanguageTest, BadFilesAreReportedAndChangeNothingTheyCannotHold) {
    Write("Language/zhTW.json", kTraditional);
    mgr->SetType(_GLanguageType::zhTW);
    Write("Language/zhCN.json",
          R"({"name": "简体", "info": [{"key": "a", "value": "1"}, {"key": "a", "value": "2"},
                                      {"key": "a", "value": "3"}, {"key": "b", "value": "4"}]})");
    mgr->SetType(_GLanguageType::zhCN);
    // The first of the three values for "a" wins.
    EXPECT_EQ(mgr->GetText("a"), "1");
    EXPECT_EQ(mgr->GetText("title"), "");  // a new table
    // The key appears three times but is reported in one line, not once for each extra entry.
    ASSERT_EQ(errors.lines.size(), 1u);    // once for the key
    EXPECT_THAT(errors.lines[0], HasSubstr("Language/zhCN: the key 'a' appears more than once"));

    // The same file name is written again below, so the loaded resource is dropped first to have
    // the new content read.
    tw::Resources::UnloadAll();
    errors.lines.clear();
    Write("Language/zhCN.json", R"({"name": "空", "info": []})");
    // Setting the type that is already current still reads the file again.
    mgr->SetType(_GLanguageType::zhCN);
    EXPECT_EQ(mgr->GetText("a"), "1");  // an empty file keeps the table, takes the name
    EXPECT_EQ(mgr->GetName(), "空");
    EXPECT_TRUE(errors.lines.empty());

    tw::Resources::UnloadAll();
    Write("Language/zhCN.json", R"({"info": [{"key": "a", "value": 5}]})");
    mgr->SetType(_GLanguageType::zhCN);
    // The faulty file is refused and the table from two loads ago still answers.
    EXPECT_EQ(mgr->GetText("a"), "1");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], HasSubstr("Language file Language/zhCN: info[0].value must be a string"));
}

// Components that are active change as soon as the manager's type does; an inactive one catches up
// when it is activated.
TEST_F(LanguageTest, TextsAndImagesFollowTheLanguage) {
    Write("Language/zhCN.json", kSimplified);
    Write("Language/zhTW.json", kTraditional);
    WritePicture("Language/zhCN/btn_start.png", 3);
    WritePicture("Language/zhTW/btn_start.png", 5);
    mgr->DoInit();  // the settings' language, zhCN by default

    auto* label = rt.ActiveScene().CreateObject("Title");
    label->AddComponent<tw::RectTransform>();
    label->AddComponent<tw::Text>()->text = "authored";
    auto* hidden = rt.ActiveScene().CreateObject("Hidden");
    hidden->AddComponent<tw::Text>();
    auto* picture = rt.ActiveScene().CreateObject("Start");
    picture->AddComponent<tw::Image>();
    // As a template copy would: settings first, then the component comes alive.
    label->SetActive(false);
    label->AddComponent<M_Component::MuliLanguageText>()->richLanguageId = "title";
    hidden->SetActive(false);
    hidden->AddComponent<M_Component::MuliLanguageText>()->richLanguageId = "start";
    picture->SetActive(false);
    auto* image = picture->AddComponent<M_Component::MuliLanguageImage>();
    // The name carries neither folder nor extension: with zhCN, "btn_start" leads to
    // Language/zhCN/btn_start.png.
    image->richLanguageName = "btn_start";
    label->SetActive(true);
    picture->SetActive(true);
    EXPECT_EQ(label->GetComponent<tw::Text>()->text, "钓鱼");
    EXPECT_EQ(picture->GetComponent<tw::Image>()->sprite->TextureRect().width, 3);

    // No frame is stepped between this call and the checks, so the change reaches the active label
    // and picture directly.
    mgr->SetType(_GLanguageType::zhTW);
    EXPECT_EQ(label->GetComponent<tw::Text>()->text, "釣魚");
    EXPECT_EQ(picture->GetComponent<tw::Image>()->sprite->TextureRect().width, 5);
    EXPECT_EQ(image->LangType(), _GLanguageType::zhTW);
    hidden->SetActive(true);  // shown after the change: takes the current language
    EXPECT_EQ(hidden->GetComponent<tw::Text>()->text, "開始");

    // Changes this one image to zhCN while the manager stays on zhTW; width 3 is the zhCN picture.
    image->SetRichLanguageType(_GLanguageType::zhCN);
    EXPECT_EQ(picture->GetComponent<tw::Image>()->sprite->TextureRect().width, 3);
    image->richLanguageName = "btn_missing";
    image->SetRichLanguageType(_GLanguageType::zhTW);
    // The picture is missing, so the image keeps the sprite it had, still 3 wide, and an error
    // names the path.
    EXPECT_EQ(picture->GetComponent<tw::Image>()->sprite->TextureRect().width, 3);
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_THAT(errors.lines.back(), HasSubstr("no picture Language/zhTW/btn_missing"));

    errors.lines.clear();
    auto* bare = rt.ActiveScene().CreateObject("Bare");
    // The object is active, so the missing Text is reported during AddComponent, without a frame.
    bare->AddComponent<M_Component::MuliLanguageText>();
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_THAT(errors.lines[0], HasSubstr("MuliLanguageText on 'Bare': the object has no Text to set"));
}

}  // namespace

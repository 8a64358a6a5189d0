/*
 * Exercises the settings store through its real file in a temporary folder. The store is static
 * and finds its file through the persistent data path, so the fixture points that path at a fresh
 * folder before each test and resets it afterwards. Tests write values, force a reload and read
 * them back, which shows what reached the disk and not just what memory holds.
 */
#include "engine/platform/StoredSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

using tw::StoredSettings;
namespace fs = std::filesystem;

namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { tw::Application::SetPersistentDataPath(dir.Str()); }
    void TearDown() override { tw::Application::Reset(); }
    // Makes the store read its file again, as a new run would.
    void Reopen() {
        // A lookup while the path points at the other folder makes the store load from there, so
        // the next access after switching back reads dir's file again. Without the lookup in
        // between, the store would have no occasion to notice the change.
        tw::Application::SetPersistentDataPath(other.Str());
        StoredSettings::HasKey("x");
        tw::Application::SetPersistentDataPath(dir.Str());
    }
    twtest::TempDir dir, other;
};

TEST_F(StoredSettingsTest, ValuesKeepTheirKindAcrossRuns) {
    StoredSettings::SetInt("level", 7);
    // 1.0 has no fraction, so its text form must still mark it as a float; written as a bare 1 it
    // could come back as an integer.
    StoredSettings::SetFloat("volume", 1.0);
    StoredSettings::SetString("name", "Ann");
    Reopen();
    EXPECT_EQ(StoredSettings::GetInt("level"), 7);
    EXPECT_EQ(StoredSettings::GetFloat("volume"), 1.0);
    EXPECT_EQ(StoredSettings::GetString("name"), "Ann");
    // Another kind, or a missing key, reads as the default.
    EXPECT_EQ(StoredSettings::GetInt("volume", -1), -1);
    EXPECT_EQ(StoredSettings::GetString("level", "none"), "none");
    EXPECT_EQ(StoredSettings::GetFloat("missing", 2.5), 2.5);
    StoredSettings::DeleteKey("level");
    Reopen();
    EXPECT_FALSE(StoredSettings::HasKey("level"));
    EXPECT_TRUE(StoredSettings::HasKey("name"));
    // This empties the store but leaves its file in place, which is why the folder still counts
    // one entry below.
    StoredSettings::DeleteAll();
    Reopen();
    EXPECT_FALSE(StoredSettings::HasKey("name"));
    // Written through a temporary file and a rename: nothing else is left beside the store.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Str()), fs::directory_iterator()), 1);
}

TEST_F(StoredSettingsTest, LimitsAreRefusedAndChangeNothing) {
    StoredSettings::SetString("kept", "yes");
    EXPECT_THROW(StoredSettings::SetString(std::string(StoredSettings::kMaxKeyBytes + 1, 'k'), "v"),
                 std::runtime_error);
    EXPECT_THROW(StoredSettings::SetString("big", std::string(StoredSettings::kMaxTextBytes + 1, 'v')),
                 std::runtime_error);
    // The file is JSON text: bytes that are not UTF-8 are refused as the limits are.
    EXPECT_THROW(StoredSettings::SetString("bytes", "\xff\xfe"), std::runtime_error);
    EXPECT_FALSE(StoredSettings::HasKey("bytes"));
    // The reload shows that the refused values didn't reach the file either.
    Reopen();
    EXPECT_EQ(StoredSettings::GetString("kept"), "yes");
    EXPECT_FALSE(StoredSettings::HasKey("big"));
    EXPECT_FALSE(StoredSettings::HasKey("bytes"));
}

TEST_F(StoredSettingsTest, ADamagedFileIsKeptAsideNotOverwritten) {
    dir.Write(StoredSettings::kFileName, "{ not json");
    std::vector<std::string> errors;
    tw::EngineLog::SetEcho(false);
    int id = tw::EngineLog::Subscribe([&](const tw::LogMessage& m) { errors.push_back(m.text); });
    // The lookup inside Reopen reads the other, empty folder, so the single error expected below
    // comes from the HasKey that follows.
    Reopen();
    EXPECT_FALSE(StoredSettings::HasKey("x"));
    // The subscriber holds a reference to the local errors vector, so it must go before the test
    // returns.
    tw::EngineLog::Unsubscribe(id);
    tw::EngineLog::SetEcho(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read (not a JSON object)"), std::string::npos) << errors[0];
    StoredSettings::SetInt("fresh", 1);
    EXPECT_EQ(dir.Read(std::string(StoredSettings::kFileName) + ".damaged"), "{ not json");
}

}  // namespace

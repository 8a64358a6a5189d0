// An asset kind added by a module (as engine/<kind>/<Kind>Module.cpp does): bundles read it by
// name, decode it with its decoder and hand it out by kind, with no edit to the assets module.
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKinds.h"
#include "tests/engine/assets/AssetFixtures.h"

namespace {

// A list of numbers, one per line.
class NumberList : public tw::AssetObject {
public:
    // The value is computed from the name at compile time, so the class and its registration agree
    // on the kind through the word "numbers".
    static constexpr tw::AssetKind kKind = tw::AssetKindFromName("numbers");
    NumberList(std::string name, std::vector<int> values) : AssetObject(std::move(name)), values(std::move(values)) {}
    tw::AssetKind Kind() const override { return kKind; }

    static tw::AssetDecoded Decode(tw::DecodeInput& in) {
        std::vector<int> values;
        size_t at = 0;
        while (at < in.bytes.size()) {
            size_t end = in.bytes.find('\n', at);
            if (end == std::string::npos) end = in.bytes.size();
            std::string line = in.bytes.substr(at, end - at);
            // Just digits pass, so blank lines, signs, spaces and carriage returns are refused
            // before std::stoi sees them.
            if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) {
                return {tw::AssetCode::Malformed, "line " + std::to_string(values.size() + 1) + " is not a number"};
            }
            values.push_back(std::stoi(line));
            at = end + 1;
        }
        return std::unique_ptr<tw::AssetObject>(std::make_unique<NumberList>(std::move(in.name), std::move(values)));
    }

    std::vector<int> values;
};

class ModuleAssetKindTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Added once per process, like a module's kinds hook.
        if (!tw::AssetKinds::Instance().FindName("numbers")) {
            // The registry is one per process and refuses a name it already has, so without the
            // check above a second run of the suite, as with --gtest_repeat, would fail here.
            tw::AssetStatus added =
                tw::AssetKinds::Instance().Add({NumberList::kKind, "numbers", "NumberList", &NumberList::Decode});
            ASSERT_TRUE(added) << added.Message();
        }
    }
};

TEST_F(ModuleAssetKindTest, ABundleDecodesAndHandsOutTheAddedKind) {
    EXPECT_EQ(tw::ParseAssetKind("numbers"), NumberList::kKind);
    EXPECT_STREQ(tw::AssetKindName(NumberList::kKind), "numbers");

    // The bad object doesn't keep the bundle from opening; its decoding error comes when it is
    // taken.
    std::string bytes = twtest::BundleBytes("n", {{"primes", NumberList::kKind, "primes.txt", "2\n3\n5"},
                                                  {"bad", NumberList::kKind, "bad.txt", "2\nx"}});
    auto bundle = tw::AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), "n.kelpo3d");
    ASSERT_NE(bundle, nullptr);
    auto* primes = bundle->LoadAsset<NumberList>("primes");
    ASSERT_NE(primes, nullptr);
    EXPECT_EQ(primes->values, (std::vector<int>{2, 3, 5}));

    twtest::ErrorLog log;
    EXPECT_EQ(bundle->LoadAsset<NumberList>("bad"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("line 2 is not a number"), std::string::npos) << log.lines[0];
}

TEST_F(ModuleAssetKindTest, AKindThatClashesIsRefusedWithTheReason) {
    // Each row breaks one rule of an otherwise acceptable kind. "numbers" counts as taken because
    // the suite's setup added it.
    struct Case {
        const char* what;
        tw::AssetKindInfo info;
        const char* reason;
    } cases[] = {
        {"taken name", {tw::AssetKindFromName("other"), "numbers", "Other", &NumberList::Decode}, "clashes"},
        {"taken type name", {tw::AssetKindFromName("other"), "other", "Texture", &NumberList::Decode}, "clashes"},
        {"taken value", {tw::AssetKind::Texture, "other", "Other", &NumberList::Decode}, "clashes"},
        {"reserved name", {tw::AssetKindFromName("any"), "any", "Other", &NumberList::Decode}, "\"any\""},
        {"no decoder", {tw::AssetKindFromName("other"), "other", "Other", nullptr}, "no decoder"},
    };
    for (auto& c : cases) {
        tw::AssetStatus added = tw::AssetKinds::Instance().Add(c.info);
        EXPECT_EQ(added.Code(), tw::AssetCode::BadArgument) << c.what;
        EXPECT_NE(added.Message().find(c.reason), std::string::npos) << c.what << ": " << added.Message();
    }
    // Three of the rows used the name "other", so finding it here would mean that a refused kind
    // was added all the same.
    EXPECT_EQ(tw::AssetKinds::Instance().FindName("other"), nullptr);
}

}  // namespace

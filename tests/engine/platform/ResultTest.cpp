#include "engine/platform/PlatformResult.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

TEST(ResultTest, AFailureCarriesItsCodeAndMessageAndRefusesValueAccess) {
    PlatformResult<std::unique_ptr<int>> failed(PlatformCode::NotFound, "no such file 'a.zip'");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Code(), PlatformCode::NotFound);
    EXPECT_STREQ(ToString(failed.Code()), "NotFound");
    try {
        (void)failed.Take();
        FAIL() << "a failed result handed out a value";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no such file 'a.zip'"), std::string::npos) << e.what();
    }
    // A failure needs a code: "Ok" with no value would read as success and hold nothing.
    EXPECT_THROW(PlatformResult<int>(PlatformStatus::Ok()), std::logic_error);

    PlatformResult<std::unique_ptr<int>> held(std::make_unique<int>(7));
    ASSERT_TRUE(held);
    EXPECT_EQ(held.Code(), PlatformCode::Ok);
    EXPECT_EQ(*held.Take(), 7);
}

}  // namespace
}  // namespace tw

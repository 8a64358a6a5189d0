/*
 * Looks functions up in one library that loads and one that doesn't. Find writes into a typed
 * function pointer and Outcome gathers what went wrong, so a caller can look up several names and
 * check once at the end.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using tw::PlatformCode;
using tw::SharedLibrary;

TEST(SharedLibraryTest, FindsFunctionsAndNamesWhatIsMissing) {
    SharedLibrary libc("libc.so.6");
    decltype(&std::strlen) length = nullptr;
    libc.Find(length, "strlen");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("pond"), 4u);
    EXPECT_TRUE(libc.Outcome());

    void (*none)() = nullptr;
    libc.Find(none, "tw_no_such_function");
    // The second miss is added to the first: the message lists both names in call order.
    libc.Find(none, "tw_nor_this_one");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(libc.Outcome().Code(), PlatformCode::Unsupported);
    EXPECT_EQ(libc.Outcome().Message(), "libc.so.6 lacks tw_no_such_function, tw_nor_this_one");
}

TEST(SharedLibraryTest, AFileThatDoesNotLoadIsNotFoundWithTheLoadersReason) {
    SharedLibrary missing("libtw-not-installed.so.9");
    void (*fn)() = nullptr;
    missing.Find(fn, "anything");
    EXPECT_EQ(fn, nullptr);
    EXPECT_EQ(missing.Outcome().Code(), PlatformCode::NotFound);
    EXPECT_NE(missing.Outcome().Message().find("libtw-not-installed.so.9 doesn't load: "), std::string::npos);
}

}  // namespace

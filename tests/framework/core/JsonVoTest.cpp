#include "framework/core/JsonVo.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonVo, FirstWriteWinsInEveryMap) {
    JsonVo vo;
    EXPECT_EQ(vo.GetInt("n"), 0);
    EXPECT_EQ(vo.GetString("s"), std::nullopt);
    EXPECT_FALSE(vo.GetAction("a"));

    int calls = 0;
    vo.SetInt("n", 1);
    vo.SetInt("n", 2);
    vo.SetString("s", "first");
    vo.SetString("s", "second");
    vo.SetString("empty", "");
    vo.SetAction("a", [&] { calls += 1; });
    vo.SetAction("a", [&] { calls += 100; });

    EXPECT_EQ(vo.GetInt("n"), 1);
    EXPECT_EQ(vo.GetString("s"), "first");
    EXPECT_EQ(vo.GetString("empty"), "");
    ASSERT_TRUE(vo.GetAction("a"));
    vo.GetAction("a")();
    EXPECT_EQ(calls, 1);
    // The maps are separate: an int key says nothing about a text of the same name.
    EXPECT_EQ(vo.GetString("n"), std::nullopt);
    EXPECT_EQ(vo.GetInt("s"), 0);
}

}  // namespace

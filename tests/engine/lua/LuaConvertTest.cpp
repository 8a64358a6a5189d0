// Value conversions at the C++/Lua boundary.
#include <gmock/gmock.h>

#include <limits>

#include "LuaFixture.h"
#include "ToyClasses.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

// The toy classes are bound in the constructor, so M_Test and Vec2 exist before a test body runs
// its first chunk.
class LuaConvertTest : public LuaFixture {
protected:
    LuaConvertTest() { BindToys(lua); }
};

// A double is exact for whole numbers just up to 2^53, so 64-bit values cross as decimal text to
// keep all their digits.
TEST_F(LuaConvertTest, SixtyFourBitIntegersCrossAsDecimalText) {
    EXPECT_EQ(Eval<std::string>("type(M_Test.Calc.Big())"), "string");
    EXPECT_EQ(Eval<std::string>("M_Test.Calc.Big()"), "9223372036854775807");
    // The argument is -2^62, and doubling it gives -2^63, the smallest int64, so the result sits
    // exactly on the limit.
    EXPECT_EQ(Eval<std::string>("M_Test.Calc.Twice64('-4611686018427387904')"), "-9223372036854775808");
    EXPECT_EQ(Eval<std::string>("M_Test.Calc.Twice64(21)"), "42");  // an integral number is taken too

    lua.Set("text", std::string("-9223372036854775808"));
    EXPECT_EQ(lua.Get<int64_t>("text"), std::numeric_limits<int64_t>::min());
    lua.Set("text", std::string("18446744073709551615"));
    EXPECT_EQ(lua.Get<uint64_t>("text"), std::numeric_limits<uint64_t>::max());

    // Text that isn't wholly a number, empty text and fractions are the wrong kind.
    // 9223372036854775808 is well formed but one above the int64 maximum, so it gets the range
    // message instead.
    const std::pair<const char*, const char*> bad[] = {
        {"M_Test.Calc.Twice64('12x')", "int64 (decimal text) expected, got string"},
        {"M_Test.Calc.Twice64('')", "int64 (decimal text) expected"},
        {"M_Test.Calc.Twice64('9223372036854775808')", "value out of range for int64"},
        {"M_Test.Calc.Twice64(1.5)", "int64 (decimal text) expected, got number"},
    };
    for (const auto& [code, message] : bad) EXPECT_THAT(ErrorOf(code), HasSubstr(message)) << code;
}

TEST_F(LuaConvertTest, ByteArraysKeepEmbeddedZeros) {
    // The doubled backslashes leave the escapes to Lua, so the chunk itself holds no zero byte.
    // The result is five bytes: a, 0, b, 0, 255.
    Run("bytes = M_Test.Calc.EchoBytes('a\\0b\\0\\255')");
    EXPECT_EQ(Eval<int>("#bytes"), 5);
    EXPECT_TRUE(Eval<bool>("bytes:byte(2) == 0 and bytes:byte(5) == 255"));
    auto back = lua.Get<std::vector<uint8_t>>("bytes");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (std::vector<uint8_t>{'a', 0, 'b', 0, 255}));
    EXPECT_EQ(Eval<int>("#M_Test.Calc.Echo('x\\0y')"), 3);  // std::string too
}

TEST_F(LuaConvertTest, NumbersAreRangeCheckedAndStringsCoerceLikeLua) {
    lua.Set("n", 300);
    // 300 is above the uint8_t maximum of 255, so the read gives no value instead of wrapping to
    // 44; int16_t has room for it.
    EXPECT_FALSE(lua.Get<uint8_t>("n").has_value());
    EXPECT_EQ(lua.Get<int16_t>("n"), 300);
    Run("n = -2.75");
    EXPECT_EQ(lua.Get<int>("n"), -2);  // truncated toward zero
    Run("n = 0/0");
    EXPECT_FALSE(lua.Get<int>("n").has_value());
    Run("n = '12'");
    EXPECT_EQ(lua.Get<int>("n"), 12);
    EXPECT_EQ(Eval<std::string>("M_Test.Calc.Echo(12)"), "12");
    EXPECT_EQ(Eval<std::string>("type(M_Test.Calc.Echo(12))"), "string");
    Run("flag = nil");
    // An unset global reads as false, not as a missing value, following Lua's rule that nil is
    // falsy.
    EXPECT_EQ(lua.Get<bool>("flag"), false);
    EXPECT_EQ(Eval<int>("M_Test.Mood.Angry"), static_cast<int>(Mood::Angry));
}

TEST_F(LuaConvertTest, ContainersCrossAsTables) {
    EXPECT_EQ(Eval<int>("M_Test.Calc.Sum({1, 2, 3, 4})"), 10);
    // One element of the wrong kind rejects the whole table, and the message names the container
    // type, not the element.
    EXPECT_THAT(ErrorOf("M_Test.Calc.Sum({1, 'two'})"), HasSubstr("(table of int32 expected, got table)"));
    lua.Set("list", std::vector<std::string>{"a", "b"});
    EXPECT_EQ(Eval<std::string>("list[1] .. list[2] .. #list"), "ab2");
    lua.Set("grid", std::vector<std::vector<int>>{{1, 2}, {3}});
    EXPECT_EQ(Eval<int>("grid[1][2] + grid[2][1]"), 5);
    lua.Set("scores", std::map<std::string, int>{{"ann", 3}, {"bob", 5}});
    EXPECT_EQ(Eval<int>("scores.ann + scores.bob"), 8);
    auto scores = lua.Get<std::map<std::string, int>>("scores");
    ASSERT_TRUE(scores.has_value());
    EXPECT_EQ(scores->at("bob"), 5);
    Run("pair = {1, 2}");
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // in the template lists.
    EXPECT_EQ((lua.Get<std::array<int, 2>>("pair")), (std::array<int, 2>{1, 2}));
    // The length has to match: two elements are refused for an array of three, not padded.
    EXPECT_FALSE((lua.Get<std::array<int, 3>>("pair")).has_value());
    EXPECT_EQ(Eval<std::string>("select(2, M_Test.Calc.Pair())"), "two");  // tuples return several values
}

TEST_F(LuaConvertTest, ValueTablesUseNamedFieldsAndTheInstalledConstructor) {
    // The midpoint of y = 2 and y = 6 is 4, so a table with field names and a positional one were
    // both understood.
    EXPECT_EQ(Eval<double>("M_Test.Calc.Mid({x = 0, y = 2}, {4, 6}).y"), 4.0);  // named or positional
    EXPECT_EQ(Eval<double>("M_Test.Calc.Mid(Vec2(2), Vec2.New(4, 4)).x"),
              3.0);  // missing y takes its default
    // Lua compares two distinct tables by identity, so this holds just because equality is defined
    // for the values.
    EXPECT_TRUE(Eval<bool>("M_Test.Calc.Mid(Vec2(1, 1), Vec2(3, 3)) == Vec2(2, 2)"));
    EXPECT_EQ(Eval<std::string>("tostring(Vec2(1.5, -2))"), "Vec2(1.5, -2)");
    // Functions added to the constructor table later are methods of every value, pushed ones included.
    Run("function Vec2.Sum(v) return v.x + v.y end");
    // The midpoint is (2, 3), whose sum is 5; the value comes from C++ and still finds the method
    // added by the script.
    EXPECT_EQ(Eval<double>("M_Test.Calc.Mid(Vec2(1, 1), Vec2(3, 5)):Sum()"), 5.0);
    EXPECT_THAT(ErrorOf("M_Test.Calc.Mid({x = 'a'}, {})"), HasSubstr("(Vec2 expected, got table)"));
}

}  // namespace
}  // namespace tw::test

// Class registration as scripts see it: base chains, namespaces, constructors, overloads,
// read-only members, and the boundary between C++ exceptions and Lua errors.
#include <gmock/gmock.h>

#include "LuaFixture.h"
#include "ToyClasses.h"
#include "engine/lua/LuaErrors.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

class LuaClassTest : public LuaFixture {
protected:
    LuaClassTest() { BindToys(lua); }
};

TEST_F(LuaClassTest, DerivedObjectReachesBaseMembersAndKnowsItsClasses) {
    Run("sq = M_Test.Square(3)");
    EXPECT_EQ(Eval<std::string>("sq:Describe()"), "I am square");  // base method
    EXPECT_EQ(Eval<int>("sq.sides"), 4);                           // base field
    EXPECT_EQ(Eval<double>("sq:Area()"), 9.0);                     // virtual through the base entry
    EXPECT_EQ(Eval<double>("sq.side"), 3.0);                       // own property
    EXPECT_TRUE(Eval<bool>("sq:IsA(M_Test.Shape) and sq:IsA('M_Test.Square')"));
    EXPECT_FALSE(Eval<bool>("M_Test.Shape():IsA(M_Test.Square)"));
    EXPECT_FALSE(Eval<bool>("sq:IsA('M_Test.Nothing')"));
    EXPECT_TRUE(Eval<bool>("sq.noSuchMember == nil"));
    // Base statics are reachable through the derived class table.
    EXPECT_EQ(Eval<std::string>("M_Test.Square.New(2):Describe()"), "I am square");
}

TEST_F(LuaClassTest, NamespacesAreCreatedAndExtended) {
    Run("Preexisting = { keep = 1 }");
    LuaBinder bind(lua);
    struct Gadget {};
    bind.Class<Gadget>("Preexisting.Inner.Calc2");  // extends a script's table, creates the middle one
    bind.Namespace("M_Test.Empty");
    EXPECT_EQ(Eval<int>("Preexisting.keep"), 1);
    EXPECT_EQ(Eval<std::string>("type(Preexisting.Inner.Calc2)"), "table");
    EXPECT_EQ(Eval<std::string>("type(M_Test.Empty)"), "table");
    EXPECT_EQ(Eval<std::string>("type(M_Test.Shape) .. type(M_Test.Calc)"), "tabletable");
    EXPECT_EQ(Eval<std::string>("tostring(M_Test.Square)"), "class M_Test.Square");
}

TEST_F(LuaClassTest, ConstructorsChooseTheirFormAndMakeLuaOwnedObjects) {
    EXPECT_EQ(Eval<std::string>("M_Test.Shape().name"), "shape");
    EXPECT_EQ(Eval<std::string>("M_Test.Shape('circle').name"), "circle");
    EXPECT_EQ(Eval<std::string>("M_Test.Shape.New('oval').name"), "oval");
    EXPECT_THAT(ErrorOf("M_Test.Calc()"), HasSubstr("M_Test.Calc has no constructor"));

    lua.FullGc();
    int before = Shape::alive;
    Run("kept = M_Test.Shape('kept')");
    EXPECT_EQ(Shape::alive, before + 1);
    Run("kept = nil");
    lua.FullGc();
    EXPECT_EQ(Shape::alive, before);
}

struct OverloadCase {
    const char* call;
    const char* expected;
};

TEST_F(LuaClassTest, OverloadsAreChosenByArityThenByArgumentKinds) {
    const OverloadCase cases[] = {
        {"M_Test.Calc.Add(1, 2)", "3"},
        {"M_Test.Calc.Add('a', 'b')", "ab"},
        {"M_Test.Calc.Add(1, 2, 3)", "6"},
        {"M_Test.Calc.Kind(1.5)", "number"},
        {"M_Test.Calc.Kind('x')", "string"},
        {"M_Test.Calc.Kind(false)", "boolean"},
        {"M_Test.Calc.Kind(M_Test.Shape())", "shape"},
        {"M_Test.Calc.Kind(M_Test.Square(1))", "square"},  // the closest class wins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval<std::string>("tostring(" + std::string(c.call) + ")"), c.expected) << c.call;
    }
    EXPECT_THAT(ErrorOf("M_Test.Calc.Add(true, false)"),
                HasSubstr("no form of 'M_Test.Calc.Add' takes (boolean, boolean)"));
    EXPECT_THAT(ErrorOf("M_Test.Calc.Add(1)"), HasSubstr("'M_Test.Calc.Add' has no form taking 1 arguments"));
    EXPECT_THAT(ErrorOf("M_Test.Calc.Echo({})"),
                HasSubstr("bad argument #1 to 'M_Test.Calc.Echo' (string expected, got table)"));
    // A function named at compile time takes the same checks.
    EXPECT_EQ(Eval<int>("M_Test.Calc.Triple(4)"), 12);
    EXPECT_THAT(ErrorOf("M_Test.Calc.Triple('x')"),
                HasSubstr("bad argument #1 to 'M_Test.Calc.Triple' (int32 expected, got string)"));
    EXPECT_THAT(ErrorOf("M_Test.Calc.Add(1, 2^40)"),
                HasSubstr("bad argument #2 to 'M_Test.Calc.Add' (value out of range for int32)"));
}

TEST_F(LuaClassTest, OptionalParametersTakeNilOrNothing) {
    Run("sq = M_Test.Square(2)");
    const OverloadCase cases[] = {
        {"M_Test.Calc.Label(3)", "#3"},
        {"M_Test.Calc.Label(3, nil)", "#3"},
        {"M_Test.Calc.Label(3, 'n')", "n3"},
        {"M_Test.Calc.Label(3, 4, '/')", "3/4"},  // another form, of more parameters, still chosen
        {"sq:Tag()", "square:none"},
        {"sq:Tag(nil, nil)", "square:none"},
        {"sq:Tag('a', nil)", "square:a"},
        {"sq:Tag(nil, {'x', 'y'})", "square:none+x+y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval<std::string>("tostring(" + std::string(c.call) + ")"), c.expected) << c.call;
    }
    // A required parameter still refuses nil, and a wrong kind in an optional place is an error.
    EXPECT_THAT(ErrorOf("M_Test.Calc.Label(nil)"), HasSubstr("bad argument #1 to 'M_Test.Calc.Label' (int32 expected, got nil)"));
    EXPECT_THAT(ErrorOf("sq:Tag('a', 5)"),
                HasSubstr("bad argument #2 to 'M_Test.Square.Tag' (table of string expected, got number)"));
    EXPECT_THAT(ErrorOf("M_Test.Calc.Label()"), HasSubstr("its forms are (int32, string or nil), (int32, int32, string)"));
}

struct WriteCase {
    const char* code;
    const char* message;
};

TEST_F(LuaClassTest, ReadOnlyMembersRejectWritesFromScripts) {
    Run("sq = M_Test.Square(2)");
    const WriteCase cases[] = {
        {"sq.kind = 'circle'", "M_Test.Square.kind is read-only"},
        {"sq.version = 8", "M_Test.Square.version is read-only"},  // const field, through the base
        {"sq.Describe = 1", "M_Test.Square.Describe is read-only"},
        {"sq.unknown = 1", "M_Test.Square has no member 'unknown'"},
        {"M_Test.Calc.VERSION = 4", "M_Test.Calc.VERSION is read-only"},
        {"M_Test.Calc.Add = nil", "M_Test.Calc.Add is read-only"},
        {"M_Test.Calc.Other = 1", "M_Test.Calc has no static member 'Other'"},
        {"M_Test.Mood.Calm = 5", "M_Test.Mood.Calm is read-only"},
        {"sq.side = 'wide'", "bad value for 'M_Test.Square.side' (number expected, got string)"},
    };
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.message)) << c.code;
    // Reads still see the original values, and writable members take writes.
    EXPECT_EQ(Eval<int>("M_Test.Calc.VERSION"), 3);
    EXPECT_EQ(Eval<int>("M_Test.Mood.Angry"), 2);
    Run("sq.side = 5; sq.name = 'renamed'");
    EXPECT_EQ(Eval<double>("sq:Area()"), 25.0);
    EXPECT_EQ(Eval<std::string>("sq.name"), "renamed");
    // The real metatables stay out of reach.
    EXPECT_EQ(Eval<std::string>("getmetatable(sq)"), "M_Test.Square");
}

TEST_F(LuaClassTest, CppExceptionBecomesLuaErrorWithItsMessage) {
    EXPECT_THAT(ErrorOf("M_Test.Calc.Fail()"), HasSubstr("M_Test.Calc.Fail: disk full"));
    // From a setter too, and the script position is named.
    Run("sq = M_Test.Square(1)");
    EXPECT_THAT(ErrorOf("sq.side = -1"), HasSubstr("M_Test.Square.side: a side must not be negative"));
    EXPECT_THAT(ErrorOf("M_Test.Calc.Fail()"), HasSubstr("probe:"));
    EXPECT_EQ(Eval<double>("sq.side"), 1.0);
}

TEST_F(LuaClassTest, LuaErrorsUnwindCppFramesAndRunDestructors) {
    ASSERT_EQ(Tracked::live, 0);
    // The first argument is converted (a Tracked is alive) before the second raises.
    EXPECT_THAT(ErrorOf("M_Test.Calc.TrackThenNumber('t', 'not a number')"), HasSubstr("bad argument #2"));
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(Eval<std::string>("M_Test.Calc.TrackThenNumber('t', 5)"), "t5");
    EXPECT_EQ(Tracked::live, 0);

    // A raw function raising through the layer's error helper with a live local.
    lua_pushcfunction(lua.Raw(), [](lua_State* L) -> int {
        Tracked local;
        LuaRaise(L, "raised with a local alive");
    });
    lua_setglobal(lua.Raw(), "RaiseWithLocal");
    EXPECT_THAT(ErrorOf("RaiseWithLocal()"), HasSubstr("raised with a local alive"));
    EXPECT_EQ(Tracked::live, 0);
}

TEST_F(LuaClassTest, MethodsCheckTheirSelf) {
    EXPECT_THAT(ErrorOf("local sq = M_Test.Square(1); sq.Grow(2)"),
                HasSubstr("M_Test.Square.Grow: needs a M_Test.Square object as self, got number"));
    EXPECT_THAT(ErrorOf("M_Test.Square(1).Grow(M_Test.Shape(), 1)"), HasSubstr("got M_Test.Shape"));
}

}  // namespace
}  // namespace tw::test

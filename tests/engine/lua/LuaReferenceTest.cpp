// The scripting reference and Engine.Describe are written from what was registered: forms with
// their parameter names and kinds, overloads, read-only marks, values, bases, and the entries
// still without a description. Also the warning for a misspelt member.
#include <gtest/gtest.h>

#include <string>

#include "LuaFixture.h"
#include "engine/lua/EngineModuleParts.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaReference.h"

namespace tw::test {

namespace {

// Registers a small set of described classes and checks what can be read back from the
// registrations: a reference page, editor annotations, the tables from Engine.Describe and
// warnings for unknown members. The fixture's constructor binds everything once per test, and the
// tests then compare the output with those declarations. Changing a name, type or description
// there therefore means changing the expected texts below.
struct Gauge {
    int level = 3;
    const int limit = 9;
    int Raise(int by) { return level += by; }
    // Bound under the name Raise as well, so that one Lua name has two forms. With clamp, a target
    // of 12 stops at the limit of 9; without it the level becomes 12.
    int RaiseTo(int to, bool clamp) { return level = clamp && to > limit ? limit : to; }
    static int Count() { return 2; }
};

// Adds one field of its own, so that own and inherited members can be told apart in the listings.
struct Dial : Gauge {
    std::string label = "dial";
};

// The gap between the values makes sure that the printed numbers are those of the enumerators and
// not their positions.
enum class Tone { Low = 1, High = 4 };

class ReferenceTest : public LuaFixture {
protected:
    // Some descriptions are left out on purpose, because the page has to list and count them.
    // Describing Count or Dial's constructor here would change the expected total of three.
    ReferenceTest() {
        LuaBinder bind(lua);
        bind.Namespace("Kit", "Measuring things");
        bind.Class<Gauge>("Kit.Gauge", "A level between zero and a limit")
            .Constructor<>("A gauge at level 3")
            .Method("Raise", &Gauge::Raise, {"Adds to the level and returns it", {"by"}})
            .Method("Raise", &Gauge::RaiseTo, LuaOptional(false), {"Sets the level", {"to", "clamp"}})
            .Field("level", &Gauge::level, "The current level")
            .Field("limit", &Gauge::limit, "The highest level")
            .StaticMethod("Count", &Gauge::Count)  // left without a description
            .Constant("MAX", 9, "The limit of every gauge");
        bind.Class<Dial, Gauge>("Kit.Dial", "A gauge with a label")
            .Constructor<>()
            .Field("label", &Dial::label, "Its label");
        // High has no description, yet it is not counted as missing.
        bind.Enum<Tone>("Kit.Tone", "Pitches").Value("Low", Tone::Low, "Low").Value("High", Tone::High);
        // Registers Engine.Describe for scripts. It also brings in the Engine entry, the third one
        // the page reports as lacking a description.
        enginelua::RegisterDescribe(bind);
    }
};

TEST_F(ReferenceTest, PageListsFormsKindsValuesBasesAndMissingDescriptions) {
    std::string page = WriteScriptingReference(lua);
    // Signatures combine the bound C++ types with the declared names. The LuaOptional default for
    // clamp is what turns its kind into "boolean or nil".
    const char* expected[] = {
        "## `Kit.Gauge`",
        "A level between zero and a limit",
        "| (constructor) | constructor | `Kit.Gauge()` | A gauge at level 3 |",
        "| Raise | method | `:Raise(by: int32)` → int32 | Adds to the level and returns it |",
        "| Raise | method | `:Raise(to: int32, clamp: boolean or nil)` → int32 | Sets the level |",
        "| level | property | `.level`: int32 | The current level |",
        "| limit | property, read-only | `.limit`: int32 | The highest level |",
        "| Count | static method | `Kit.Gauge.Count()` → int32 | *no description yet* |",
        "| MAX | constant | `Kit.Gauge.MAX = 9` | The limit of every gauge |",
        "*class*, base [`Kit.Gauge`](#Kit.Gauge)",
        "| Low | value | `Kit.Tone.Low = 1` | Low |",
        "| High | value | `Kit.Tone.High = 4` |  |",  // values are told by their enumeration
        "**3 entries have no description yet** (marked *no description yet* below): `Engine`, `Kit.Dial.New`, "
        "`Kit.Gauge.Count`.",
        "`ninja -C build scripting_reference_doc`",
    };
    for (const char* line : expected) EXPECT_NE(page.find(line), std::string::npos) << line << "\n" << page;
}

TEST_F(ReferenceTest, AnnotationsRunInABareStateAndCarryTheDeclarations) {
    std::string text = WriteScriptingAnnotations(lua);
    // For an overloaded method, the first form becomes the function stub and the second an
    // overload line that spells out self. The page's int32 appears as integer here.
    const char* expected[] = {
        "---@class Kit.Dial : Kit.Gauge\n",
        "---@field limit integer (read-only) The highest level\n",
        "---@field MAX number (read-only) 9 The limit of every gauge\n",
        "---@overload fun(self: Kit.Gauge, to: integer, clamp?: boolean): integer\n"
        "---@param by integer\n---@return integer\nfunction Kit.Gauge:Raise(by) end\n",
        "---@return integer\nfunction Kit.Gauge.Count() end\n",
        "---@enum Kit.Tone\nKit.Tone = {\n    ---Low\n    Low = 1,\n    High = 4,\n}\n",
        "---@param x any\n---@return boolean\nfunction IsNull(x) end\n",
    };
    for (const char* part : expected) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    // This state has no libraries and no bindings, so the text must create tables such as Kit
    // before it can put functions into them.
    lua_State* L = luaL_newstate();
    int status = luaL_loadbuffer(L, text.data(), text.size(), "annotations");
    if (status == 0) status = lua_pcall(L, 0, 0, 0);
    // The error message lives on this state's stack, so it has to be read before the state is
    // closed.
    EXPECT_EQ(status, 0) << lua_tostring(L, -1) << "\n" << text;
    lua_close(L);
}

TEST_F(ReferenceTest, DescribeListsOwnThenInheritedMembers) {
    // The class table, its registered name and an instance are all accepted and must lead to the
    // same members. The helper returns the first match, so for Raise it finds the form registered
    // first, with the single parameter by.
    Run(R"lua(
        local function find(list, owner, name)
            for _, m in ipairs(list) do
                if m.owner == owner and m.name == name then return m end
            end
        end
        for _, subject in ipairs({Kit.Dial, "Kit.Dial", Kit.Dial.New()}) do
            local members = Engine.Describe(subject)
            assert(members[1].owner == "Kit.Dial" and find(members, "Kit.Dial", "label"), "own members first")
            local raise = find(members, "Kit.Gauge", "Raise")
            assert(raise.kind == "method" and raise.signature == "(by: int32)" and raise.returns == "int32")
            assert(raise.description == "Adds to the level and returns it")
            local limit = find(members, "Kit.Gauge", "limit")
            assert(limit.readOnly == true and limit.type == "int32")
            assert(find(members, "Kit.Gauge", "level").readOnly == false)
            assert(find(members, "Kit.Gauge", "MAX").value == "9")
        end
        assert(Engine.Describe("Kit.Tone")[2].value == "4")
        assert(find(Engine.Describe("_G"), "", "IsNull").kind == "function")
    )lua");
    // An unknown name and a value of the wrong kind fail with different messages.
    EXPECT_NE(ErrorOf("Engine.Describe('Kit.Nothing')").find("nothing is registered as 'Kit.Nothing'"),
              std::string::npos);
    EXPECT_NE(ErrorOf("Engine.Describe(42)").find("needs a registered class"), std::string::npos);
}

TEST_F(ReferenceTest, MisspeltMemberWarnsOncePerNameWhenAsked) {
    // Both misspellings are deliberate: lable is read from an instance and Cuont from the class
    // table.
    Run("local d = Kit.Dial.New(); local _ = d.lable; _ = Kit.Dial.Cuont");
    EXPECT_TRUE(log.errors.empty()) << "no warning unless asked for";

    lua.Classes().SetWarnUnknownMembers(true);
    // The loop makes six bad reads of two names, so two warnings are expected. The final read of
    // label is correct and adds none.
    Run("local d = Kit.Dial.New(); for i = 1, 3 do local _ = d.lable; _ = Kit.Dial.Cuont end; _ = d.label");
    // ASSERT stops the test here if the count is wrong, because the next lines index both entries.
    ASSERT_EQ(log.errors.size(), 2u) << ::testing::PrintToString(log.errors);
    EXPECT_NE(log.errors[0].find("Kit.Dial has no member 'lable'"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("Kit.Dial has no static member 'Cuont'"), std::string::npos) << log.errors[1];
}

}  // namespace

}  // namespace tw::test

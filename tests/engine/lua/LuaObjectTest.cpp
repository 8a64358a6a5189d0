// Native objects in scripts: engine objects held by handle (and destroyed under the script's feet),
// Lua-owned plain objects, equality of handles and IsNull.
#include <gmock/gmock.h>

#include "LuaFixture.h"
#include "ToyClasses.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;

class LuaObjectTest : public LuaFixture {
protected:
    LuaObjectTest() {
        BindToys(lua);
        lua.Set("hero", Ref<Hero>(hero.get()));
        lua.Set("foe", Ref<Actor>(foe.get()));
    }

    std::unique_ptr<Hero> hero = std::make_unique<Hero>("Ann");
    std::unique_ptr<Actor> foe = std::make_unique<Actor>("Bob");
};

TEST_F(LuaObjectTest, EngineObjectIsPushedAsItsMostDerivedClass) {
    // Handed over as Ref<Actor>, seen as the registered Hero.
    lua.Set("asActor", Ref<Actor>(hero.get()));
    EXPECT_TRUE(Eval<bool>("asActor:IsA(M_Test.Hero)"));
    EXPECT_EQ(Eval<int>("asActor.level"), 1);
    // An unregistered subclass is seen as its closest registered class.
    struct Squire : Hero {
        using Hero::Hero;
    };
    Squire squire("Dan");
    lua.Set("squire", Ref<Actor>(&squire));
    EXPECT_EQ(Eval<std::string>("tostring(squire):match('^[%w_.]+')"), "M_Test.Hero");
    EXPECT_EQ(Eval<int>("squire.level"), 1);
    EXPECT_EQ(Eval<std::string>("hero:Greet(foe)"), "Ann greets Bob");
    EXPECT_EQ(Eval<std::string>("hero:Greet(nil)"), "Ann greets nobody");
    Run("hero:Rename('Cid'); hero.health = 3");
    EXPECT_EQ(hero->Name(), "Cid");
    EXPECT_EQ(hero->health, 3);
    EXPECT_THAT(
        ErrorOf("hero:Greet(M_Test.Shape())"),
        HasSubstr("bad argument #1 to 'M_Test.Actor.Greet' (M_Test.Actor expected, got M_Test.Shape)"));
}

TEST_F(LuaObjectTest, HandlesOfOneObjectCompareEqual) {
    lua.Set("again", Ref<Actor>(hero.get()));
    EXPECT_TRUE(Eval<bool>("hero == again"));
    EXPECT_TRUE(Eval<bool>("rawequal(hero, again)"));  // a live object keeps one box
    EXPECT_FALSE(Eval<bool>("hero == foe"));
    EXPECT_FALSE(Eval<bool>("hero == nil"));
    Run("byObject = { [hero] = 'ann' }");
    lua.Set("third", Ref<Hero>(hero.get()));
    EXPECT_EQ(Eval<std::string>("byObject[third]"), "ann");
}

TEST_F(LuaObjectTest, DestroyedObjectReadsAsNullAndPushesAsNil) {
    EXPECT_FALSE(Eval<bool>("IsNull(hero)"));
    EXPECT_TRUE(Eval<bool>("IsNull(nil) and not IsNull(0) and not IsNull(M_Test.Shape())"));
    lua.Set("kept", Ref<Hero>(hero.get()));
    hero->Kill();
    EXPECT_TRUE(Eval<bool>("IsNull(hero) and IsNull(kept)"));
    EXPECT_TRUE(Eval<bool>("hero == kept"));  // destroyed equals destroyed, like handles
    EXPECT_FALSE(Eval<bool>("hero == foe"));
    EXPECT_THAT(Eval<std::string>("tostring(hero)"), HasSubstr("(destroyed)"));

    // A held box never compares equal to nil with ==; its Equals method is the engine's equality.
    EXPECT_FALSE(Eval<bool>("hero == nil"));
    EXPECT_TRUE(Eval<bool>("hero:Equals(nil) and hero:Equals() and kept:Equals(hero)"));
    EXPECT_FALSE(Eval<bool>("foe:Equals(nil) or foe:Equals(hero) or hero:Equals(foe)"));
    EXPECT_TRUE(Eval<bool>("foe:Equals(foe)"));

    lua.Set("fresh", Ref<Hero>(hero.get()));
    EXPECT_TRUE(Eval<bool>("fresh == nil"));
    // Scripts that hand a destroyed object back get nil on the C++ side too.
    auto back = lua.Get<Ref<Actor>>("kept");
    ASSERT_FALSE(back.has_value());
}

TEST_F(LuaObjectTest, TouchingDestroyedObjectRaisesNamingClassAndMember) {
    foe.reset();  // the object's memory is gone, not only marked
    const std::pair<const char*, const char*> cases[] = {
        {"foe:Rename('x')", "M_Test.Actor.Rename: the M_Test.Actor object has been destroyed"},
        {"return foe.name", "M_Test.Actor.name: the M_Test.Actor object has been destroyed"},
        {"foe.health = 1", "M_Test.Actor.health: the M_Test.Actor object has been destroyed"},
        {"hero:Greet(foe)",
         "bad argument #1 to 'M_Test.Actor.Greet' (M_Test.Actor object has been destroyed)"},
    };
    for (const auto& [code, message] : cases) EXPECT_THAT(ErrorOf(code), HasSubstr(message)) << code;
    EXPECT_TRUE(Eval<bool>("foe:IsA(M_Test.Actor)"));  // the class is still known
}

TEST_F(LuaObjectTest, LuaOwnedObjectSharesOwnershipWithCpp) {
    lua.FullGc();
    int before = Shape::alive;
    Run("made = M_Test.Calc.MakeSquare(2)");
    auto shared = lua.Get<std::shared_ptr<Square>>("made");
    ASSERT_TRUE(shared.has_value() && *shared);
    EXPECT_EQ((*shared)->Area(), 4.0);
    Run("made = nil");
    lua.FullGc();
    EXPECT_EQ(Shape::alive, before + 1);  // C++ still holds it
    lua.Set("back", *shared);
    EXPECT_EQ(Eval<double>("back.side"), 2.0);
    shared.reset();
    Run("back = nil");
    lua.FullGc();
    EXPECT_EQ(Shape::alive, before);
    // An engine object cannot be taken as shared ownership.
    EXPECT_FALSE(lua.Get<std::shared_ptr<Actor>>("foe").has_value());
}

}  // namespace
}  // namespace tw::test

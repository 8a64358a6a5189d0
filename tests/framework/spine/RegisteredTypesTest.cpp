// Every component type a module registers can be authored in a template file, copied with the
// template, and reached from Lua by its type name. Registering a type is all a kind needs to be
// covered here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/ModuleRegistry.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneFile.h"
#include "engine/lua/LuaNative.h"
#include "framework/luabridge/LuaClientEx.h"

namespace {

TEST(RegisteredTypesTest, EveryComponentTypeIsAuthoredCopiedAndReachedFromLua) {
    tw::Runtime rt;
    tw::SceneObject* luaObject = rt.ActiveScene().CreateObject("Lua");
    auto* client = luaObject->AddComponent<M_Logic::LuaClientEx>();
    ASSERT_NE(client->State(), nullptr);
    lua_State* L = client->State()->Raw();

    std::set<std::string> checked;
    for (const tw::TypeInfo* type : tw::TypeRegistry::Instance().All()) {
        if (!type->factory || tw::TypeRegistry::Instance().IsA(type->name, "Transform")) continue;
        SCOPED_TRACE(type->name);
        // Inactive, so the copy gets no creation hooks: the test is about the type's table only.
        tw::Json file = {{"name", "Holder"},
                         {"active", false},
                         {"transform", {{"type", "RectTransform"}}},
                         {"components", tw::Json::array({{{"type", type->name}}})}};
        std::unique_ptr<tw::SceneObject> authored;
        try {
            authored = tw::SceneFile::LoadObject(file, "holder.json");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "can't be authored: " << e.what();
            continue;
        }
        tw::Component* original = authored->GetComponentByName(type->name);
        ASSERT_NE(original, nullptr);

        tw::SceneObject* copy = tw::Instantiate(*authored);
        ASSERT_NE(copy, nullptr) << "can't be copied";
        tw::Component* copied = copy->GetComponentByName(type->name);
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, original);
        tw::RefContext refs{[](const tw::Object*) { return tw::Json(); }, {}};
        EXPECT_EQ(tw::TypeRegistry::Instance().SaveFields(*copied, refs),
                  tw::TypeRegistry::Instance().SaveFields(*original, refs));

        tw::LuaPush(L, copy);
        lua_setglobal(L, "holder");
        std::string check = "local c = holder:GetComponent('" + type->name +
                            "'); assert(c ~= nil, 'no component'); assert(not IsNull(c), 'reads as null')";
        EXPECT_TRUE(client->State()->DoString(check, type->name)) << "can't be reached from Lua";
        tw::DestroyImmediate(copy);
        checked.insert(type->name);
    }
    // One type of each of a few modules: the build's list of registration points did reach here.
    for (const char* name : {"M_Component.LogicSetting", "M_Logic.ResMgr", "M_Component.UIElements",
                             "M_Logic.SocketMgr", "M_Component.AppEnter"})
        EXPECT_TRUE(checked.count(name)) << name;
}

}  // namespace

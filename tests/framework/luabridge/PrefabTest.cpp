// UI template instances: PrefabMgr's one instance per name, and LuaResHandler placing it.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/G.h"
#include "framework/resources/PrefabMgr.h"
#include "framework/ui/LayerMgr.h"

namespace twtest {
namespace {

// Checks how UI templates are instantiated, shared, placed and removed, with a fresh boot before
// each test. The placement tests hand over to functions in the game's prefab_cases.lua, while the
// others call the prefab manager from C++ to follow object lifetimes and logged errors.
class PrefabTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(PrefabTest, ByLayerUnderTheLayerWithZeroSizeDelta) {
    Case("prefab", "ByLayerUnderTheLayerWithZeroSizeDelta");
}
TEST_F(PrefabTest, ByParentAsAChildPlacedAtTheOrigin) {
    Case("prefab", "ByParentAsAChildPlacedAtTheOrigin");
}
TEST_F(PrefabTest, WithoutParentItStaysWhereItIs) {
    Case("prefab", "WithoutParentItStaysWhereItIs");
}
TEST_F(PrefabTest, OneInstancePerTemplateName) {
    Case("prefab", "OneInstancePerTemplateName");
}
TEST_F(PrefabTest, AfterRemovalAFreshCopy) {
    Case("prefab", "AfterRemovalAFreshCopy");
}
TEST_F(PrefabTest, UnknownLayerIdGoesUnderTheUIRoot) {
    Case("prefab", "UnknownLayerIdGoesUnderTheUIRoot");
}

// An unknown layer id normally falls back to the UI root, so clearing uiRoot leaves id 9 with no
// parent at all. RunLogging is needed because the chunk is expected to log an error. The global
// called stays nil, which makes the expression false.
TEST_F(PrefabTest, ALayerThatCannotBeGivenIsReported) {
    _G::layerMgr->uiRoot.Reset();
    RunLogging("M_Logic.LuaResHandler.AddUIPrefab('Panel', 9, function() called = true end)");
    EXPECT_EQ(log.Count("获取UI层级报错，UI层级 9 不存在！！！"), 1u);
    EXPECT_FALSE(Eval<bool>("called == true"));
}

// The same missing name is asked for twice to show that a failure is reported each time, giving
// two log lines.
TEST_F(PrefabTest, AMissingTemplateIsReportedAndNothingIsCalled) {
    int calls = 0;
    _G::prefabMgr->LoadUIPrefab("Nope", [&](tw::SceneObject*) { ++calls; });
    _G::prefabMgr->LoadUIPrefab("Nope", [&](tw::SceneObject*) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count("UI界面预设资源缺失：Nope"), 2u);
}

// The Ref is taken before the destruction so that the old instance can still be queried;
// delivered[0] must not be dereferenced after it. The size assertions guard the indexing that
// follows.
TEST_F(PrefabTest, AnInstanceDestroyedElsewhereIsReplaced) {
    std::vector<tw::SceneObject*> delivered;
    auto keep = [&](tw::SceneObject* o) { delivered.push_back(o); };
    _G::prefabMgr->LoadUIPrefab("Panel", keep);
    _G::prefabMgr->LoadUIPrefab("Panel", keep);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_EQ(delivered[0]->Name(), "Panel");  // no "(Clone)"
    tw::Ref<tw::SceneObject> first(delivered[0]);
    tw::DestroyImmediate(delivered[0]);
    _G::prefabMgr->LoadUIPrefab("Panel", keep);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_TRUE(first.IsDestroyed());
    ASSERT_NE(delivered[2], nullptr);
    EXPECT_TRUE(delivered[2]->IsAlive());
    EXPECT_EQ(delivered[2]->Name(), "Panel");
}

// The handle still holds right after RemoveUIPrefab and turns false after one frame, so code in
// the same frame can still use the instance.
TEST_F(PrefabTest, RemovalDestroysAtTheEndOfTheFrame) {
    tw::SceneObject* instance = nullptr;
    _G::prefabMgr->LoadUIPrefab("Panel", [&](tw::SceneObject* o) { instance = o; });
    ASSERT_NE(instance, nullptr);
    tw::Ref<tw::SceneObject> handle(instance);
    _G::prefabMgr->RemoveUIPrefab("Panel");
    EXPECT_TRUE(handle);
    Step(1);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace twtest

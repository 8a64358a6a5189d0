/*
 * Runs the startup step that creates the UI layers and checks the objects it leaves under the UI
 * root. The root reaches the step through the setting stored in _G, so that must be in place
 * before the call. The layer manager is then asked for layers by position, and each child is
 * checked for its rectangle, canvas and raycaster.
 */
#include <gtest/gtest.h>

#include "../UiFixture.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/LogicSetting.h"
#include "framework/app/Managers.h"
#include "framework/core/_GLayer.h"

namespace {
class LayerMgrTest : public uitest::UiFixture {};
}  // namespace

TEST_F(LayerMgrTest, TheDriverStepMakesFiveFullScreenCanvasesUnderTheRoot) {
    auto* setting = rt.ActiveScene().CreateObject("Boot")->AddComponent<M_Component::LogicSetting>();
    setting->uiRoot = uiRoot;
    _G::setting = setting;
    M_Logic::DriverSteps::CreateLayers();

    EXPECT_EQ(ChildNames(uiRoot),
              (std::vector<std::string>{"layer_0", "layer_1", "layer_2", "layer_3", "layer_4"}));
    EXPECT_EQ(layerMgr->GetTopLayer()->Name(), "layer_4");
    EXPECT_EQ(layerMgr->GetBottomLayer()->Name(), "layer_0");
    // Names count from zero, so the third layer is layer_2.
    EXPECT_EQ(layerMgr->GetLayer(_GLayer::Third)->Name(), "layer_2");
    for (auto& child : uiRoot->Children()) {
        SCOPED_TRACE(child->Name());
        // The same layer number the base fixture gave uiRoot.
        EXPECT_EQ(child->Layer(), 5);
        auto* rect = dynamic_cast<tw::RectTransform*>(child->GetTransform());
        ASSERT_NE(rect, nullptr);
        // Anchors at the parent's corners with zero offsets make the layer fill its parent at
        // whatever size that has.
        EXPECT_EQ(rect->AnchorMin(), tw::Vector2(0, 0));
        EXPECT_EQ(rect->AnchorMax(), tw::Vector2(1, 1));
        EXPECT_EQ(rect->Pivot(), tw::Vector2(0.5f, 0.5f));
        EXPECT_EQ(rect->OffsetMin(), tw::Vector2(0, 0));
        EXPECT_EQ(rect->OffsetMax(), tw::Vector2(0, 0));
        EXPECT_EQ(rect->localScale, tw::Vector3::One());
        auto* canvas = child->GetComponent<tw::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The five share one sorting order, so this value does not tell them apart.
        EXPECT_EQ(canvas->sortingOrder, 0);
        auto* raycaster = child->GetComponent<tw::GraphicRaycaster>();
        ASSERT_NE(raycaster, nullptr);
        EXPECT_TRUE(raycaster->ignoreReversedGraphics);
        EXPECT_EQ(raycaster->blockingObjects, tw::BlockingObjects::None);
    }
}

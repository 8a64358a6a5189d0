/*
 * Checks how the layer manager creates layers under its root and how it looks up layers and the
 * objects placed in them. The root must be assigned before a push; without a live one a push logs
 * an error and creates nothing. Lookups by id, top or bottom fall back to the root when there is
 * no such layer, so HasLayer is what tells a real layer from the fallback. Each test sets the root
 * itself, since the shared fixture leaves that to it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using M_Core::CoreLayerMgr;

namespace {
class LayerMgrTest : public uitest::UiFixture {};
}  // namespace

// The lookups return the root rather than null, while the id getter reports DEFAULT_LAYERID.
TEST_F(LayerMgrTest, BeforeAnyPushEverythingIsTheRoot) {
    layerMgr->uiRoot = uiRoot;
    EXPECT_EQ(layerMgr->GetTopLayer(), uiRoot);
    EXPECT_EQ(layerMgr->GetBottomLayer(), uiRoot);
    EXPECT_EQ(layerMgr->GetLayer(0), uiRoot);
    EXPECT_FALSE(layerMgr->HasLayer(0));
    EXPECT_EQ(layerMgr->TopLayerId(), CoreLayerMgr::DEFAULT_LAYERID);
}

TEST_F(LayerMgrTest, PushRules) {
    layerMgr->uiRoot = uiRoot;
    // An empty name is replaced by "layer_" and the id, so id 2 becomes "layer_2".
    for (int id = 0; id < 5; ++id) layerMgr->PushLayer(id, "");

    // An id that exists already changes nothing: not its name, not the top.
    layerMgr->PushLayer(2, "again");
    EXPECT_EQ(layerMgr->GetLayer(2)->Name(), "layer_2");
    EXPECT_EQ(layerMgr->TopLayerId(), 4);
    EXPECT_EQ(uiRoot->ChildCount(), 5u);

    // A further id becomes the top and keeps its given name; the bottom stays.
    layerMgr->PushLayer(7, "Popups");
    EXPECT_EQ(layerMgr->GetTopLayer()->Name(), "Popups");
    EXPECT_EQ(layerMgr->GetBottomLayer()->Name(), "layer_0");
    EXPECT_EQ(layerMgr->Layers().back()->layerName(), "Popups");
    EXPECT_EQ(uiRoot->Children().back()->Name(), "Popups");

    // A replaced root takes later pushes; earlier layers stay where they are.
    auto* other = rt.ActiveScene().CreateObject("OtherRoot");
    layerMgr->uiRoot = other;
    layerMgr->PushLayer(8, "");
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"layer_8"}));
    // Five layers and "Popups" make six; the push of id 8 went to the other root.
    EXPECT_EQ(uiRoot->ChildCount(), 6u);
    // An unknown id gives the root set now, not the one the earlier layers hang under.
    EXPECT_EQ(layerMgr->GetLayer(99), other);
}

// A root that was never set and one destroyed after being set must behave alike.
TEST_F(LayerMgrTest, PushWithoutARootLogsOncePerCallAndMakesNothing) {
    struct Case {
        const char* title;
        bool destroyedRoot;
    };
    for (const Case c : {Case{"never set", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.title);
        // Both cases expect exactly two lines, so those of the case before are dropped.
        errors.clear();
        auto* root = rt.ActiveScene().CreateObject("GoneRoot");
        if (c.destroyedRoot) {
            layerMgr->uiRoot = root;
            tw::DestroyImmediate(root);
        } else {
            layerMgr->uiRoot.Reset();
        }
        // Counted after the root is created or destroyed, so a difference can come only from the
        // two pushes.
        size_t before = tw::SceneObject::AllObjects().size();
        layerMgr->PushLayer(0, "");
        layerMgr->PushLayer(1, "");
        EXPECT_EQ(ErrorCount("CoreLayerMgr uiRoot 未初始化"), 2);
        EXPECT_EQ(tw::SceneObject::AllObjects().size(), before);
        EXPECT_FALSE(layerMgr->HasLayer(0));
        EXPECT_EQ(layerMgr->TopLayerId(), CoreLayerMgr::DEFAULT_LAYERID);
        EXPECT_EQ(layerMgr->BottomLayerId(), CoreLayerMgr::DEFAULT_LAYERID);
    }
}

// Three objects share the name "Shop", and each is destroyed in turn to show which one is found
// next.
TEST_F(LayerMgrTest, GetUIPrefabPrefersTheRootThenTheEarlierLayer) {
    layerMgr->uiRoot = uiRoot;
    for (int id = 0; id < 5; ++id) layerMgr->PushLayer(id, "");
    // The one in layer 3 is made before the one in layer 1, so the result shows that layer order
    // decides, not age.
    auto* underLayer3 = layerMgr->GetLayer(3)->CreateChild("Shop");
    auto* underLayer1 = layerMgr->GetLayer(1)->CreateChild("Shop");
    underLayer1->CreateChild("Inner");
    auto* underRoot = uiRoot->CreateChild("Shop");

    EXPECT_EQ(layerMgr->GetUIPrefab("Shop"), underRoot);
    // Destroyed immediately, because the next lookup runs in the same frame.
    tw::DestroyImmediate(underRoot);
    EXPECT_EQ(layerMgr->GetUIPrefab("Shop"), underLayer1);
    // A slash leads to a child of the object found, here the "Inner" under layer 1's "Shop".
    EXPECT_EQ(layerMgr->GetUIPrefab("Shop/Inner"), underLayer1->Child(0));
    tw::DestroyImmediate(underLayer1);
    EXPECT_EQ(layerMgr->GetUIPrefab("Shop"), underLayer3);
    EXPECT_EQ(layerMgr->GetUIPrefab("Nowhere"), nullptr);
}

TEST_F(LayerMgrTest, ReadingALayersRectangleNeverChangesALaterRead) {
    // Under a root without a canvas each layer's canvas is a root canvas, which drives its rectangle.
    auto* plainRoot = rt.ActiveScene().CreateObject("PlainRoot");
    plainRoot->AddComponent<tw::RectTransform>();
    layerMgr->uiRoot = plainRoot;
    layerMgr->PushLayer(0, "");
    auto* rect = layerMgr->GetLayer(0)->GetComponent<tw::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Reads seven properties in a fixed order, so that a getter which alters the rectangle would
    // show up in the second pass.
    auto reads = [rect] {
        return std::vector<tw::Vector2>{rect->AnchorMax(), rect->AnchorMin(),  rect->Pivot(),
                                        rect->SizeDelta(), rect->OffsetMin(),  rect->OffsetMax(),
                                        rect->AnchoredPosition()};
    };
    auto first = reads();
    auto second = reads();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance: with no frame in between, even a tiny drift means
        // that a read changed something.
        EXPECT_EQ(first[i].x, second[i].x) << "read " << i;
        EXPECT_EQ(first[i].y, second[i].y) << "read " << i;
    }
}

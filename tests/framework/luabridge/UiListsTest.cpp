// Repeat item lists as scripts use them: found by component name, settings written from Lua, the
// fill function called with the node id and the 1-based data index.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "framework/core/G.h"
#include "framework/ui/LayerMgr.h"
#include "framework/ui/SortRepeatItemList.h"

namespace twtest {
namespace {

// Gives the script a container and one row to use as its template, and keeps a C++ pointer to the
// list component so that both sides can be compared.
class UiListsTest : public LuaBridgeTest {
protected:
    void SetUp() override {
        // The layer manager is used straight after this call, so the boot must be done by then.
        Boot();
        auto* layer = _G::layerMgr->GetLayer(0);
        auto* content = layer->CreateChild("List");
        content->AddComponent<tw::RectTransform>()->SetSizeDelta({300, 300});
        content->CreateChild("Row")->AddComponent<tw::RectTransform>()->SetSizeDelta({100, 30});
        list = content->AddComponent<M_Component::SortRepeatItemList>();
    }
    M_Component::SortRepeatItemList* list = nullptr;
};

// Follows one list from setup through a first fill, a forced refill and one appended item.
TEST_F(UiListsTest, ScriptsFillAGridAndReadItsNodes) {
    Run(R"(
        local obj = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.First):Find("List")
        list = M_Logic.LuaUtilHandler.GetComponentByName(obj, "SortRepeatItemList")
        list.childNode = obj:Find("Row")
        list.fixedCount = 2
        list.itemSpaceY = 5
        list.fillPoint = M_Component.FillPoint.BottomLeft
        list:DoInit()
        filled = {}
        list:SetUpdateItemDataHandler(function(node, data) filled[#filled + 1] = node .. ":" .. data end)
        list:SetUpdateItemDataHandler(nil)  -- keeps the function
        list:SetNodeItemCount(3)
        list:SetNodeItemCount(3, true)
        last = list:AddNodeItem2Last(3)
    )");
    // Three fills come from each SetNodeItemCount call and one from AddNodeItem2Last, seven in
    // all. The second group proves that passing true fills again even though the count is
    // unchanged.
    EXPECT_EQ(Eval<std::string>("table.concat(filled, ' ')"), "0:1 1:2 2:3 0:1 1:2 2:3 3:4");
    // The returned value is the id of the new node, which is 3 because ids 0 to 2 were taken.
    EXPECT_EQ(Eval<int>("last"), 3);
    EXPECT_EQ(Eval<std::string>("list:GetNodeObj(3).name"), "item3_3");
    // Reading the C++ fields shows that the Lua assignments reached the component itself.
    EXPECT_EQ(list->fillPoint, M_Component::FillPoint::BottomLeft);
    EXPECT_EQ(list->fixedCount, 2);
    EXPECT_EQ(Eval<bool>("list:GetNodeObj(42) == nil"), true);
}

}  // namespace
}  // namespace twtest

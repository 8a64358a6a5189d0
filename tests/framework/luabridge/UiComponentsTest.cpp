// UI components as scripts use them: repeat item lists found by component name, settings written
// from Lua, the fill function called with the node id and the 1-based data index; touch listeners.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "framework/core/G.h"
#include "framework/ui/LayerMgr.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/SortRepeatItemList.h"

namespace twtest {
namespace {

// Puts a "List" object of 300 by 300 on layer 0, with a 100 by 30 "Row" under it and a list
// component beside it. Scripts reach the same objects with Find, so a test can write a setting
// from Lua and read it back through the C++ pointer.
class UiComponentsTest : public LuaBridgeTest {
protected:
    void SetUp() override {
        // Boot comes first because the lines after it already go through _G::layerMgr.
        Boot();
        auto* layer = _G::layerMgr->GetLayer(0);
        auto* content = layer->CreateChild("List");
        content->AddComponent<tw::RectTransform>()->SetSizeDelta({300, 300});
        content->CreateChild("Row")->AddComponent<tw::RectTransform>()->SetSizeDelta({100, 30});
        list = content->AddComponent<M_Component::SortRepeatItemList>();
    }
    // The component belongs to the "List" object; the fixture only borrows the pointer and never
    // deletes it.
    M_Component::SortRepeatItemList* list = nullptr;
};

// Node ids count from 0 and data indexes from 1, so node 0 shows item 1 and the pairs read "0:1",
// "1:2" and so on.
TEST_F(UiComponentsTest, ScriptsFillAGridAndReadItsNodes) {
    // The settings are written before DoInit and the fill function is set before the first count,
    // since setting the count is what calls it. Results are left in globals because the later Eval
    // calls cannot see this chunk's locals.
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
    // The first count of 3 gives three fills, the repeated count with true gives the same three
    // again, and the added item gives "3:4". Had the nil handler cleared the function, nothing
    // would be recorded.
    EXPECT_EQ(Eval<std::string>("table.concat(filled, ' ')"), "0:1 1:2 2:3 0:1 1:2 2:3 3:4");
    EXPECT_EQ(Eval<int>("last"), 3);
    EXPECT_EQ(Eval<std::string>("list:GetNodeObj(3).name"), "item3_3");
    EXPECT_EQ(list->fillPoint, M_Component::FillPoint::BottomLeft);
    EXPECT_EQ(list->fixedCount, 2);
    // An id without a node gives nil, not a Lua error.
    EXPECT_EQ(Eval<bool>("list:GetNodeObj(42) == nil"), true);
}

TEST_F(UiComponentsTest, GameObjectListenersGetTheObjectAndTheEventData) {
    Runtime().ActiveScene().CreateObject("EventSystem")->AddComponent<tw::EventSystem>();
    auto* button = _G::layerMgr->GetLayer(0)->CreateChild("Hit");
    auto* rect = button->AddComponent<tw::RectTransform>();
    // With a side of 100 the centre lies 50 from the left edge, which the position check below
    // relies on.
    rect->SetSizeDelta({100, 100});
    button->AddComponent<tw::Image>();
    // Two functions are registered for the same click event on the same object, to show which of
    // them is kept. The click is aimed at the middle of the object's own screen rectangle, so the
    // script needs no fixed coordinates.
    Run(R"(
        local obj = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.First):Find("Hit")
        local events = M_Logic.LuaEventHandler
        seen = {}
        local function Record(what)
            return function(o, e) seen[#seen + 1] = what .. ":" .. o.name .. ":" .. e.clickCount end
        end
        events.AddGameObjectListener(obj, M_Core.UITouchEventType.ON_POINTER_DOWN, Record("down"))
        events.AddGameObjectListener(obj, M_Core.UITouchEventType.ON_POINTER_CLICK, Record("first"))
        events.AddGameObjectListener(obj, M_Core.UITouchEventType.ON_POINTER_CLICK, function(o, e)
            clickAt = e.position
            seen[#seen + 1] = "click:" .. e.clickCount .. ":" .. e.button
        end)
        local r = obj.transform.screenRect
        Engine.SimulatedInput.Click(r.x + r.width / 2, r.y + r.height / 2)
    )");
    // The script only starts the click; the steps let the press and the release reach the
    // listeners before anything is checked.
    Step(4);
    // The second click listener has replaced the first, so no "first:" entry appears. The click
    // count is still 0 on the press and becomes 1 on the click.
    EXPECT_EQ(Eval<std::string>("table.concat(seen, ' ')"), "down:Hit:0 click:1:0");
    EXPECT_FLOAT_EQ(Eval<float>("clickAt.x"), rect->WorldRect().x + 50);
    // The other buttons, for the camera components; not the UI's pointer.
    Run(R"(
        Engine.SimulatedInput.Press(10, 10, "right")
        ok, err = pcall(Engine.SimulatedInput.Press, 10, 10, "side")
    )");
    Step(1);
    // Press has no matching release here, so the button still counts as held after the step.
    EXPECT_TRUE(Runtime().GetInput().GetMouseButton(tw::MouseButton::Right));
    // An unknown button name raises a Lua error that pcall can catch, and the message lists the
    // accepted names.
    EXPECT_FALSE(Eval<bool>("ok"));
    EXPECT_NE(Eval<std::string>("tostring(err)").find("'side' is not a mouse button (left, right, middle)"),
              std::string::npos);

    LogLines log;
    RunLogging(R"(
        local obj = M_Logic.CS2Lua.GetLayerManager():GetLayer(_GLayer.First):Find("Hit")
        M_Logic.LuaEventHandler.AddGameObjectListener(obj, M_Core.UITouchEventType.ON_END_EDIT, function() end)
    )");
    // Registering for an event kind that is not passed on does not stop the script; it leaves one
    // log line with the kind's number.
    EXPECT_EQ(log.Count("touch event kind 15 is not relayed"), 1u);
}

TEST_F(UiComponentsTest, ScriptsReadAndSwitchTheLanguage) {
    // The asserts run inside the script, so the language is checked before and after the switch in
    // one go. A key that the current table lacks gives an empty string: "hi" is empty in zhCN and
    // has a text in zhTW.
    Run(R"(
        local L = M_Logic.LuaLanguageHandler
        assert(L.GetType() == _GLanguageType.zhCN, "the settings' language")
        assert(L.GetText("hi") == "" and L.GetText("game") == "测试", "the zhCN table")
        L.SetType(_GLanguageType.zhTW)
        assert(L.GetType() == _GLanguageType.zhTW)
        assert(L.GetText("hi") == "你好", L.GetText("hi"))
        ok, err = pcall(L.SetType, 7)
    )");
    EXPECT_EQ(Eval<bool>("ok"), false);
    // A number outside the enum is refused with an error naming the value.
    EXPECT_NE(Eval<std::string>("tostring(err)").find("7 is not a _GLanguageType value"), std::string::npos);
}

}  // namespace
}  // namespace twtest

// Module M_Component: UIElements, RepeatItemList, SortRepeatItemList.
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/ui/SortRepeatItemList.h"
#include "framework/ui/UIElements.h"

namespace M_Logic {

namespace {

void BindRepeatItemLists(tw::LuaBinder& bind) {
    using M_Component::RepeatItemList;
    using M_Component::SortRepeatItemList;
    bind.Class<RepeatItemList, tw::Behaviour>("M_Component.RepeatItemList")
        .Method("DoInit", [](RepeatItemList& l) { l.DoInit(); })
        .Method("DoDestroy", &RepeatItemList::DoDestroy)
        .Method("SetNodeItemCount", [](RepeatItemList& l, int mCount) { l.SetNodeItemCount(mCount); })
        .Method("AddNodeItem2Last", [](RepeatItemList& l, int mDataIdx) { return l.AddNodeItem2Last(mDataIdx); })
        .Method("RemoveNodeItemByNodeIdx", &RepeatItemList::RemoveNodeItemByNodeIdx)
        .Method("ClearNodeItem", &RepeatItemList::ClearNodeItem)
        .Method("GetNodeObj", &RepeatItemList::GetNodeObj)
        // fn(node id, 1-based data index); nil leaves the current function in place.
        .Method("SetUpdateItemDataHandler",
                [](RepeatItemList& l, const tw::LuaFunction& mLuaFunc) {
                    if (!mLuaFunc) return;
                    l.SetUpdateItemDataHandler(
                        [fn = mLuaFunc](int mItemIdx, int mDataIdx) { fn.Call(mItemIdx, mDataIdx); });
                })
        .Field("parentNode", &RepeatItemList::parentNode)
        .Field("childNode", &RepeatItemList::childNode);
    bind.Class<SortRepeatItemList, RepeatItemList>("M_Component.SortRepeatItemList")
        .Method("DoInit", [](SortRepeatItemList& l) { l.DoInit(); })
        .Method(
            "SetNodeItemCount",
            [](SortRepeatItemList& l, int mCount, bool mToTop) { l.SetNodeItemCount(mCount, mToTop); },
            tw::LuaOptional(false))
        .Method("AddNodeItem2Last",
                [](SortRepeatItemList& l, int mDataIdx) { return l.AddNodeItem2Last(mDataIdx); })
        .Field("fillPoint", &SortRepeatItemList::fillPoint)
        .Field("fillDirection", &SortRepeatItemList::fillDirection)
        .Field("fixedCount", &SortRepeatItemList::fixedCount)
        .Field("itemSpaceX", &SortRepeatItemList::itemSpaceX)
        .Field("itemSpaceY", &SortRepeatItemList::itemSpaceY)
        .Field("slidable", &SortRepeatItemList::slidable)
        .Field("scrollRect", &SortRepeatItemList::scrollRect)
        .Field("viewport", &SortRepeatItemList::viewport);
    bind.Enum<M_Component::FillPoint>("M_Component.FillPoint")
        .Value("TopLeft", M_Component::FillPoint::TopLeft)
        .Value("TopRight", M_Component::FillPoint::TopRight)
        .Value("BottomLeft", M_Component::FillPoint::BottomLeft)
        .Value("BottomRight", M_Component::FillPoint::BottomRight);
    bind.Enum<M_Component::FillDirection>("M_Component.FillDirection")
        .Value("Vertical", M_Component::FillDirection::Vertical)
        .Value("Horizontal", M_Component::FillDirection::Horizontal);
}

}  // namespace

void LuaBinds::BindComponents(tw::LuaState& state) {
    using M_Component::UIElements;
    tw::LuaBinder bind(state);
    bind.Class<UIElements, tw::Behaviour>("M_Component.UIElements")
        .Method("GetUIGameObject", &UIElements::GetUIGameObject)
        .Method("ClearElements", &UIElements::ClearElements, tw::LuaOptional(int32_t{0}))
        .Method("SetElement", &UIElements::SetElement)
        .Field("elements", &UIElements::elements);
    BindRepeatItemLists(bind);
}

}  // namespace M_Logic

// Module M_Component: UIElements, RepeatItemList, SortRepeatItemList; M_Core.UITouchEventType.
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/ui/SortRepeatItemList.h"
#include "framework/ui/UIElements.h"
#include "framework/ui/UITouchEventType.h"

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

    using M_Core::UITouchEventType;
    bind.Enum<UITouchEventType>("M_Core.UITouchEventType")
        .Value("ON_POINTER_ENTER", UITouchEventType::ON_POINTER_ENTER)
        .Value("ON_POINTER_EXIT", UITouchEventType::ON_POINTER_EXIT)
        .Value("ON_POINTER_DOWN", UITouchEventType::ON_POINTER_DOWN)
        .Value("ON_POINTER_UP", UITouchEventType::ON_POINTER_UP)
        .Value("ON_POINTER_CLICK", UITouchEventType::ON_POINTER_CLICK)
        .Value("ON_POINTER_DOUBLE_CLICK", UITouchEventType::ON_POINTER_DOUBLE_CLICK)
        .Value("ON_BEGIN_DRAG", UITouchEventType::ON_BEGIN_DRAG)
        .Value("ON_DRAG", UITouchEventType::ON_DRAG)
        .Value("ON_END_DRAG", UITouchEventType::ON_END_DRAG)
        .Value("ON_SCROLL", UITouchEventType::ON_SCROLL)
        .Value("ON_UPDATE_SELECTED", UITouchEventType::ON_UPDATE_SELECTED)
        .Value("ON_DESELECT", UITouchEventType::ON_DESELECT)
        .Value("ON_MOVE", UITouchEventType::ON_MOVE)
        .Value("ON_SUBMIT", UITouchEventType::ON_SUBMIT)
        .Value("ON_CANCEL", UITouchEventType::ON_CANCEL)
        .Value("ON_END_EDIT", UITouchEventType::ON_END_EDIT)
        .Value("ON_VALUE_CHANGE", UITouchEventType::ON_VALUE_CHANGE)
        .Value("DEFAULT", UITouchEventType::DEFAULT);
}

}  // namespace M_Logic

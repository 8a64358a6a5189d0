// Module M_Component: UIElements, RepeatItemList, SortRepeatItemList, AnimatorEvent and TweenTool
// (its three play operations). Script functions become the components' callbacks; an error inside
// one is logged with its traceback.
#include "engine/lua/LuaBinder.h"
#include "framework/luabridge/LuaBinds.h"
#include "framework/ui/SortRepeatItemList.h"
#include "engine/lua/LuaRef.h"
#include "framework/tween/AnimatorEvent.h"
#include "framework/tween/TweenTool.h"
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

std::function<void()> Wrap(const tw::LuaFunction& fn, const char* what) {
    if (!fn) return nullptr;
    tw::LuaFunction named = fn;
    named.SetName(what);
    return [named] { named.Call(); };
}

void BindAnimation(tw::LuaBinder& bind) {
    using M_Component::AnimatorEvent;
    using Fn = const tw::LuaFunction&;
    bind.Class<AnimatorEvent, tw::Behaviour>("M_Component.AnimatorEvent")
        .Method("AddEventListener",
                [](AnimatorEvent& e, const std::string& clip, float time, Fn fn) {
                    return e.AddEventListener(clip, time, Wrap(fn, "AnimatorEvent listener"));
                })
        .Method("AddAnimationCompleteEventListener",
                [](AnimatorEvent& e, const std::string& clip, Fn fn) {
                    return e.AddAnimationCompleteEventListener(clip, Wrap(fn, "AnimatorEvent listener"));
                })
        .Method("RemoveEventListener", &AnimatorEvent::RemoveEventListener)
        .Method("ClearEventListener", &AnimatorEvent::ClearEventListener)
        .Field("evtList", &AnimatorEvent::evtList);

    using M_Component::TweenTool;
    bind.Class<TweenTool, tw::Behaviour>("M_Component.TweenTool")
        .Method("PlayOpenWindowAnim",
                [](TweenTool& t, Fn done, bool autoKill) {
                    t.PlayOpenWindowAnim(Wrap(done, "TweenTool OnTweenComplete"), autoKill);
                })
        .Method("PlayCloseWindowAnim",
                [](TweenTool& t, Fn done, bool autoKill) {
                    t.PlayCloseWindowAnim(Wrap(done, "TweenTool OnTweenComplete"), autoKill);
                })
        .Method("PlayControllWindowAnim",
                [](TweenTool& t, int32_t id, Fn done, bool autoKill) {
                    t.PlayControllWindowAnim(id, Wrap(done, "TweenTool OnTweenComplete"), autoKill);
                })
        .Field("isRewind", &TweenTool::isRewind);
}

}  // namespace

void LuaBinds::BindComponents(tw::LuaState& state) {
    using M_Component::UIElements;
    tw::LuaBinder bind(state);
    bind.Class<UIElements, tw::Behaviour>("M_Component.UIElements")
        .Method("GetUIGameObject", &UIElements::GetUIGameObject)
        .Method("ClearElements", &UIElements::ClearElements, tw::LuaOptional(int32_t{0}))
        // mIdx counts from 0; a refused index (reported on the log) is also a script error.
        .Method("SetElement",
                [](UIElements& e, int32_t mIdx, tw::SceneObject* mObj) {
                    if (!e.SetElement(mIdx, mObj))
                        throw std::out_of_range("index " + std::to_string(mIdx) + " is outside the " +
                                                std::to_string(e.elements.size()) + " elements (counted from 0)");
                })
        // The list itself: counted from 1, false for an empty entry (LuaList.h).
        .ListField<&UIElements::elements>("elements");
    BindRepeatItemLists(bind);
    BindAnimation(bind);
}

}  // namespace M_Logic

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

// Registers the plain list, the grid list derived from it and the two enums that the grid's fields
// use. The base comes first because the derived class refers to it.
void BindRepeatItemLists(tw::LuaBinder& bind) {
    using M_Component::RepeatItemList;
    using M_Component::SortRepeatItemList;
    // Node ids and data indexes are different numbers. AddNodeItem2Last takes a data index and
    // returns a node id, and that id is what RemoveNodeItemByNodeIdx and GetNodeObj expect. Data
    // indexes count from 0 in these calls but from 1 in the update handler: SetNodeItemCount(3)
    // shows data 0 to 2, which the handler sees as 1 to 3.
    bind.Class<RepeatItemList, tw::Behaviour>("M_Component.RepeatItemList",
                                              "Clones one template item (childNode) under a container "
                                              "(parentNode) once per datum, reusing hidden clones")
        .Method(
            "DoInit", [](RepeatItemList& l) { l.DoInit(); }, "Prepares the list; call it first")
        .Method("DoDestroy", &RepeatItemList::DoDestroy, "Destroys the container with every clone")
        .Method("SetNodeItemCount", [](RepeatItemList& l, int mCount) { l.SetNodeItemCount(mCount); },
                {"Shows data 0 to mCount - 1, filling each item through the update handler", {"mCount"}})
        .Method("AddNodeItem2Last",
                [](RepeatItemList& l, int mDataIdx) { return l.AddNodeItem2Last(mDataIdx); },
                {"Appends an item for the data index (from 0); returns the node id used", {"mDataIdx"}})
        .Method("RemoveNodeItemByNodeIdx", &RepeatItemList::RemoveNodeItemByNodeIdx,
                {"Removes the item of the node id: destroyed with mDelete, else kept for reuse",
                 {"mNodeIdx", "mDelete"}})
        .Method("ClearNodeItem", &RepeatItemList::ClearNodeItem,
                {"Removes every item: destroyed with mDelete, else kept for reuse", {"mDelete"}})
        .Method("GetNodeObj", &RepeatItemList::GetNodeObj, {"The clone of the node id, or nil", {"mNodeIdx"}})
        // fn(node id, 1-based data index); nil leaves the current function in place.
        .Method("SetUpdateItemDataHandler",
                [](RepeatItemList& l, const tw::LuaFunction& mLuaFunc) {
                    // The lambda below is never empty itself, so without this return a nil
                    // argument would replace the working handler with one that has nothing to
                    // call.
                    if (!mLuaFunc) return;
                    // The function is copied into the lambda because the list keeps calling it
                    // after this binding returns. Both numbers are forwarded unchanged, so the
                    // shift to a 1-based data index has to happen in the list; adding one here
                    // would shift it twice.
                    l.SetUpdateItemDataHandler(
                        [fn = mLuaFunc](int mItemIdx, int mDataIdx) { fn.Call(mItemIdx, mDataIdx); });
                },
                {"fn(nodeId, dataIndex) fills a clone (data index from 1); nil keeps the current one",
                 {"mLuaFunc"}})
        .Field("parentNode", &RepeatItemList::parentNode, "The container the clones go under")
        .Field("childNode", &RepeatItemList::childNode, "The template item that is cloned");
    // DoInit, SetNodeItemCount and AddNodeItem2Last are registered again with lambdas typed on
    // SortRepeatItemList, so that its own versions are called. Removal, look-up, the update
    // handler and the two node fields come from the base registration. A script that leaves out
    // mToTop gets false, so changing the count does not ask for a scroll to the top.
    bind.Class<SortRepeatItemList, RepeatItemList>("M_Component.SortRepeatItemList",
                                                   "A repeat item list laid out as a grid that, inside a "
                                                   "scroll view, keeps only the visible clones alive")
        .Method(
            "DoInit", [](SortRepeatItemList& l) { l.DoInit(); }, "Prepares the grid; call it first")
        .Method("SetNodeItemCount",
                [](SortRepeatItemList& l, int mCount, bool mToTop) { l.SetNodeItemCount(mCount, mToTop); },
                tw::LuaOptional(false),
                {"Sets the number of items; mToTop (false unless given) scrolls back to the first",
                 {"mCount", "mToTop"}})
        .Method("AddNodeItem2Last",
                [](SortRepeatItemList& l, int mDataIdx) { return l.AddNodeItem2Last(mDataIdx); },
                {"Appends an item for the data index (from 0); returns the node id used", {"mDataIdx"}})
        .Field("fillPoint", &SortRepeatItemList::fillPoint,
               "The corner filling starts from (M_Component.FillPoint)")
        .Field("fillDirection", &SortRepeatItemList::fillDirection,
               "Rows (Vertical) or columns (Horizontal) (M_Component.FillDirection)")
        .Field("fixedCount", &SortRepeatItemList::fixedCount, "Items per row or column")
        .Field("itemSpaceX", &SortRepeatItemList::itemSpaceX, "Gap between items sideways")
        .Field("itemSpaceY", &SortRepeatItemList::itemSpaceY, "Gap between items up and down")
        .Field("slidable", &SortRepeatItemList::slidable,
               "Whether only the visible window of clones is kept (inside the scroll view)")
        .Field("scrollRect", &SortRepeatItemList::scrollRect, "The scroll view it lives in")
        .Field("viewport", &SortRepeatItemList::viewport, "The scroll view's viewport");
    // Scripts see only the values listed here, so a new enumerator in C++ stays without a name in
    // Lua until it gets its own Value line.
    bind.Enum<M_Component::FillPoint>("M_Component.FillPoint", "The corner a SortRepeatItemList fills from")
        .Value("TopLeft", M_Component::FillPoint::TopLeft, "From the top left")
        .Value("TopRight", M_Component::FillPoint::TopRight, "From the top right")
        .Value("BottomLeft", M_Component::FillPoint::BottomLeft, "From the bottom left")
        .Value("BottomRight", M_Component::FillPoint::BottomRight, "From the bottom right");
    // fixedCount is the length of one line, whichever way the lines run. Seven items with a
    // fixedCount of 3 make rows of 3, 3 and 1 under Vertical, and columns of the same sizes under
    // Horizontal.
    bind.Enum<M_Component::FillDirection>("M_Component.FillDirection",
                                          "How a SortRepeatItemList lines its items up")
        .Value("Vertical", M_Component::FillDirection::Vertical, "In rows of fixedCount, growing downwards")
        .Value("Horizontal", M_Component::FillDirection::Horizontal,
               "In columns of fixedCount, growing sideways");
}

// Adapts a script function to the callback without arguments that the animation components take. A
// nil function becomes an empty std::function, so the receiver can test whether there is a
// callback at all instead of getting a wrapper that calls nothing.
std::function<void()> Wrap(const tw::LuaFunction& fn, const char* what) {
    if (!fn) return nullptr;
    // Works on a copy because fn is a const reference to the call's argument: the copy can be
    // named, and the returned closure then owns it for as long as the component keeps the
    // callback.
    tw::LuaFunction named = fn;
    named.SetName(what);
    return [named] { named.Call(); };
}

// Every script callback in this function goes through Wrap, so the functions are called without
// arguments and their return values are dropped. A script that needs to know which clip or window
// finished has to capture that itself.
void BindAnimation(tw::LuaBinder& bind) {
    using M_Component::AnimatorEvent;
    using Fn = const tw::LuaFunction&;
    // Listeners are removed in two ways that take different strings: RemoveEventListener wants the
    // key returned when the listener was added, while ClearEventListener wants the clip's name and
    // drops all of its events. An empty key from AddEventListener means the clip is unknown, so
    // test for it before storing the key.
    bind.Class<AnimatorEvent, tw::Behaviour>(
            "M_Component.AnimatorEvent",
            "Calls scripts back when a clip of the animator on the same object reaches a time or its end")
        .Method("AddEventListener",
                [](AnimatorEvent& e, const std::string& clip, float time, Fn fn) {
                    // The time is passed on as it came, including -1 for the clip's end. A nil
                    // function is not refused here: the component receives an empty handler.
                    return e.AddEventListener(clip, time, Wrap(fn, "AnimatorEvent listener"));
                },
                {"Calls fn() when the clip reaches mTime seconds (-1: its end); returns the event key, \"\" "
                 "when the clip is unknown",
                 {"mAnimName", "mTime", "mFuncHandler"}})
        .Method("AddAnimationCompleteEventListener",
                [](AnimatorEvent& e, const std::string& clip, Fn fn) {
                    return e.AddAnimationCompleteEventListener(clip, Wrap(fn, "AnimatorEvent listener"));
                },
                {"Calls fn() when the clip reaches its end; returns the event key",
                 {"mAnimName", "mFuncHandler"}})
        .Method("RemoveEventListener", &AnimatorEvent::RemoveEventListener,
                {"Removes the event of the key", {"mEventKey"}})
        .Method("ClearEventListener", &AnimatorEvent::ClearEventListener,
                {"Removes every event of the clip", {"mAnimName"}})
        .Field("evtList", &AnimatorEvent::evtList, "The event keys registered so far, in order");

    using M_Component::TweenTool;
    // The three play calls differ only in which authored animation they start, and autoKill goes
    // through unchanged. While isRewind is set the completion function is not called, so a script
    // must not leave necessary clean-up to that function alone. Unlike SetNodeItemCount on the
    // grid list, these methods register no default arguments.
    bind.Class<TweenTool, tw::Behaviour>(
            "M_Component.TweenTool",
            "The opening, closing and in-window animations of a UI window, authored as records on its root")
        .Method(
            "PlayOpenWindowAnim",
            [](TweenTool& t, Fn done, bool autoKill) {
                // All three play calls use the same label for the completion function, so the
                // label alone does not tell which animation it belonged to.
                t.PlayOpenWindowAnim(Wrap(done, "TweenTool OnTweenComplete"), autoKill);
            },
            {"Plays the window's opening animation, then calls the function", {"mCompleteFunc", "mAutoKill"}})
        .Method(
            "PlayCloseWindowAnim",
            [](TweenTool& t, Fn done, bool autoKill) {
                t.PlayCloseWindowAnim(Wrap(done, "TweenTool OnTweenComplete"), autoKill);
            },
            {"Plays the window's closing animation, then calls the function", {"mCompleteFunc", "mAutoKill"}})
        .Method("PlayControllWindowAnim",
                [](TweenTool& t, int32_t id, Fn done, bool autoKill) {
                    // The id comes first and selects one of the window's in-window animations; the
                    // opening and closing calls need none.
                    t.PlayControllWindowAnim(id, Wrap(done, "TweenTool OnTweenComplete"), autoKill);
                },
                {"Plays the in-window animation mAnimID, then calls the function",
                 {"mAnimID", "mCompleteFunc", "mAutoKill"}})
        .Field("isRewind", &TweenTool::isRewind, "When set, the completion function is not called");
}

}  // namespace

// The entry point of this file: the other functions are local to it and share the binder created
// here. UIElements, RepeatItemList, AnimatorEvent and TweenTool name tw::Behaviour as their base,
// and it is not registered here.
void LuaBinds::BindComponents(tw::LuaState& state) {
    using M_Component::UIElements;
    tw::LuaBinder bind(state);
    // The same entry has two numbers: SetElement counts from 0 and the elements list from 1, so
    // what SetElement(0, obj) stores is read back as elements[1]. ClearElements() falls back to a
    // length of 0 and leaves the list empty, while ClearElements(3) leaves three empty entries
    // ready to be filled.
    bind.Class<UIElements, tw::Behaviour>(
            "M_Component.UIElements",
            "The named UI objects of a UI template, set on its top object when authored")
        .Method("GetUIGameObject", &UIElements::GetUIGameObject,
                {"The first entry named exactly so, or nil", {"mObjName"}})
        .Method("ClearElements", &UIElements::ClearElements, tw::LuaOptional(int32_t{0}),
                {"Empties every entry; mLen > 0 makes the list mLen empty entries", {"mLen"}})
        // mIdx counts from 0; a refused index (reported on the log) is also a script error.
        .Method("SetElement",
                [](UIElements& e, int32_t mIdx, tw::SceneObject* mObj) {
                    // SetElement reports a refused index by returning false, and the exception
                    // turns that into an error at the script's own call. Index 5 on a list of 3
                    // reads "index 5 is outside the 3 elements (counted from 0)". The list has to
                    // be long enough beforehand, for instance through ClearElements with a length.
                    if (!e.SetElement(mIdx, mObj))
                        throw std::out_of_range("index " + std::to_string(mIdx) + " is outside the " +
                                                std::to_string(e.elements.size()) + " elements (counted from 0)");
                },
                {"Puts the object at index mIdx, counted from 0 (an index outside the list is an error)",
                 {"mIdx", "mObj"}})
        // The list itself: counted from 1, false for an empty entry (LuaList.h).
        .ListField<&UIElements::elements>("elements",
                                          "The list itself, counted from 1; false marks an empty entry");
    BindRepeatItemLists(bind);
    BindAnimation(bind);
}

}  // namespace M_Logic

/*
 * Lets callbacks run at chosen times of animation clips. A clip event can carry only a string, so
 * each listener gets a key: the event holds the key, and _actionDic leads from it to the callback
 * when the event fires. _animNameDic remembers the clip for removal, and evtList keeps the order
 * of adding. The three must change together, as they do in AddEventListener and __RemoveEventKey.
 */
#include "framework/tween/AnimatorEvent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace M_Component {

void AnimatorEvent::OnCreate() {
    _counter = 0;
    _anim = tw::Ref<tw::Animator>(GetComponent<tw::Animator>());
    _actionDic.clear();
    _animNameDic.clear();
    evtList.clear();
}

void AnimatorEvent::OnDestroy() {
    // Events already on clips stay there (other objects may play them).
    _anim.Reset();
    _actionDic.clear();
    _animNameDic.clear();
    evtList.clear();
}

tw::AnimationClip* AnimatorEvent::__GetAnimationClip(const std::string& mAnimName) const {
    // The animator may have been added after this component.
    tw::Animator* anim = _anim ? _anim.Get() : GetComponent<tw::Animator>();
    if (!anim || !anim->controller) return nullptr;
    return anim->controller->FindClip(mAnimName);
}

std::string AnimatorEvent::__CreateEventKey(const std::string& mAnimName) {
    // The counter makes keys on one clip differ: "run_0", then "run_1".
    return mAnimName + "_" + std::to_string(_counter++);
}

void AnimatorEvent::__RemoveEventKey(const std::string& mEventKey) {
    _actionDic.erase(mEventKey);
    _animNameDic.erase(mEventKey);
    auto it = std::find(evtList.begin(), evtList.end(), mEventKey);
    if (it != evtList.end()) evtList.erase(it);
}

std::string AnimatorEvent::AddEventListener(const std::string& mAnimName, float mTime, Callback mFuncHandler) {
    // 1. a missing function; 2. a missing clip
    if (!mFuncHandler) return "";
    // Both refusals come before a key is made, so a failed call leaves nothing registered.
    tw::AnimationClip* clip = __GetAnimationClip(mAnimName);
    if (!clip) return "";
    // 3. -1: the clip's end
    if (mTime == -1) mTime = clip->Length();
    // 4. the key, its clip and its callback
    std::string key = __CreateEventKey(mAnimName);
    _animNameDic[key] = mAnimName;
    _actionDic[key] = std::move(mFuncHandler);
    // 5. the event on the clip
    tw::AnimationEvent e;
    e.time = mTime;
    e.functionName = kHandlerName;
    e.stringParameter = key;
    clip->AddEvent(std::move(e));
    // 6.
    evtList.push_back(key);
    return key;
}

std::string AnimatorEvent::AddAnimationCompleteEventListener(const std::string& mAnimName, Callback mFuncHandler) {
    return AddEventListener(mAnimName, -1, std::move(mFuncHandler));
}

void AnimatorEvent::RemoveEventListener(const std::string& mEventKey) {
    auto it = _animNameDic.find(mEventKey);
    if (it == _animNameDic.end()) return;
    tw::AnimationClip* clip = __GetAnimationClip(it->second);
    // If the clip can't be found, the key is still dropped below; an event left on it then finds
    // no callback and does nothing.
    if (clip && !clip->Events().empty()) {
        std::vector<tw::AnimationEvent> kept;
        for (const auto& e : clip->Events())
            if (e.stringParameter != mEventKey) kept.push_back(e);
        clip->SetEvents(std::move(kept));
    }
    __RemoveEventKey(mEventKey);
}

void AnimatorEvent::ClearEventListener(const std::string& mAnimName) {
    // Empties the clip of all its events, including those added by others.
    if (tw::AnimationClip* clip = __GetAnimationClip(mAnimName)) clip->SetEvents({});
    for (const auto& key : evtList) {
        auto it = _animNameDic.find(key);
        if (it != _animNameDic.end() && it->second == mAnimName) {
            // Copied because key refers into evtList, which __RemoveEventKey erases from. That
            // also invalidates the loop's iterators, so the loop must end here.
            std::string first = key;
            __RemoveEventKey(first);
            break;
        }
    }
}

void AnimatorEvent::OnAnimationEventHandler(const std::string& mEventKey) {
    auto it = _actionDic.find(mEventKey);
    // Clip events can outlive their keys, for instance after OnDestroy, so an unknown key is
    // ignored.
    if (it == _actionDic.end()) return;
    Callback cb = it->second;  // the callback may remove its own key
    cb();
}

}  // namespace M_Component

#pragma once
// AnimatorEvent: lets a script be called back when a clip of the animator on the same object
// reaches a time, or its end. Each listener adds an animation event with a unique key
// ("{clip}_{counter}") to the clip; the event calls OnAnimationEventHandler with that key, and the
// key leads to the callback. Clips are shared assets: the events stay on the clip for every
// object that plays it; an AnimatorEvent that doesn't know a key ignores it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"

namespace M_Component {

class AnimatorEvent : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.AnimatorEvent")

    using Callback = std::function<void()>;

    // The keys registered so far, in registration order.
    std::vector<std::string> evtList;

    // The new key, or "" when mFuncHandler is empty or the animator has no clip of that name;
    // mTime exactly -1 means the clip's length.
    std::string AddEventListener(const std::string& mAnimName, float mTime, Callback mFuncHandler);
    std::string AddAnimationCompleteEventListener(const std::string& mAnimName, Callback mFuncHandler);
    // Removes the key's event from its clip and forgets the key; an unknown key is ignored.
    void RemoveEventListener(const std::string& mEventKey);
    // Removes every event of the clip and forgets the first registered key of that clip.
    void ClearEventListener(const std::string& mAnimName);
    // Called by the clip's event; runs the key's callback when the key is known here.
    void OnAnimationEventHandler(const std::string& mEventKey);

    static constexpr const char* kHandlerName = "OnAnimationEventHandler";

    static void Reflect(tw::TypeBuilder<AnimatorEvent>& t) {
        t.TextOperation(kHandlerName, &AnimatorEvent::OnAnimationEventHandler);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    tw::AnimationClip* __GetAnimationClip(const std::string& mAnimName) const;
    std::string __CreateEventKey(const std::string& mAnimName);
    void __RemoveEventKey(const std::string& mEventKey);

    std::map<std::string, Callback> _actionDic;
    std::map<std::string, std::string> _animNameDic;
    tw::Ref<tw::Animator> _anim;
    int32_t _counter = 0;
};

}  // namespace M_Component

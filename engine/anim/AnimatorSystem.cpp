/*
 * Steps the listed animators once per frame in the order they joined. Animator's OnEnable and
 * OnDisable call Add and Remove, and references to destroyed animators are swept out along the
 * way.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace tw {

AnimatorSystem::AnimatorSystem(Runtime& runtime) {
    runtime.SetFrameService(FrameSlot::Animators, this);
}

AnimatorSystem& AnimatorSystem::Of(Runtime& runtime) {
    return runtime.Service<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator* animator) {
    for (auto& a : _animators)
        if (a.Get() == animator) return;
    _animators.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase_if(_animators, [animator](const Ref<Animator>& a) { return a.Get() == animator || !a; });
}

void AnimatorSystem::Advance(const FrameTime& time) {
    // A snapshot: event handlers may enable, disable or destroy animators.
    std::vector<Ref<Animator>> now = _animators;
    // One disabled or destroyed earlier in this pass is still in the snapshot, so each is checked
    // just before its step.
    for (auto& ref : now)
        if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Advance(time.deltaTime);
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace tw

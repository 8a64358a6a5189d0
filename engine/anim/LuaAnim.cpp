// The animator for scripts: Engine.Animator (the engine's state-machine player of animation clips).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/LuaAnim.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

void BindAnimScripts(LuaBinder& bind) {
    using S = const std::string&;
    bind.Class<Animator, Behaviour>("Engine.Animator")
        .Method("Play", [](Animator& a, S state, float t) { return a.Play(state, t); }, LuaOptional(0.0f))
        .Method("SetFloat", &Animator::SetFloat)
        .Method("SetInteger", &Animator::SetInteger)
        .Method("SetBool", &Animator::SetBool)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("GetFloat", &Animator::GetFloat)
        .Method("GetInteger", &Animator::GetInteger)
        .Method("GetBool", &Animator::GetBool)
        .Method("IsInState", &Animator::IsInState)
        .Property("stateName", &Animator::CurrentStateName)
        .Property("normalizedTime", &Animator::NormalizedTime)
        .Field("speed", &Animator::speed);
}

}  // namespace tw

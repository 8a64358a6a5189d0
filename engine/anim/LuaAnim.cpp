// The animator for scripts: Engine.Animator (the engine's state-machine player of animation clips).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/LuaAnim.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

// Scripts reach the C++ members themselves, so they meet the same rules: setters log an error for
// an unknown parameter, while getters quietly give 0 or false, also before the first frame if no
// setter or Play has set the animator up. A speed written by a script takes effect from the next
// Advance.
void BindAnimScripts(LuaBinder& bind) {
    using S = const std::string&;
    // Play goes through a lambda with LuaOptional supplying 0 for a missing time, since a pointer
    // to the member would carry no default argument. The other methods have no optional arguments
    // and are bound directly.
    bind.Class<Animator, Behaviour>(
            "Engine.Animator",
            "Plays the states of an animator controller on its scene object, switching on its parameters")
        .Method("Play", [](Animator& a, S state, float t) { return a.Play(state, t); }, LuaOptional(0.0f),
                {"Switches to the state now, at a share of its length (0 unless given); false when there is "
                 "no such state",
                 {"stateName", "normalizedTime"}})
        .Method("SetFloat", &Animator::SetFloat, {"Sets a number parameter", {"name", "value"}})
        .Method("SetInteger", &Animator::SetInteger, {"Sets an integer parameter", {"name", "value"}})
        .Method("SetBool", &Animator::SetBool, {"Sets a boolean parameter", {"name", "value"}})
        .Method("SetTrigger", &Animator::SetTrigger,
                {"Sets a trigger (cleared when a transition uses it)", {"name"}})
        .Method("ResetTrigger", &Animator::ResetTrigger, {"Clears a trigger", {"name"}})
        .Method("GetFloat", &Animator::GetFloat, {"A number parameter's value", {"name"}})
        .Method("GetInteger", &Animator::GetInteger, {"An integer parameter's value", {"name"}})
        .Method("GetBool", &Animator::GetBool, {"A boolean parameter's value", {"name"}})
        .Method("IsInState", &Animator::IsInState, {"True while that state plays", {"stateName"}})
        .Property("stateName", &Animator::CurrentStateName,
                  "The playing state's name (\"\" before the first frame)")
        .Property("normalizedTime", &Animator::NormalizedTime,
                  "Time played in the state as a share of its clip (loops counted)")
        .Field("speed", &Animator::speed, "Playback speed factor");
}

}  // namespace tw

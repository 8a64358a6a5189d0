// The animator for scripts: Engine.Animator (the engine's state-machine player of animation clips).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/LuaAnim.h"
#include "engine/lua/LuaBinder.h"

namespace tw {

void BindAnimScripts(LuaBinder& bind) {
    using S = const std::string&;
    bind.Class<Animator, Behaviour>(
            "Engine.Animator",
            "Plays the states of an animator controller on its scene object, switching on its parameters")
        .Method("Play", [](Animator& a, S state, float t) { return a.Play(state, t); }, LuaOptional(0.0f),
                {"Switches to the state now, at a share of its clip's length (0 unless given), and shows it "
                 "at once; false (an error logged) without a controller or such a state",
                 {"stateName", "normalizedTime"}})
        .Method("SetFloat", &Animator::SetFloat,
                {"Sets a number (or integer) parameter; an unknown name or another type is logged and "
                 "changes nothing",
                 {"name", "value"}})
        .Method("SetInteger", &Animator::SetInteger,
                {"Sets an integer (or number) parameter; an unknown name or another type is logged and "
                 "changes nothing",
                 {"name", "value"}})
        .Method("SetBool", &Animator::SetBool,
                {"Sets a boolean parameter; an unknown name or another type is logged and changes nothing",
                 {"name", "value"}})
        .Method("SetTrigger", &Animator::SetTrigger,
                {"Sets a trigger parameter; it stays set until a transition that tests it switches state, or "
                 "ResetTrigger",
                 {"name"}})
        .Method("ResetTrigger", &Animator::ResetTrigger,
                {"Clears a trigger parameter; an unknown name or another type is logged", {"name"}})
        .Method("GetFloat", &Animator::GetFloat,
                {"A parameter's value as a number (booleans and triggers 0 or 1); 0 for an unknown name",
                 {"name"}})
        .Method("GetInteger", &Animator::GetInteger,
                {"A parameter's value as an integer (fraction dropped); 0 for an unknown name", {"name"}})
        .Method("GetBool", &Animator::GetBool,
                {"Whether a parameter is non-zero (a bool set, a trigger pending); false for an unknown name",
                 {"name"}})
        .Method("IsInState", &Animator::IsInState, {"True while the state of that name plays", {"stateName"}})
        .Property("stateName", &Animator::CurrentStateName,
                  "The playing state's name (\"\" before the first frame or without a controller)")
        .Property("normalizedTime", &Animator::NormalizedTime,
                  "Time played in the state as a share of its clip, loops counted (2.5: halfway through the "
                  "third loop); 1 for a state without a clip")
        .Field("speed", &Animator::speed,
               "Playback speed factor (1), times each state's own speed; 0 holds it where it is");
}

}  // namespace tw

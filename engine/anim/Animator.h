#pragma once
// Animator: plays the states of an animator controller on its scene object. A state plays a clip
// at a speed (looping or once); its curves set numeric fields of the object and its children each
// frame; its events call the named operation, with the event's string, on every component of the
// object that has it. Transitions switch state when their conditions on the parameters hold (and,
// with an exit time, once that fraction of the state has played); a transition switches at once.
//
// Events fire once each when the play head crosses their time, also several in one long frame
// and once per loop, and an event placed at a clip's length fires when a clip that plays once
// reaches its end. Animators advance in the runtime's animator slot, right after the tweens, on
// scaled time.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace tw {

class Animator : public Behaviour {
public:
    static constexpr const char* kTypeName = "Animator";
    std::string TypeName() const override { return kTypeName; }

    Ref<AnimatorController> controller;
    float speed = 1;

    // Switches to a state now, at a fraction of its length; false (and an error logged) when the
    // controller has no such state.
    bool Play(const std::string& stateName, float normalizedTime = 0);

    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // The playing state's name ("" before the first frame or without a controller).
    std::string CurrentStateName() const;
    // Seconds played in the current state (all loops), and that as a fraction of the clip.
    float StateTime() const { return static_cast<float>(_time); }
    float NormalizedTime() const;
    bool IsInState(const std::string& stateName) const { return CurrentStateName() == stateName; }

    // One step of the animator (the animator slot calls it every frame with scaled time).
    void Advance(float dt);

    static void Reflect(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0;  // float, int and bool (0/1) values, trigger set (1)
    };
    // A curve bound to what it moves, resolved when its state is entered.
    struct Binding {
        const ClipCurve* curve = nullptr;
        Ref<Component> component;
        Ref<SceneObject> object;
        int kind = 0;  // see Animator.cpp
        int part = 0;
        const FieldInfo* field = nullptr;
        std::string partName;
    };

    bool EnsureController();
    void Enter(int state, double time);
    void Bind();
    void ApplyCurves(double local);
    void FireEvents(double from, double to, bool includeStart);
    void FireEvent(const AnimationEvent& e);
    bool CheckTransitions(double previousNormalized);
    bool ConditionHolds(const AnimatorCondition& c) const;
    Value* Param(const std::string& name, AnimatorParameterType type, const char* op);
    const Value* FindParam(const std::string& name) const;
    const AnimationClip* Clip() const;

    const AnimatorController* _bound = nullptr;  // controller the parameters were made for
    std::map<std::string, Value> _params;
    int _state = -1;
    double _time = 0;
    bool _freshState = false;  // events at the state's start still to fire
    std::vector<Binding> _bindings;
};

}  // namespace tw

#pragma once
// An animator controller: the clips an animator plays and the state machine that chooses them.
// A clip has a name, a length, whether it loops, curves that move numeric fields, and animation
// events that call a named operation on the playing object at a time in the clip. Clips are
// shared: an event added at run time stays on the clip for every object that plays it, for as
// long as the controller is loaded.
//
// File (JSON; everything but "clips" is optional):
//   {"clips": [{"name": "walk", "length": 1.5, "loop": true,
//               "events": [{"time": 0.5, "function": "OnStep", "string": "left", "int": 0, "float": 0}],
//               "curves": [{"path": "Body", "component": "Image", "property": "color.a",
//                           "keys": [{"time": 0, "value": 1}, {"time": 1.5, "value": 0}]}]}],
//    "parameters": [{"name": "speed", "type": "Float", "default": 0}],       Float Int Bool Trigger
//    "states": [{"name": "Walk", "clip": "walk", "speed": 1}],              default: one per clip
//    "defaultState": "Walk",                                                default: the first state
//    "transitions": [{"from": "Idle", "to": "Walk", "hasExitTime": false, "exitTime": 1,
//                     "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]}]}
// A curve's "path" names a child ("" or absent: the object itself); without "component" its
// property is one of the transform's localPosition.x|y|z, localScale.*, localEulerAngles.*,
// anchoredPosition.x|y or "active"; with one, it is a reflected number field of that component
// or a part of a reflected vector or colour field ("color.a"). A transition without "from" leaves
// from any state. Condition modes: If, IfNot (bools, triggers), Greater, Less, Equals, NotEqual.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"
#include "engine/core/AnimationCurve.h"

namespace tw {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

struct ClipCurve {
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length) : _name(std::move(name)), _length(length) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    // Keeps the events ordered by time; equal times keep their order of addition.
    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);
    const std::vector<ClipCurve>& Curves() const { return _curves; }
    void AddCurve(ClipCurve curve) { _curves.push_back(std::move(curve)); }

private:
    std::string _name;
    float _length;
    bool _loop = false;
    std::vector<AnimationEvent> _events;
    std::vector<ClipCurve> _curves;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // fraction of the state's clip
};

// Limits of a controller file (hostile input is bounded before it is kept).
inline constexpr size_t kMaxControllerItems = 4096;  // clips, states, transitions, parameters
inline constexpr size_t kMaxClipItems = 1024;        // events or curves of one clip

class AnimatorController : public AssetObject {
public:
    static constexpr AssetKind kKind = AssetKind::AnimatorController;
    explicit AnimatorController(std::string name) : AssetObject(std::move(name)) {}

    std::string TypeName() const override { return "AnimatorController"; }
    AssetKind Kind() const override { return kKind; }

    // In file order.
    const std::vector<std::unique_ptr<AnimationClip>>& Clips() const { return _clips; }
    // The first clip with exactly this name; null when there is none.
    AnimationClip* FindClip(const std::string& name) const;
    AnimationClip* AddClip(std::string name, float length);

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    void AddParameter(AnimatorParameter p) { _parameters.push_back(std::move(p)); }
    // Until a state is added, every clip is a state of its own name.
    void AddState(AnimatorState s);
    void AddTransition(AnimatorTransition t) { _transitions.push_back(std::move(t)); }
    // False when there is no state of that name.
    bool SetDefaultState(const std::string& name);

    // Null with the reason (JSON path included) in error for malformed content.
    static std::unique_ptr<AnimatorController> Parse(std::string name, const std::string& text,
                                                     std::string& error);

private:
    std::vector<std::unique_ptr<AnimationClip>> _clips;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
    bool _implicitStates = true;
};

}  // namespace tw

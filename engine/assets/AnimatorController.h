#pragma once
// An animator controller: the clips an animator plays, each with a name, a length and the
// animation events that call a named operation on the playing object at a time in the clip.
// Clips are shared: an event added at run time stays on the clip for every object that plays
// it, for as long as the controller is loaded.
//
// File (JSON): {"clips": [{"name": "walk", "length": 1.5,
//                          "events": [{"time": 0.5, "function": "OnStep", "string": "left",
//                                      "int": 0, "float": 0}]}]}
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"

namespace tw {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length) : _name(std::move(name)), _length(length) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    // Keeps the events ordered by time; equal times keep their order of addition.
    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);

private:
    std::string _name;
    float _length;
    std::vector<AnimationEvent> _events;
};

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

    // Null with the reason (JSON path included) in error for malformed content.
    static std::unique_ptr<AnimatorController> Parse(std::string name, const std::string& text,
                                                     std::string& error);

private:
    std::vector<std::unique_ptr<AnimationClip>> _clips;
};

}  // namespace tw

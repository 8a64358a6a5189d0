#pragma once
// AnimatorSystem: the runtime's animator slot. Enabled animators join it and are advanced every
// frame on scaled time, after the tweens, in the order they were enabled.
#include <vector>

#include "engine/core/FrameService.h"
#include "engine/core/Object.h"

namespace tw {

class Animator;
class Runtime;

class AnimatorSystem : public FrameService {
public:
    // Made by the runtime (Runtime::Service); takes the animator slot.
    explicit AnimatorSystem(Runtime& runtime);
    static AnimatorSystem& Of(Runtime& runtime);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Advance(const FrameTime& time) override;
    size_t Count() const { return _animators.size(); }

private:
    std::vector<Ref<Animator>> _animators;
};

}  // namespace tw

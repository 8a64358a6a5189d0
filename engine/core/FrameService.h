#pragma once
// FrameService: per-frame work of another engine module (the tween scheduler, the animators),
// owned by the runtime and advanced at its fixed place of the frame order: right after the
// every-frame hooks, in slot order (tweens, then animators).
#include "engine/core/Time.h"

namespace tw {

enum class FrameSlot { Tweens, Animators };
inline constexpr int kFrameSlotCount = 2;

class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void Advance(const FrameTime& time) = 0;
};

}  // namespace tw

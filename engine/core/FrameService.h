#pragma once
// FrameService: the per-frame work of a runtime service (Runtime::Service) of another engine
// module: the tween scheduler, the animators. The service names its slot with
// Runtime::SetFrameService and is advanced at that fixed place of the frame order: right after
// the every-frame hooks, in slot order (tweens, then animators).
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

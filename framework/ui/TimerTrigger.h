#pragma once
// TimerTrigger: runs a box's timers on one shared repeating tick of 0.02 s of game time. The
// tick is scheduled by the first timer added (after that timer's delay), runs while timers
// remain, and cancels itself on the first tick that finds none. Each tick counts every timer
// down by the tick interval: a waiting timer spends its delay first; a counting one fires when
// its accumulated time reaches its interval (at most once per tick, leftover carried over) and
// ends after limitCount firings.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeName.h"
#include "framework/ui/TimerVo.h"

namespace M_Component {

class TimerTrigger : public tw::Behaviour {
public:
    TW_TYPE_NAME("M_Component.TimerTrigger")

    static constexpr float TICK_INTERVAL = 0.02f;

    bool isActive = false;
    float tickInterval = 0;
    // The timers in the order added.
    std::vector<TimerVo> timerVo;

    void DoInit();
    // A handler already registered is ignored.
    void AddTimer(const TimerHandler& handler, float mInterval, int32_t mLimitCount, float mDelay);
    void RemoveTimer(const TimerHandler& handler);
    void RemoveAllTimer();

    static void Reflect(tw::TypeBuilder<TimerTrigger>& t) {
        t.Field("isActive", &TimerTrigger::isActive)
            .Field("tickInterval", &TimerTrigger::tickInterval)
            .Field("timerVo", &TimerTrigger::timerVo)
            .Operation("__OnTimerTick", &TimerTrigger::__OnTimerTick);
    }

private:
    int __IndexOfTimerVo(const TimerHandler& handler) const;
    void __DoInvokeRepeating(float mDelay, float mInterval);
    void __DoCancelInvoke();
    void __OnTimerTick();
    bool __CallTimerHandler(TimerVo& mVo);
};

}  // namespace M_Component

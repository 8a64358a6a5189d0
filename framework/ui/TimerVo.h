#pragma once
// TimerVo: one timer of a box's TimerTrigger. The handler identifies the timer.
#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "framework/core/Delegate.h"

namespace M_Component {

using TimerHandler = Delegate<>;

struct TimerVo {
    float delay = 0;         // seconds still to wait before the timer starts counting
    float interval = 0;      // seconds between firings
    int32_t limitCount = 0;  // firings after which the timer ends; <= 0: no limit
    TimerHandler handler;
    int32_t count = 0;   // firings so far
    float workTime = 0;  // seconds accumulated towards the next firing

    static TimerVo Create(TimerHandler handler, float mInterval, int32_t mLimitCount, float mDelay) {
        TimerVo vo;
        vo.handler = std::move(handler);
        vo.delay = mDelay;
        vo.interval = mInterval;
        vo.limitCount = mLimitCount;
        vo.count = 0;
        vo.workTime = mInterval;
        return vo;
    }

    // The handler is code, not data: only the numbers are written.
    static void Reflect(tw::FieldListBuilder<TimerVo>& f) {
        f.Field("delay", &TimerVo::delay)
            .Field("interval", &TimerVo::interval)
            .Field("limitCount", &TimerVo::limitCount)
            .Field("count", &TimerVo::count)
            .Field("workTime", &TimerVo::workTime);
    }
};

}  // namespace M_Component

#include "framework/ui/TimerTrigger.h"

namespace M_Component {

void TimerTrigger::DoInit() {
    timerVo.clear();
}

void TimerTrigger::AddTimer(const TimerHandler& handler, float mInterval, int32_t mLimitCount, float mDelay) {
    // A timer without a handler could never fire nor end; it is not taken.
    if (!handler || __IndexOfTimerVo(handler) != -1) return;
    timerVo.push_back(TimerVo::Create(handler, mInterval, mLimitCount, mDelay));
    __DoInvokeRepeating(mDelay, TICK_INTERVAL);
}

int TimerTrigger::__IndexOfTimerVo(const TimerHandler& handler) const {
    if (timerVo.empty() || !handler) return -1;
    for (size_t i = 0; i < timerVo.size(); ++i)
        if (timerVo[i].handler == handler) return static_cast<int>(i);
    return -1;
}

void TimerTrigger::RemoveTimer(const TimerHandler& handler) {
    int index = __IndexOfTimerVo(handler);
    if (index != -1) timerVo.erase(timerVo.begin() + index);
}

void TimerTrigger::RemoveAllTimer() {
    __DoCancelInvoke();
    timerVo.clear();
}

void TimerTrigger::__DoInvokeRepeating(float mDelay, float mInterval) {
    if (isActive) return;
    tickInterval = mInterval;
    isActive = true;
    InvokeRepeating("__OnTimerTick", mDelay, mInterval);
}

void TimerTrigger::__DoCancelInvoke() {
    isActive = false;
    CancelInvoke("__OnTimerTick");
}

void TimerTrigger::__OnTimerTick() {
    if (timerVo.empty()) {
        __DoCancelInvoke();
        return;
    }
    // Handlers may add or remove timers: the pass goes over the timers present at its start
    // that are still registered when their turn comes.
    std::vector<TimerHandler> pass;
    for (auto& vo : timerVo) pass.push_back(vo.handler);
    for (auto& handler : pass) {
        int index = __IndexOfTimerVo(handler);
        if (index == -1) continue;
        __CallTimerHandler(timerVo[static_cast<size_t>(index)]);
        if (!IsAlive()) return;  // a handler closed the box
    }
}

bool TimerTrigger::__CallTimerHandler(TimerVo& mVo) {
    if (mVo.delay > 0) {
        mVo.delay -= tickInterval;
        return true;
    }
    mVo.workTime += tickInterval;
    if (mVo.workTime < mVo.interval) return false;
    mVo.workTime -= mVo.interval;
    // The handler may change the list; mVo is not used after the call.
    TimerHandler handler = mVo.handler;
    const int32_t limit = mVo.limitCount;
    int32_t count = mVo.count;
    if (handler) {
        count = ++mVo.count;
        handler();
    }
    if (limit > 0 && count >= limit) {
        RemoveTimer(handler);
        return false;
    }
    return true;
}

}  // namespace M_Component

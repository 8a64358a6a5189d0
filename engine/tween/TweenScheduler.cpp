#include "engine/tween/TweenScheduler.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace tw {

TweenScheduler::~TweenScheduler() {
    // No callbacks at shutdown: the objects they would reach are gone.
    for (auto& t : _tweens)
        if (t && t->IsAlive()) t->MarkKilled();
}

TweenScheduler::TweenScheduler(Runtime& runtime) {
    runtime.SetFrameService(FrameSlot::Tweens, this);
}

TweenScheduler& TweenScheduler::Of(Runtime& runtime) {
    return runtime.Service<TweenScheduler>();
}

TweenScheduler* TweenScheduler::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &Of(*rt) : nullptr;
}

void TweenScheduler::Advance(const FrameTime& time) {
    Advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenScheduler::Advance(double scaledDt, double unscaledDt) {
    if (_passes == 0) Compact();
    ++_passes;
    // Index loop over the count at the start: tweens added meanwhile wait for the next frame, and
    // the vector may grow (the tweens themselves never move).
    size_t count = _tweens.size();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        Tween* t = _tweens[i].get();
        if (!t || t->_killed || !t->_playing) continue;
        t->Update(t->GetUpdateType() == UpdateType::Unscaled ? unscaledDt : scaledDt);
    }
    --_passes;
    if (_passes == 0) Compact();
}

void TweenScheduler::Compact() {
    if (!_dirty) return;
    _dirty = false;
    // Released memory may hold callbacks whose destructors run script code; take them out first.
    std::vector<std::unique_ptr<Tween>> dead;
    auto keep = std::stable_partition(_tweens.begin(), _tweens.end(),
                                      [](const std::unique_ptr<Tween>& t) { return t && t->IsAlive(); });
    for (auto it = keep; it != _tweens.end(); ++it)
        if (*it) dead.push_back(std::move(*it));
    _tweens.erase(keep, _tweens.end());
}

int TweenScheduler::KillTarget(const Object* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween* t = _tweens[i].get();
        if (!t || !t->IsAlive()) continue;
        if (target && t->Target().Get() != target) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int TweenScheduler::KillAll(bool complete) {
    return KillTarget(nullptr, complete);
}

int TweenScheduler::KillById(const std::string& id, bool complete) {
    int n = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Tween* t = _tweens[i].get();
        if (!t || !t->IsAlive() || t->Id() != id) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

int TweenScheduler::ActiveCount() const {
    int n = 0;
    for (auto& t : _tweens)
        if (t && t->IsAlive()) ++n;
    return n;
}

int TweenScheduler::PlayingCount() const {
    int n = 0;
    for (auto& t : _tweens)
        if (t && t->IsPlaying()) ++n;
    return n;
}

std::unique_ptr<Tween> TweenScheduler::Release(Tween* tween) {
    for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it) {
        if (it->get() != tween) continue;
        std::unique_ptr<Tween> out = std::move(*it);
        _dirty = true;  // an empty slot to drop
        return out;
    }
    return nullptr;
}

}  // namespace tw

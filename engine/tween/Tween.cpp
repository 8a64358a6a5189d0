/*
 * Runs the clock, callbacks, jumps and killing of a tween, and leaves what is shown to the derived
 * Render. Update takes a top-level tween through its delay and passes the new position to MoveTo;
 * jumps call MoveTo with callbacks off, and a sequence calls it for its parts. The position counts
 * all loops, and Locate and ShownLocal turn it into a time within one. Jumps bump _generation,
 * which Fire compares around a callback so that an interrupted update stops instead of overwriting
 * the jump. Killing only marks the tween, so code still running on it can read its flags.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/tween/TweenScheduler.h"

namespace tw {

Tween::Tween(TweenScheduler& scheduler) : Object("Tween"), _scheduler(&scheduler) {
    const TweenDefaults& d = scheduler.defaults;
    _autoKill = d.autoKill;
    _ease = d.ease;
    _loopType = d.loopType;
    _updateType = d.updateType;
}

Tween::~Tween() = default;

// ---- time

void Tween::Locate(double full, int64_t& loop, double& local) const {
    double dur = LoopDuration();
    // The end belongs to the last loop: with three 2 s loops, 5 gives loop 2 at 1 s, and 6 gives
    // loop 2 at 2 s instead of loop 3 at 0.
    double total = FullDuration();
    if (dur <= 0 || full >= total) {
        loop = std::isinf(total) ? 0 : EffectiveLoops() - 1;
        local = dur > 0 ? dur : 0;
        return;
    }
    loop = static_cast<int64_t>(std::floor(full / dur));
    local = full - static_cast<double>(loop) * dur;
    if (local < 0) local = 0;
}

// Here a boundary counts as finished: with three 2 s loops, 4 gives 2 and 6 gives 3.
int64_t Tween::FinishedLoops(double full) const {
    double total = FullDuration();
    if (!std::isinf(total) && full >= total) return EffectiveLoops();
    double dur = LoopDuration();
    return dur > 0 ? static_cast<int64_t>(std::floor(full / dur)) : 0;
}

double Tween::ShownLocal(int64_t loop, double local) const {
    if (_loopType == LoopType::Yoyo && (loop % 2) == 1) return LoopDuration() - local;
    return local;
}

float Tween::EasedFraction(double local) const {
    double dur = LoopDuration();
    // A loop without length shows its end state, and the division below is avoided.
    if (dur <= 0) return 1;
    float t = static_cast<float>(local / dur);
    if (_curve) return _curve->Evaluate(t);
    return EaseValue(_ease, t, _overshoot, _period);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(_position);
    int64_t loop;
    double local;
    Locate(_position, loop, local);
    return static_cast<float>(local);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(LoopDuration());
    double full = FullDuration();
    return std::isinf(full) ? -1.0f : static_cast<float>(full);
}

int Tween::CompletedLoops() const {
    return static_cast<int>(FinishedLoops(_position));
}

// ---- callbacks

bool Tween::Fire(const TweenCallback& cb) {
    if (!cb) return !_killed;
    // The callback may jump or kill this very tween, so the generation is taken before the call.
    // An exception is logged and doesn't stop the tween.
    uint32_t generation = _generation;
    try {
        cb();
    } catch (const std::exception& e) {
        EngineLog::Exception(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        EngineLog::Exception("Tween callback failed with an unknown exception");
    }
    return !_killed && generation == _generation;
}

// ---- the core move

bool Tween::MoveTo(double to, bool fire) {
    if (_killed) return false;
    uint32_t generation = _generation;
    double total = FullDuration();
    // Written this way round, the test sends NaN to 0 along with negative times.
    if (!(to > 0)) to = 0;
    if (to > total) to = total;
    if (!_started) {
        _started = true;
        // Silent jumps run Startup too, since Render needs the start values.
        Startup();
        if (fire && _onStart && !Fire(_onStart)) return false;
    }
    double from = _position;
    bool wasComplete = _complete;
    bool countSteps = fire && _onStepComplete;
    int64_t finishedBefore = countSteps ? FinishedLoops(from) : 0;
    // Position and completion are set before Render, so timeline callbacks already read the new
    // state.
    _position = to;
    _complete = to >= total;  // never for infinite loops
    if (!Render(from, to, fire)) {
        if (_parent) {
            // A nested tween doesn't kill itself. The flag makes each enclosing RenderRange return
            // false until the top-level MoveTo kills the whole tree.
            _lost = true;
        } else if (!_killed) {
            FinishKill(true);
        }
        return false;
    }
    // Timeline callbacks inside Render may have killed or moved this tween; the remaining
    // callbacks would then belong to an outdated move.
    if (_killed || generation != _generation) return false;
    if (!fire) return true;
    if (_onUpdate && !Fire(_onUpdate)) return false;
    if (countSteps) {
        // In 2 s loops, a move from 1.5 to 6.5 fires three times. Moving backwards counts the
        // boundaries in the same way.
        int64_t steps = FinishedLoops(to) - finishedBefore;
        if (steps < 0) steps = -steps;
        for (int64_t i = 0; i < steps; ++i)
            if (!Fire(_onStepComplete)) return false;
    }
    if (_complete && !wasComplete) {
        // Playing is cleared before OnComplete, so the callback can start the tween again. If it
        // calls Restart, Fire returns false and the auto-kill below is skipped.
        if (!_parent) _playing = false;
        if (_onComplete && !Fire(_onComplete)) return false;
        if (!_parent && _autoKill) {
            FinishKill(true);
            return false;
        }
    }
    return true;
}

void Tween::Update(double dt) {
    if (_killed || !_playing || _parent) return;
    // A new tween is already playing, so SetPlaying sees no change for it and its first OnPlay
    // comes from here. The flag prevents a second one when Play has fired it before the first
    // update.
    if (!_playFired) {
        _playFired = true;
        if (!Fire(_onPlay)) return;
    }
    if (!_backwards && _elapsedDelay < _delay) {
        _elapsedDelay += dt;
        if (_elapsedDelay < _delay) return;
        // The time left over after the delay goes into the move: with a delay of 0.5, 0.48 waited
        // and a step of 0.05, the tween moves 0.03.
        dt = _elapsedDelay - _delay;
        _elapsedDelay = _delay;
    }
    if (_target.IsDestroyed()) {
        FinishKill(true);
        return;
    }
    MoveTo(_position + (_backwards ? -dt : dt), true);
    if (_killed) return;
    // Stopped at either end.
    if ((!_backwards && _complete) || (_backwards && _position <= 0)) _playing = false;
}

// ---- control

void Tween::SetPlaying(bool playing, bool fire) {
    if (_playing == playing) return;
    _playing = playing;
    if (!fire) return;
    if (playing) {
        _playFired = true;
        Fire(_onPlay);
    } else {
        Fire(_onPause);
    }
}

void Tween::Play() {
    if (!IsAlive() || _parent) return;
    // At the end it is heading for, a tween has nowhere to go, and Play leaves it stopped.
    if (!_backwards && _complete) return;
    if (_backwards && _started && _position <= 0) return;
    SetPlaying(true, true);
}

void Tween::Pause() {
    if (!IsAlive() || _parent) return;
    SetPlaying(false, true);
}

void Tween::TogglePause() {
    if (_playing) {
        Pause();
    } else {
        Play();
    }
}

void Tween::PlayForward() {
    if (!IsAlive() || _parent) return;
    _backwards = false;
    Play();
}

void Tween::PlayBackwards() {
    if (!IsAlive() || _parent) return;
    // The direction changes first, so a finished tween that is still alive passes the check in
    // Play. One already playing turns round without another OnPlay.
    _backwards = true;
    Play();
}

void Tween::Restart(bool includeDelay) {
    if (!IsAlive() || _parent) return;
    ++_generation;
    // A tween that never moved is at 0 already, and MoveTo would mark it as started and lock its
    // settings.
    if (_started) MoveTo(0, false);
    // MoveTo kills the tween if Render reports its target gone.
    if (!IsAlive()) return;
    // MoveTo leaves a tween of zero length complete even at 0; without this reset its OnComplete
    // wouldn't fire on the next run.
    _complete = false;
    _backwards = false;
    _elapsedDelay = includeDelay ? 0 : _delay;
    OnRewound();
    SetPlaying(true, true);
}

void Tween::Rewind(bool includeDelay) {
    if (!IsAlive() || _parent) return;
    ++_generation;
    if (_started) MoveTo(0, false);
    if (!IsAlive()) return;
    _complete = false;
    _backwards = false;
    _elapsedDelay = includeDelay ? 0 : _delay;
    OnRewound();
    SetPlaying(false, true);
}

void Tween::Complete() {
    if (!IsAlive() || _parent || _complete) return;
    double total = FullDuration();
    if (std::isinf(total)) return;
    ++_generation;
    _elapsedDelay = _delay;
    _backwards = false;
    // The jump is silent, so OnUpdate and OnStepComplete don't run and OnComplete is fired by hand
    // below. If that callback restarts the tween, it isn't auto-killed.
    if (!MoveTo(total, false)) return;
    _playing = false;
    if (!Fire(_onComplete)) return;
    if (_autoKill) FinishKill(true);
}

void Tween::Goto(float time, bool andPlay) {
    if (!IsAlive() || _parent) return;
    ++_generation;
    // Counts the delay as waited, so that playing on moves at once.
    _elapsedDelay = _delay;
    if (!MoveTo(time, false)) return;
    if (andPlay) {
        if (!(!_backwards && _complete)) SetPlaying(true, true);
    } else {
        SetPlaying(false, false);
    }
}

void Tween::Kill(bool complete) {
    if (!IsAlive()) return;
    if (_parent) {
        EngineLog::Warning("A tween inside a sequence is killed with its sequence, not on its own");
        return;
    }
    if (complete) {
        // With auto-kill this already ends the tween. Otherwise, or with infinite loops where
        // Complete does nothing, the kill follows below.
        Complete();
        if (!IsAlive()) return;
    }
    FinishKill(true);
}

void Tween::FinishKill(bool fireKill) {
    if (!IsAlive()) return;
    // Moved to a local, the callback stays intact even if it sets a new OnKill on this tween, and
    // it can't run twice.
    TweenCallback onKill = std::move(_onKill);
    MarkKilled();
    if (fireKill && onKill) {
        try {
            onKill();
        } catch (const std::exception& e) {
            EngineLog::Exception(std::string("Tween callback failed: ") + e.what());
        } catch (...) {
            EngineLog::Exception("Tween callback failed with an unknown exception");
        }
    }
}

void Tween::MarkKilled() {
    _killed = true;
    _playing = false;
    MarkDestroyed();
    _scheduler->NoteKilled();
}

// ---- settings

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    _ease = ease;
    _overshoot = overshoot;
    _period = period;
    // EasedFraction prefers a curve, so a leftover one would hide the new ease.
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Once started, a new loop count would change what the current position means. A count of 0 is
    // stored but plays as one loop through EffectiveLoops.
    if (_started) return *this;
    _loops = count < 0 ? -1 : count;
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_started) return *this;
    _delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _updateType = unscaledTime ? UpdateType::Unscaled : UpdateType::Normal;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    _target = std::move(target);
    return *this;
}

}  // namespace tw

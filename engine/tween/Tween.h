#pragma once
// Tween: one running tween or sequence of the tweening package. Tweens are owned by the runtime's
// TweenScheduler (or by the sequence they were added to); everything else holds Ref<Tween>, which
// reads as empty once the tween is killed. Killing never frees memory under a running callback: a
// killed tween is released at the scheduler's next pass.
//
// Time: a tween waits its delay, then runs Duration() seconds per loop for Loops() loops (-1:
// forever). Restart loops start over, Yoyo loops run back and forth, Incremental loops continue
// from where the last loop ended. The ease maps the time within a loop to the fraction travelled.
//
// Callbacks, in the order they fire within one update: OnPlay (paused -> playing), OnStart (first
// time it moves, after the delay), OnUpdate (every move), OnStepComplete (each finished loop, also
// several in one long frame), OnComplete (all loops done), OnKill (when killed). OnPause fires when
// Pause stops it. A callback may add, kill or control any tween, this one included: a jump made
// by a callback (Restart, Goto, ...) ends the update that called it.
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/NamedEnum.h"

namespace tw {

class Sequence;
class TweenScheduler;

enum class LoopType { Restart, Yoyo, Incremental };
inline constexpr const char* kLoopTypeNames[] = {"Restart", "Yoyo", "Incremental"};
constexpr std::span<const char* const> EnumNames(LoopType) {
    return kLoopTypeNames;
}
template <>
struct FieldCodec<LoopType> : NamedEnumCodec<LoopType> {};

// Which clock advances a tween: the engine's scaled time or unscaled (real frame) time.
enum class UpdateType { Normal, Unscaled };

using TweenCallback = std::function<void()>;

// What most tweens never set, kept out of line so that the state every frame reads stays small
// and together: made on first use, freed with the tween.
struct TweenExtras {
    TweenCallback onUpdate, onStepComplete;  // first: the ones every step looks at
    TweenCallback onStart, onPlay, onPause, onComplete, onKill;
    std::string id;
    std::optional<AnimationCurve> curve;
    std::weak_ptr<void> scriptHandle;
};

class Tween : public Object {
public:
    ~Tween() override;
    std::string TypeName() const override { return "Tween"; }

    virtual bool IsSequence() const { return false; }

    // --- control (a no-op on a killed tween and on one nested in a sequence)
    void Play();
    void Pause();
    void TogglePause();
    // Kills now (OnKill fires); with complete, it first jumps to its end and completes.
    void Kill(bool complete = false);
    // From the start (the delay again when includeDelay), playing forward.
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind(bool includeDelay = true);
    // Jumps to the end of the last loop and completes (nothing for infinite loops).
    void Complete();
    // Jumps to a time (seconds, loops included, delay excluded); plays from there when andPlay.
    void Goto(float time, bool andPlay = false);
    void PlayForward();
    void PlayBackwards();

    // --- state
    bool IsActive() const { return !_s.killed; }
    bool IsPlaying() const { return !_s.killed && _s.playing; }
    bool IsComplete() const { return _s.complete; }
    bool IsBackwards() const { return _s.backwards; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasStarted() const { return _s.started; }
    // Seconds run, without the delay; with loops, of every loop so far.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length; with loops, the whole length (-1 for infinite loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return _delay; }
    float ElapsedDelay() const { return static_cast<float>(_elapsedDelay); }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    int CompletedLoops() const;
    Ease GetEase() const { return _ease; }
    bool AutoKill() const { return _autoKill; }
    UpdateType GetUpdateType() const { return _updateType; }

    // --- settings (before it starts, except where noted)
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
    Tween& SetEase(AnimationCurve curve);
    // count < 0 (or -1): forever. A nested tween's infinite loops count as one.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetUpdate(UpdateType type) { return SetUpdate(type == UpdateType::Unscaled); }
    // Whether it is killed when it completes (any time).
    Tween& SetAutoKill(bool autoKill);
    // The object the tween acts on: when it is destroyed the tween is killed at its next update.
    Tween& SetTarget(Ref<Object> target);
    const Ref<Object>& Target() const { return _target; }
    // Free label for the owner (tween groups, debugging).
    Tween& SetId(std::string id) {
        Extras().id = std::move(id);
        return *this;
    }
    const std::string& Id() const;

    Tween& OnStart(TweenCallback cb) { return Set(&TweenExtras::onStart, std::move(cb)); }
    Tween& OnPlay(TweenCallback cb) { return Set(&TweenExtras::onPlay, std::move(cb)); }
    Tween& OnPause(TweenCallback cb) { return Set(&TweenExtras::onPause, std::move(cb)); }
    Tween& OnUpdate(TweenCallback cb) { return Set(&TweenExtras::onUpdate, std::move(cb)); }
    Tween& OnStepComplete(TweenCallback cb) { return Set(&TweenExtras::onStepComplete, std::move(cb)); }
    Tween& OnComplete(TweenCallback cb) { return Set(&TweenExtras::onComplete, std::move(cb)); }
    Tween& OnKill(TweenCallback cb) { return Set(&TweenExtras::onKill, std::move(cb)); }

    TweenScheduler* Scheduler() const { return _scheduler; }

    // Tweeners only (false elsewhere): From and SetRelative of Tweener<T> without knowing T.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual bool MakeRelative(bool /*relative*/) { return false; }

    // The handle the scripts hold of this tween, kept here so one tween is one script value.
    std::weak_ptr<void> ScriptHandle() const { return _extras ? _extras->scriptHandle : std::weak_ptr<void>(); }
    void SetScriptHandle(std::weak_ptr<void> handle) { Extras().scriptHandle = std::move(handle); }

    // The scheduler's per-frame step of a top-level tween.
    void Update(double dt);

protected:
    explicit Tween(TweenScheduler& scheduler);

    // Called once, the first time the tween moves: tweeners read their start values.
    virtual void Startup() {}
    // Shows the tween at time `to` (seconds, loops included) coming from `from`. fire: callbacks
    // of nested parts run. False when the target is gone (the tween is then killed).
    virtual bool Render(double from, double to, bool fire) = 0;
    // Value tweens (those that set _s.shows): shows the eased fraction of loop `loop`. Their Render
    // is ShowAt, and the scheduler's plain step calls this directly.
    virtual void Show(float /*eased*/, int64_t /*loop*/) {}
    // The Render of value tweens: the target check, then Show at the eased time.
    bool ShowAt(double to) {
        if (_target.IsDestroyed()) return false;
        int64_t loop;
        double local;
        Locate(to, loop, local);
        Show(EasedFraction(ShownLocal(loop, local)), loop);
        return true;
    }
    // One loop's length (a sequence's grows as parts are added).
    double LoopDuration() const { return _duration; }
    // Marks this tween and its parts killed, without callbacks.
    virtual void MarkKilled();

    // Moves to time `to`, runs the callbacks when fire, completes or stops at the ends. The
    // core of every update and jump; returns false when the tween was killed meanwhile.
    bool MoveTo(double to, bool fire);
    // The loop a time falls in and the time within it (after the last loop: its end).
    void Locate(double full, int64_t& loop, double& local) const;
    int64_t FinishedLoops(double full) const;
    // Infinity for infinite loops.
    double FullDuration() const {
        return (_loops < 0 && !_parent) ? std::numeric_limits<double>::infinity() : _duration * EffectiveLoops();
    }
    // The loop count a nested tween plays (infinite counts as one).
    int EffectiveLoops() const { return _loops <= 0 ? 1 : _loops; }
    // The fraction travelled at time `local` of a loop, through the ease or the curve.
    float EasedFraction(double local) const {
        double dur = LoopDuration();
        if (dur <= 0) return 1;
        float t = static_cast<float>(local / dur);
        if (HasCurve()) return CurveValue(t);
        return EaseValue(_ease, t, _overshoot, _period);
    }
    float CurveValue(float t) const;
    // Time within a loop as it is shown: a yoyo's odd loops run backwards.
    double ShownLocal(int64_t loop, double local) const {
        if (_loopType == LoopType::Yoyo && (loop % 2) == 1) return LoopDuration() - local;
        return local;
    }
    // Called when a jump brought the tween back to its start (Restart, Rewind).
    virtual void OnRewound() {}
    bool HasCurve() const { return _extras && _extras->curve; }

    // Runs a callback guarded (an exception is logged); false when the tween is gone or was
    // restarted, rewound or moved by the callback, so the caller stops.
    bool Fire(const TweenCallback& cb);
    bool Fire(TweenCallback TweenExtras::*hook) { return _extras ? Fire(_extras.get()->*hook) : !_s.killed; }
    bool Has(TweenCallback TweenExtras::*hook) const { return _extras && (_extras.get()->*hook); }

    // Hot state first, together: what every frame's update reads.
    double _position = 0;  // time run, loops included
    double _duration = 0;
    double _elapsedDelay = 0;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    float _overshoot = kDefaultOvershoot;
    float _period = kDefaultPeriod;
    UpdateType _updateType = UpdateType::Normal;
    uint32_t _generation = 0;  // bumped by every jump, so a callback's jump stops the update in progress
    // The flags, in one word so that the plain step tests them with one comparison.
    struct State {
        bool killed = false;  // mirrors the object's death, without reaching its shared record
        bool playing = true;
        bool playFired = false;  // OnPlay of the first play has run
        bool started = false;
        bool complete = false;
        bool backwards = false;
        bool shows = false;  // a value tween: renders through ShowAt (see Show)
        bool lost = false;   // a nested tween's target is gone: the top-level tween is killed
    };
    static_assert(sizeof(State) == sizeof(uint64_t));
    State _s;
    bool _autoKill = true;
    Sequence* _parent = nullptr;
    std::unique_ptr<TweenExtras> _extras;
    Ref<Object> _target;

private:
    friend class Sequence;
    friend class TweenScheduler;

    TweenExtras& Extras() {
        if (!_extras) _extras = std::make_unique<TweenExtras>();
        return *_extras;
    }
    Tween& Set(TweenCallback TweenExtras::*hook, TweenCallback cb) {
        if (cb || _extras) Extras().*hook = std::move(cb);
        return *this;
    }

    // The update of a playing, started value tween that neither waits, completes nor counts
    // steps this frame: the common case, exactly what Update and MoveTo do then, without their
    // other branches. False when it is not such a case (nothing was done). The scheduler tries it
    // first for every top-level tween.
    [[gnu::always_inline]] bool PlainStep(double dt) {
        // Alive, playing, its first play fired, started, forward, not complete, a value tween.
        constexpr State kPlain{false, true, true, true, false, false, true, true};
        constexpr State kMask{true, true, true, true, true, true, true, false};
        constexpr auto kPlainBits = std::bit_cast<uint64_t>(kPlain) & std::bit_cast<uint64_t>(kMask);
        if ((std::bit_cast<uint64_t>(_s) & std::bit_cast<uint64_t>(kMask)) != kPlainBits ||
            _elapsedDelay < _delay || !(dt >= 0) || _duration <= 0 || Has(&TweenExtras::onStepComplete))
            return false;
        double to = _position + dt;
        if (!(to < FullDuration()) || (_target.Identity() && _target.IsDestroyed())) return false;
        uint32_t generation = _generation;
        _position = to;
        int64_t loop = FloorDiv(to, _duration);
        double local = to - static_cast<double>(loop) * _duration;
        if (local < 0) local = 0;
        Show(EasedFraction(ShownLocal(loop, local)), loop);
        if (!_s.killed && generation == _generation && _extras) FirePlainUpdate();
        StopAtEnds();
        return true;
    }
    void FirePlainUpdate();
    // After an update's move: a tween that reached the end it plays towards stops.
    void StopAtEnds() {
        if (_s.killed) return;
        if ((!_s.backwards && _s.complete) || (_s.backwards && _position <= 0)) _s.playing = false;
    }
    // floor(x / d) for d > 0, without the library call std::floor is on the baseline target.
    static int64_t FloorDiv(double x, double d) {
        double q = x / d;
        auto i = static_cast<int64_t>(q);
        return static_cast<double>(i) > q ? i - 1 : i;
    }
    void SetPlaying(bool playing, bool fire);
    void FinishKill(bool fireKill);

    TweenScheduler* _scheduler;
};

}  // namespace tw

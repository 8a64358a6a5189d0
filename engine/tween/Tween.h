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
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing; }
    bool IsComplete() const { return _complete; }
    bool IsBackwards() const { return _backwards; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasStarted() const { return _started; }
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
        _id = std::move(id);
        return *this;
    }
    const std::string& Id() const { return _id; }

    Tween& OnStart(TweenCallback cb) { return Set(_onStart, std::move(cb)); }
    Tween& OnPlay(TweenCallback cb) { return Set(_onPlay, std::move(cb)); }
    Tween& OnPause(TweenCallback cb) { return Set(_onPause, std::move(cb)); }
    Tween& OnUpdate(TweenCallback cb) { return Set(_onUpdate, std::move(cb)); }
    Tween& OnStepComplete(TweenCallback cb) { return Set(_onStepComplete, std::move(cb)); }
    Tween& OnComplete(TweenCallback cb) { return Set(_onComplete, std::move(cb)); }
    Tween& OnKill(TweenCallback cb) { return Set(_onKill, std::move(cb)); }

    TweenScheduler* Scheduler() const { return _scheduler; }

    // Tweeners only (false elsewhere): From and SetRelative of Tweener<T> without knowing T.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual bool MakeRelative(bool /*relative*/) { return false; }

    // The handle the scripts hold of this tween, kept here so one tween is one script value.
    const std::weak_ptr<void>& ScriptHandle() const { return _scriptHandle; }
    void SetScriptHandle(std::weak_ptr<void> handle) { _scriptHandle = std::move(handle); }

    // The scheduler's per-frame step of a top-level tween.
    void Update(double dt);

protected:
    explicit Tween(TweenScheduler& scheduler);

    // Called once, the first time the tween moves: tweeners read their start values.
    virtual void Startup() {}
    // Shows the tween at time `to` (seconds, loops included) coming from `from`. fire: callbacks
    // of nested parts run. False when the target is gone (the tween is then killed).
    virtual bool Render(double from, double to, bool fire) = 0;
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
    float EasedFraction(double local) const;
    // Time within a loop as it is shown: a yoyo's odd loops run backwards.
    double ShownLocal(int64_t loop, double local) const;
    // Called when a jump brought the tween back to its start (Restart, Rewind).
    virtual void OnRewound() {}

    // Runs a callback guarded (an exception is logged); false when the tween is gone or was
    // restarted, rewound or moved by the callback, so the caller stops.
    bool Fire(const TweenCallback& cb);

    // Hot state first: what every frame's update reads.
    bool _killed = false;  // mirrors the object's death, without reaching its shared record
    double _duration = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    float _overshoot = kDefaultOvershoot;
    float _period = kDefaultPeriod;
    std::optional<AnimationCurve> _curve;
    Sequence* _parent = nullptr;

private:
    friend class Sequence;
    friend class TweenScheduler;

    Tween& Set(TweenCallback& slot, TweenCallback cb) {
        slot = std::move(cb);
        return *this;
    }
    void SetPlaying(bool playing, bool fire);
    void FinishKill(bool fireKill);

    TweenScheduler* _scheduler;
    Ref<Object> _target;
    std::string _id;
    float _delay = 0;
    double _elapsedDelay = 0;
    double _position = 0;  // time run, loops included
    UpdateType _updateType = UpdateType::Normal;
    bool _autoKill = true;
    bool _playing = true;
    bool _playFired = false;  // OnPlay of the first play has run
    bool _started = false;
    bool _complete = false;
    bool _backwards = false;
    bool _lost = false;  // a nested tween's target is gone: the top-level tween is killed
    uint32_t _generation = 0;  // bumped by every jump, so a callback's jump stops the update in progress

    std::weak_ptr<void> _scriptHandle;
    TweenCallback _onStart, _onPlay, _onPause, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

}  // namespace tw

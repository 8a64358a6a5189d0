// The tweening package for scripts: the Tween table (facade functions and enumerations) and the
// handle classes Tween.Tween and Tween.Sequence. Script functions become the tweens' callbacks;
// an error inside one is logged with its traceback and the tweens go on.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/lua/EngineValues.h"
#include "engine/lua/LuaBinder.h"
#include "engine/lua/LuaRef.h"
#include "engine/tween/LuaTween.h"
#include "engine/tween/LuaTweenHandle.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tw {

std::shared_ptr<TweenHandle> TweenHandle::Of(Tween* tween) {
    if (!tween || !tween->IsAlive()) return nullptr;
    if (auto existing = std::static_pointer_cast<TweenHandle>(tween->ScriptHandle().lock())) return existing;
    std::shared_ptr<TweenHandle> made = tween->IsSequence()
                                            ? std::make_shared<SequenceHandle>(Ref<Tween>(tween))
                                            : std::make_shared<TweenHandle>(Ref<Tween>(tween));
    tween->SetScriptHandle(made);
    return made;
}

namespace {

using Handle = std::shared_ptr<TweenHandle>;
using Fn = const LuaFunction&;

TweenCallback Callback(const LuaFunction& fn, const char* what) {
    if (!fn) return nullptr;
    LuaFunction named = fn;
    named.SetName(std::string("tween ") + what);
    return [named] { named.CallNoArgs(); };
}

// The operations every handle has; H is the handle class they are registered on, so chained
// setters hand back the handle as its own class.
template <class H>
void BindCommon(LuaClass<H>& c) {
    auto self = [](H& h) { return std::static_pointer_cast<H>(h.shared_from_this()); };
    auto with = [](H& h, auto&& op) {
        if (Tween* t = h.Get()) op(*t);
    };
    c.Method(
         "Play", [with](H& h) { with(h, [](Tween& t) { t.Play(); }); },
         "Plays it on from where it is (OnPlay fires when it was paused); nothing when it already stands at "
         "the end it plays towards")
        .Method(
            "Pause", [with](H& h) { with(h, [](Tween& t) { t.Pause(); }); }, "Pauses it where it is")
        .Method(
            "TogglePause", [with](H& h) { with(h, [](Tween& t) { t.TogglePause(); }); },
            "Pauses it when playing, plays it when paused")
        .Method("Kill", [with](H& h, bool complete) { with(h, [complete](Tween& t) { t.Kill(complete); }); },
                {"Kills it now (OnKill fires); with complete it first jumps to its end and completes (false "
                 "or nil: stays where it is)",
                 {"complete"}})
        .Method("Restart", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Restart(delay); }); },
                LuaOptional(true),
                {"Starts it over from its start, playing forward; waits its delay again unless includeDelay "
                 "is false",
                 {"includeDelay"}})
        .Method("Rewind", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Rewind(delay); }); },
                LuaOptional(true),
                {"Back to its start and paused (OnPause fires when it was playing); its delay again unless "
                 "includeDelay is false",
                 {"includeDelay"}})
        .Method(
            "Complete", [with](H& h) { with(h, [](Tween& t) { t.Complete(); }); },
            "Jumps to the end of its last loop and completes: OnComplete fires, then it is killed if it "
            "auto-kills (nothing for infinite loops)")
        .Method(
            "Goto",
            [with](H& h, float time, bool play) { with(h, [time, play](Tween& t) { t.Goto(time, play); }); },
            {"Jumps to a time (seconds, loops included, delay skipped) without firing callbacks; plays on "
             "from there with andPlay, else stays paused there",
             {"time", "andPlay"}})
        .Method(
            "PlayForward", [with](H& h) { with(h, [](Tween& t) { t.PlayForward(); }); },
            "Plays it forward, towards its end")
        .Method(
            "PlayBackwards", [with](H& h) { with(h, [](Tween& t) { t.PlayBackwards(); }); },
            "Plays it backwards, towards its start")
        .Method(
            "IsNull", [](H& h) { return h.IsNull(); },
            "True once it is killed (a killed tween never comes back)")
        .Method(
            "IsActive", [](H& h) { return !h.IsNull(); }, "True while it is not killed")
        .Method(
            "IsPlaying", [](H& h) { return h.Get() && h.Get()->IsPlaying(); },
            "True while it plays (waiting its delay counts), false while paused or once complete")
        .Method(
            "IsComplete", [](H& h) { return h.Get() && h.Get()->IsComplete(); },
            "True once every loop is done (until it is restarted or rewound)")
        .Method(
            "IsBackwards", [](H& h) { return h.Get() && h.Get()->IsBackwards(); },
            "True after PlayBackwards, until PlayForward, Restart or Rewind")
        .Method("Elapsed", [](H& h, bool loops) { return h.Get() ? h.Get()->Elapsed(loops) : 0.0f; },
                LuaOptional(true),
                {"Seconds run, the delay not counted: of every loop so far, or within the current loop when "
                 "includeLoops is false",
                 {"includeLoops"}})
        .Method("Duration", [](H& h, bool loops) { return h.Get() ? h.Get()->Duration(loops) : 0.0f; },
                LuaOptional(true),
                {"Seconds of all its loops, without the delay (-1 for infinite loops); one loop's when "
                 "includeLoops is false",
                 {"includeLoops"}})
        .Method(
            "CompletedLoops", [](H& h) { return h.Get() ? h.Get()->CompletedLoops() : 0; },
            "Loops finished so far (counted from 0)")
        .Method(
            "Delay", [](H& h) { return h.Get() ? h.Get()->Delay() : 0.0f; },
            "Seconds it waits before it first moves (0 unless SetDelay)")
        .Method("SetEase",
                [with, self](H& h, Ease e, float overshoot, float period) {
                    with(h, [e, overshoot, period](Tween& t) { t.SetEase(e, overshoot, period); });
                    return self(h);
                },
                LuaOptional(kDefaultOvershoot, kDefaultPeriod),
                {"Sets its ease, a Tween.Ease value (OutQuad unless the game set other defaults); overshoot "
                 "(1.70158) for Back, overshoot as amplitude and period (0.3) for Elastic; returns the tween",
                 {"ease", "overshoot", "period"}})
        .Method("SetEaseCurve",
                [with, self](H& h, std::vector<std::array<float, 4>> keys) {
                    AnimationCurve curve;
                    for (auto& k : keys) curve.keys.push_back({k[0], k[1], k[2], k[3]});
                    curve.SortKeys();
                    with(h, [&curve](Tween& t) { t.SetEase(curve); });
                    return self(h);
                },
                {"Eases through a curve instead: keys {time, value, inTangent, outTangent}, time and value "
                 "from 0 to 1 over a loop; returns the tween",
                 {"keys"}})
        .Method("SetLoops",
                [with, self](H& h, int count, std::optional<LoopType> type) {
                    with(h, [count, type](Tween& t) {
                        t.SetLoops(count, type ? *type : t.Scheduler()->defaults.loopType);
                    });
                    return self(h);
                },
                {"Plays count loops (any negative: forever) of the Tween.LoopType (Restart unless the game "
                 "set other defaults); ignored once it has started; returns the tween",
                 {"count", "loopType"}})
        .Method("SetDelay",
                [with, self](H& h, float s) {
                    with(h, [s](Tween& t) { t.SetDelay(s); });
                    return self(h);
                },
                {"Waits the seconds (negative: 0) before it first moves; ignored once it has started; "
                 "returns the tween",
                 {"seconds"}})
        .Method("SetUpdate",
                [with, self](H& h, bool unscaled) {
                    with(h, [unscaled](Tween& t) { t.SetUpdate(unscaled); });
                    return self(h);
                },
                LuaOptional(true),
                {"Runs on unscaled (real frame) time, unaffected by the time scale; false: on scaled time "
                 "again; returns the tween",
                 {"unscaled"}})
        .Method("SetAutoKill",
                [with, self](H& h, bool on) {
                    with(h, [on](Tween& t) { t.SetAutoKill(on); });
                    return self(h);
                },
                LuaOptional(true),
                {"Whether it is killed once complete (true when left out); a tween kept alive can be "
                 "restarted or played backwards; returns the tween",
                 {"autoKill"}})
        .Method("SetRelative",
                [with, self](H& h, bool on) {
                    with(h, [on](Tween& t) { t.MakeRelative(on); });
                    return self(h);
                },
                LuaOptional(true),
                {"Makes its end an offset from its start value (false: absolute again); only tweens of one "
                 "value, before they start (nothing on sequences, jumps, punches, shakes); returns the tween",
                 {"relative"}})
        .Method("From",
                [with, self](H& h, bool relative) {
                    with(h, [relative](Tween& t) { t.MakeFrom(relative); });
                    return self(h);
                },
                {"Runs from its given end (relative: the current value plus it) back to the current value, "
                 "which jumps to that start at once; only tweens of one value, before they start; returns "
                 "the tween",
                 {"relative"}});
    // Callbacks: a script function, or nil to remove it.
    using Setter = Tween& (Tween::*)(TweenCallback);
    struct Hook {
        const char* name;
        Setter setter;
        const char* doc;
    };
    const Hook callbacks[] = {
        {"OnStart", &Tween::OnStart,
         "fn() the first time it moves, after the delay (nil removes it); returns the tween"},
        {"OnPlay", &Tween::OnPlay,
         "fn() when it first plays and each time it goes from paused to playing (nil removes it); returns "
         "the tween"},
        {"OnPause", &Tween::OnPause,
         "fn() each time Pause or Rewind stops it playing (nil removes it); returns the tween"},
        {"OnUpdate", &Tween::OnUpdate, "fn() every frame it moves (nil removes it); returns the tween"},
        {"OnStepComplete", &Tween::OnStepComplete,
         "fn() at the end of each loop, several in one long frame (nil removes it); returns the tween"},
        {"OnComplete", &Tween::OnComplete,
         "fn() once every loop is done, also after Complete (nil removes it); returns the tween"},
        {"OnKill", &Tween::OnKill,
         "fn() when it is killed, also by auto-kill or its target's destruction (nil removes it); returns "
         "the tween"},
    };
    for (const Hook& hook : callbacks) {
        c.Method(hook.name,
                 [with, self, name = hook.name, setter = hook.setter](H& h, Fn fn) {
                     with(h, [&](Tween& t) { (t.*setter)(Callback(fn, name)); });
                     return self(h);
                 },
                 {hook.doc, {"fn"}});
    }
}

bool HandleIsNull(const TweenHandle& h) {
    return h.IsNull();
}

void BindHandles(LuaBinder& bind) {
    auto tween = bind.Class<TweenHandle>("Tween.Tween",
                                         "A tween of the tweening package; every operation on a killed one "
                                         "does nothing, and the controls (Play to Goto) do nothing on one "
                                         "added to a sequence");
    tween.NullWhen<&HandleIsNull>();
    BindCommon(tween);
    auto seq = bind.Class<SequenceHandle, TweenHandle>(
        "Tween.Sequence",
        "Tweens, callbacks and pauses on one timeline, played as one tween; parts are added before it "
        "first moves");
    BindCommon(seq);
    auto self = [](SequenceHandle& h) { return std::static_pointer_cast<SequenceHandle>(h.shared_from_this()); };
    auto part = [](TweenHandle& p) -> Tween& {
        if (!p.Get()) throw std::invalid_argument("the tween to add was killed");
        return *p.Get();
    };
    seq.Method("Append",
               [self, part](SequenceHandle& h, TweenHandle& p) {
                   if (auto* s = h.GetSequence()) s->Append(part(p));
                   return self(h);
               },
               {"Adds the tween at the end of the timeline (from then on it is controlled through the "
                "sequence); returns the sequence; an error when the tween was killed",
                {"tween"}})
        .Method("Join",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Join(part(p));
                    return self(h);
                },
                {"Adds the tween to start with the last one added (at 0 when none); returns the sequence",
                 {"tween"}})
        .Method("Insert",
                [self, part](SequenceHandle& h, float time, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Insert(time, part(p));
                    return self(h);
                },
                {"Adds the tween at a time (seconds from the timeline's start); returns the sequence",
                 {"time", "tween"}})
        .Method("Prepend",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Prepend(part(p));
                    return self(h);
                },
                {"Adds the tween at the start, moving everything else later by its length; returns the "
                 "sequence",
                 {"tween"}})
        .Method("AppendCallback",
                [self](SequenceHandle& h, Fn fn) {
                    if (auto* s = h.GetSequence()) s->AppendCallback(Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() when the play head reaches the end of the timeline as it is now; returns the "
                 "sequence",
                 {"fn"}})
        .Method("PrependCallback",
                [self](SequenceHandle& h, Fn fn) {
                    if (auto* s = h.GetSequence()) s->PrependCallback(Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() at the start of the timeline; returns the sequence", {"fn"}})
        .Method("InsertCallback",
                [self](SequenceHandle& h, float time, Fn fn) {
                    if (auto* s = h.GetSequence()) s->InsertCallback(time, Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() when the play head crosses the time (seconds from the start); returns the "
                 "sequence",
                 {"time", "fn"}})
        .Method("AppendInterval",
                [self](SequenceHandle& h, float seconds) {
                    if (auto* s = h.GetSequence()) s->AppendInterval(seconds);
                    return self(h);
                },
                {"Adds the seconds of nothing at the end; returns the sequence", {"seconds"}})
        .Method("PrependInterval",
                [self](SequenceHandle& h, float seconds) {
                    if (auto* s = h.GetSequence()) s->PrependInterval(seconds);
                    return self(h);
                },
                {"Adds the seconds of nothing at the start, moving everything later; returns the sequence",
                 {"seconds"}});
}

template <class E, size_t N>
void BindEnum(LuaBinder& bind, const char* name, const char* const (&names)[N], const char* doc) {
    auto e = bind.Enum<E>(name, doc);
    for (size_t i = 0; i < N; ++i) e.Value(names[i], static_cast<E>(i));
}

Handle H(Tween& t) {
    return TweenHandle::Of(&t);
}

void BindFacade(LuaBinder& bind) {
    bind.Function("Tween.Float",
                  [](float from, float to, float duration, Fn setter) {
                      LuaFunction fn = setter;
                      std::function<void(float)> set;
                      if (fn) set = [fn](float v) { fn.Call(v); };
                      return H(Tweens::Float(from, to, duration, set));
                  },
                  {"A playing tween of a number from from to to over duration seconds, handing each value to "
                   "setter(v) (nil: none)",
                   {"from", "to", "duration", "setter"}})
        .Function(
            "Tween.Sequence", [] { return H(Tweens::NewSequence()); },
            "A new empty Tween.Sequence, playing: add its parts before it starts moving (its next update)")
        .Function("Tween.Move", [](Transform& t, Vector3 to, float d) { return H(Tweens::Move(&t, to, d)); },
                  {"A playing tween of the transform's world position to to over duration seconds; "
                   "destroying the transform kills it",
                   {"transform", "to", "duration"}})
        .Function("Tween.LocalMove",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalMove(&t, to, d)); },
                  {"A playing tween of the transform's local position to to over duration seconds",
                   {"transform", "to", "duration"}})
        .Function("Tween.LocalScale",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalScale(&t, to, d)); },
                  {"A playing tween of the transform's local scale to to over duration seconds",
                   {"transform", "to", "duration"}})
        .Function(
            "Tween.Rotate",
            [](Transform& t, Vector3 e, float d, RotateMode m) { return H(Tweens::Rotate(&t, e, d, m)); },
            LuaOptional(RotateMode::Fast),
            {"A playing tween of the transform's world rotation to the Euler angles (degrees) over duration "
             "seconds, in the Tween.RotateMode (Fast unless given)",
             {"transform", "euler", "duration", "mode"}})
        .Function("Tween.LocalRotate",
                  [](Transform& t, Vector3 e, float d, RotateMode m) {
                      return H(Tweens::LocalRotate(&t, e, d, m));
                  },
                  LuaOptional(RotateMode::Fast),
                  {"A playing tween of the transform's local rotation to the Euler angles (degrees) over "
                   "duration seconds, in the Tween.RotateMode (Fast unless given)",
                   {"transform", "euler", "duration", "mode"}})
        .Function("Tween.LocalJump",
                  [](Transform& t, Vector3 to, float power, int jumps, float d) {
                      return H(Tweens::LocalJump(&t, to, power, jumps, d));
                  },
                  {"A playing Tween.Sequence that moves the local position to to in jumps hops of height "
                   "power (up the parent's y axis), all in duration seconds",
                   {"transform", "to", "power", "jumps", "duration"}})
        .Function("Tween.AnchorPos",
                  [](RectTransform& t, Vector2 to, float d) { return H(Tweens::AnchorPos(&t, to, d)); },
                  {"A playing tween of the UI rectangle's anchored position to to over duration seconds",
                   {"rectTransform", "to", "duration"}})
        .Function("Tween.Color", [](Graphic& g, Color to, float d) { return H(Tweens::ColorTo(&g, to, d)); },
                  {"A playing tween of the graphic's colour, alpha included, to to over duration seconds",
                   {"graphic", "to", "duration"}})
        .Function("Tween.Fade", [](Graphic& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); },
                  {"A playing tween of the alpha (0 to 1) of a graphic's colour or of a canvas group to to "
                   "over duration seconds",
                   {"graphic", "to", "duration"}})
        .Function("Tween.Fade", [](CanvasGroup& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); },
                  {"", {"group", "to", "duration"}})
        .Function("Tween.KillAll", [](bool complete) { return Tweens::Scheduler().KillAll(complete); },
                  {"Kills every tween, playing or paused, first completing each when complete is true; "
                   "returns how many",
                   {"complete"}})
        .Function(
            "Tween.Kill",
            [](Object& target, bool complete) { return Tweens::Scheduler().KillTarget(&target, complete); },
            {"Kills the tweens acting on the object (a transform, graphic, ...), first completing each when "
             "complete is true; returns how many",
             {"target", "complete"}});
}

}  // namespace

void BindTweenScripts(LuaBinder& bind) {
    bind.Namespace("Tween",
                   "The tweening package: tweens of positions, scales, rotations, colours and numbers");
    BindEnum<Ease>(bind, "Tween.Ease", kEaseNames, "How a tween's time maps to the share travelled");
    BindEnum<LoopType>(bind, "Tween.LoopType", kLoopTypeNames,
                       "How loops follow each other: over from the start, back and forth, or onwards");
    BindEnum<RotateMode>(
        bind, "Tween.RotateMode", kRotateModeNames,
        "How a rotation tween reads its angles: the shortest way, beyond 360, or added to an axis");
    BindEnum<PathType>(bind, "Tween.PathType", kPathTypeNames, "How a path tween joins its points");
    BindHandles(bind);
    BindFacade(bind);
}

}  // namespace tw

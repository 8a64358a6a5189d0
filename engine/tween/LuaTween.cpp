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

// Gives a live tween one handle for as long as someone holds it, so scripts that get the same
// tween twice get the same object. A null or killed tween has no handle and yields null.
std::shared_ptr<TweenHandle> TweenHandle::Of(Tween* tween) {
    if (!tween || !tween->IsAlive()) return nullptr;
    // The tween refers to its handle weakly: once the last owner lets go, the lock fails and a
    // fresh handle is made below. The cast is unchecked, so whatever is stored through
    // SetScriptHandle has to be a TweenHandle.
    if (auto existing = std::static_pointer_cast<TweenHandle>(tween->ScriptHandle().lock())) return existing;
    // The class is chosen here from the tween's own kind. The later unchecked casts to
    // SequenceHandle depend on it, because a sequence wrapped in a plain TweenHandle would be cast
    // to a class it isn't.
    std::shared_ptr<TweenHandle> made = tween->IsSequence()
                                            ? std::make_shared<SequenceHandle>(Ref<Tween>(tween))
                                            : std::make_shared<TweenHandle>(Ref<Tween>(tween));
    tween->SetScriptHandle(made);
    return made;
}

namespace {

using Handle = std::shared_ptr<TweenHandle>;
using Fn = const LuaFunction&;

// Wraps a script function as a tween callback. An empty function, which is what nil arrives as,
// becomes a null callback, and that is how scripts remove one. The name given to the function says
// where it is used, such as "tween OnKill".
TweenCallback Callback(const LuaFunction& fn, const char* what) {
    if (!fn) return nullptr;
    // Works on a copy because the parameter is const and belongs to the caller. The lambda below
    // keeps its own copy, so the callback can run long after the binding call has returned.
    LuaFunction named = fn;
    named.SetName(std::string("tween ") + what);
    return [named] { named.Call(); };
}

// The operations every handle has; H is the handle class they are registered on, so chained
// setters hand back the handle as its own class.
template <class H>
void BindCommon(LuaClass<H>& c) {
    // Returns the very handle the method was called on, not a new one. shared_from_this gives the
    // base type, so it is cast down to H, which holds because the methods are registered for H.
    // The handle must already be owned by a shared_ptr.
    auto self = [](H& h) { return std::static_pointer_cast<H>(h.shared_from_this()); };
    // Runs op only while the tween is alive. On a killed tween it does nothing, and since the
    // setters return the handle either way, a chain of calls goes on without an error. The op runs
    // before this returns, so it may capture locals by reference.
    auto with = [](H& h, auto&& op) {
        if (Tween* t = h.Get()) op(*t);
    };
    // The registered functions outlive BindCommon, so they capture the helper lambdas by value.
    // The plain controls, such as Play and Kill, return nothing and can only end a chain, while
    // the setters from SetEase on return the handle. Queries on a killed tween answer with false
    // or zero.
    c.Method(
         "Play", [with](H& h) { with(h, [](Tween& t) { t.Play(); }); },
         "Plays it (OnPlay fires when it was paused)")
        .Method(
            "Pause", [with](H& h) { with(h, [](Tween& t) { t.Pause(); }); }, "Pauses it where it is")
        .Method(
            "TogglePause", [with](H& h) { with(h, [](Tween& t) { t.TogglePause(); }); },
            "Pauses it when playing, plays it when paused")
        .Method("Kill", [with](H& h, bool complete) { with(h, [complete](Tween& t) { t.Kill(complete); }); },
                {"Kills it now (OnKill fires); with complete it first jumps to its end and completes",
                 {"complete"}})
        .Method("Restart", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Restart(delay); }); },
                LuaOptional(true),
                {"Starts it over, playing forward; the delay again unless includeDelay is false",
                 {"includeDelay"}})
        .Method("Rewind", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Rewind(delay); }); },
                LuaOptional(true), {"Back to its start, paused", {"includeDelay"}})
        .Method(
            "Complete", [with](H& h) { with(h, [](Tween& t) { t.Complete(); }); },
            "Jumps to the end of its last loop and completes (nothing for infinite loops)")
        .Method(
            "Goto",
            [with](H& h, float time, bool play) { with(h, [time, play](Tween& t) { t.Goto(time, play); }); },
            {"Jumps to a time (seconds, loops included, delay excluded); plays from there with andPlay",
             {"time", "andPlay"}})
        .Method(
            "PlayForward", [with](H& h) { with(h, [](Tween& t) { t.PlayForward(); }); }, "Plays it forward")
        .Method(
            "PlayBackwards", [with](H& h) { with(h, [](Tween& t) { t.PlayBackwards(); }); },
            "Plays it backwards, towards its start")
        .Method(
            "IsNull", [](H& h) { return h.IsNull(); }, "True once it is killed")
        .Method(
            "IsActive", [](H& h) { return !h.IsNull(); }, "True while it is not killed")
        .Method(
            "IsPlaying", [](H& h) { return h.Get() && h.Get()->IsPlaying(); }, "True while it plays")
        .Method(
            "IsComplete", [](H& h) { return h.Get() && h.Get()->IsComplete(); },
            "True once every loop is done")
        .Method(
            "IsBackwards", [](H& h) { return h.Get() && h.Get()->IsBackwards(); },
            "True while it plays backwards")
        .Method("Elapsed", [](H& h, bool loops) { return h.Get() ? h.Get()->Elapsed(loops) : 0.0f; },
                LuaOptional(true),
                {"Seconds run without the delay: of every loop so far unless includeLoops is false",
                 {"includeLoops"}})
        .Method("Duration", [](H& h, bool loops) { return h.Get() ? h.Get()->Duration(loops) : 0.0f; },
                LuaOptional(true),
                {"Its whole length unless includeLoops is false (one loop then); -1 for infinite loops",
                 {"includeLoops"}})
        .Method(
            "CompletedLoops", [](H& h) { return h.Get() ? h.Get()->CompletedLoops() : 0; },
            "Loops finished so far")
        .Method(
            "Delay", [](H& h) { return h.Get() ? h.Get()->Delay() : 0.0f; }, "Seconds it waits before moving")
        .Method("SetEase",
                [with, self](H& h, Ease e, float overshoot, float period) {
                    with(h, [e, overshoot, period](Tween& t) { t.SetEase(e, overshoot, period); });
                    return self(h);
                },
                LuaOptional(kDefaultOvershoot, kDefaultPeriod),
                {"Sets its ease (a Tween.Ease value; overshoot and period for Back and Elastic); returns the "
                 "tween",
                 {"ease", "overshoot", "period"}})
        .Method("SetEaseCurve",
                [with, self](H& h, std::vector<std::array<float, 4>> keys) {
                    // Each key arrives as four numbers in the order time, value, inTangent,
                    // outTangent; {0.5, 1, 0, 0} is a flat key of value 1 at half time.
                    AnimationCurve curve;
                    for (auto& k : keys) curve.keys.push_back({k[0], k[1], k[2], k[3]});
                    // Scripts may list the keys in any order; sorting once here spares the curve
                    // from depending on it.
                    curve.SortKeys();
                    with(h, [&curve](Tween& t) { t.SetEase(curve); });
                    return self(h);
                },
                {"Eases through a curve of keys {time, value, inTangent, outTangent}; returns the tween",
                 {"keys"}})
        .Method("SetLoops",
                [with, self](H& h, int count, std::optional<LoopType> type) {
                    // Without a type the default is read from the scheduler at the time of the
                    // call. A script that changes the default therefore affects later SetLoops
                    // calls that leave the type out, not the ones already made.
                    with(h, [count, type](Tween& t) {
                        t.SetLoops(count, type ? *type : t.Scheduler()->defaults.loopType);
                    });
                    return self(h);
                },
                {"Plays count loops (-1: forever) of the type (Tween.LoopType, the default unless given); "
                 "returns the tween",
                 {"count", "loopType"}})
        .Method("SetDelay",
                [with, self](H& h, float s) {
                    with(h, [s](Tween& t) { t.SetDelay(s); });
                    return self(h);
                },
                {"Waits the seconds before moving; returns the tween", {"seconds"}})
        .Method("SetUpdate",
                [with, self](H& h, bool unscaled) {
                    with(h, [unscaled](Tween& t) { t.SetUpdate(unscaled); });
                    return self(h);
                },
                LuaOptional(true),
                {"Runs on unscaled time unless unscaled is false; returns the tween", {"unscaled"}})
        .Method("SetAutoKill",
                [with, self](H& h, bool on) {
                    with(h, [on](Tween& t) { t.SetAutoKill(on); });
                    return self(h);
                },
                LuaOptional(true),
                {"Whether it is killed once complete (true unless false); returns the tween", {"autoKill"}})
        .Method("SetRelative",
                [with, self](H& h, bool on) {
                    with(h, [on](Tween& t) { t.MakeRelative(on); });
                    return self(h);
                },
                LuaOptional(true),
                {"Makes its end relative to its start (unless false); returns the tween", {"relative"}})
        .Method("From",
                [with, self](H& h, bool relative) {
                    with(h, [relative](Tween& t) { t.MakeFrom(relative); });
                    return self(h);
                },
                {"Swaps its ends: it runs from the given end to where the target is; returns the tween",
                 {"relative"}});
    // Callbacks: a script function, or nil to remove it.
    using Setter = Tween& (Tween::*)(TweenCallback);
    // One row per callback: the script name, the Tween member that stores it and the help text. A
    // new callback with the same shape needs only another row in the table below.
    struct Hook {
        const char* name;
        Setter setter;
        const char* doc;
    };
    const Hook callbacks[] = {
        {"OnStart", &Tween::OnStart, "fn() the first time it moves, after the delay; returns the tween"},
        {"OnPlay", &Tween::OnPlay, "fn() each time it goes from paused to playing; returns the tween"},
        {"OnPause", &Tween::OnPause, "fn() each time Pause stops it; returns the tween"},
        {"OnUpdate", &Tween::OnUpdate, "fn() every time it moves; returns the tween"},
        {"OnStepComplete", &Tween::OnStepComplete, "fn() at the end of each loop; returns the tween"},
        {"OnComplete", &Tween::OnComplete, "fn() once every loop is done; returns the tween"},
        {"OnKill", &Tween::OnKill, "fn() when it is killed; returns the tween"},
    };
    for (const Hook& hook : callbacks) {
        // The name is both the method's name for scripts and part of the callback's name in
        // messages, so the two can't drift apart.
        c.Method(hook.name,
                 [with, self, name = hook.name, setter = hook.setter](H& h, Fn fn) {
                     // The callback is built inside the op, so a killed tween costs no copy of the
                     // function. Passing nil hands the setter a null callback, which replaces the
                     // earlier one.
                     with(h, [&](Tween& t) { (t.*setter)(Callback(fn, name)); });
                     return self(h);
                 },
                 {hook.doc, {"fn"}});
    }
}

// A plain function because NullWhen takes its address as a template argument.
bool HandleIsNull(const TweenHandle& h) {
    return h.IsNull();
}

// Registers the tween class first and the sequence class with it as base, so a sequence is also
// accepted where a tween is expected, for example as a part of another sequence.
void BindHandles(LuaBinder& bind) {
    auto tween = bind.Class<TweenHandle>("Tween.Tween",
                                         "A running tween; every operation on a killed one does nothing");
    tween.NullWhen<&HandleIsNull>();
    BindCommon(tween);
    auto seq = bind.Class<SequenceHandle, TweenHandle>(
        "Tween.Sequence", "Tweens, callbacks and pauses played one after another or together");
    // The common operations are registered again although the class inherits them. The inherited
    // setters would hand back a TweenHandle, and a script could not go on with Append after
    // SetLoops; these return the SequenceHandle.
    BindCommon(seq);
    auto self = [](SequenceHandle& h) { return std::static_pointer_cast<SequenceHandle>(h.shared_from_this()); };
    // Gets the tween behind a part and refuses a killed one with an exception. This is stricter
    // than the other operations, which ignore a killed handle: a part that was silently left out
    // would shift the timing of the whole sequence.
    auto part = [](TweenHandle& p) -> Tween& {
        if (!p.Get()) throw std::invalid_argument("the tween to add was killed");
        return *p.Get();
    };
    seq.Method("Append",
               [self, part](SequenceHandle& h, TweenHandle& p) {
                   // The sequence is checked before part runs. Adding to a killed sequence is
                   // therefore quietly ignored, even when the part is dead too, while a dead part
                   // on a live sequence throws.
                   if (auto* s = h.GetSequence()) s->Append(part(p));
                   return self(h);
               },
               {"Adds the tween at the end; returns the sequence", {"tween"}})
        .Method("Join",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Join(part(p));
                    return self(h);
                },
                {"Adds the tween at the start of the last one appended; returns the sequence", {"tween"}})
        .Method("Insert",
                [self, part](SequenceHandle& h, float time, TweenHandle& p) {
                    // The time comes first in the script call and is passed on as given, with no
                    // clamping here.
                    if (auto* s = h.GetSequence()) s->Insert(time, part(p));
                    return self(h);
                },
                {"Adds the tween at a time (seconds); returns the sequence", {"time", "tween"}})
        .Method("Prepend",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Prepend(part(p));
                    return self(h);
                },
                {"Adds the tween at the start, moving the rest later; returns the sequence", {"tween"}})
        .Method("AppendCallback",
                [self](SequenceHandle& h, Fn fn) {
                    // Callbacks in a sequence share one name in messages, "tween sequence
                    // callback", whichever way they were added. A nil function reaches the
                    // sequence as a null callback.
                    if (auto* s = h.GetSequence()) s->AppendCallback(Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() at the end; returns the sequence", {"fn"}})
        .Method("PrependCallback",
                [self](SequenceHandle& h, Fn fn) {
                    if (auto* s = h.GetSequence()) s->PrependCallback(Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() at the start; returns the sequence", {"fn"}})
        .Method("InsertCallback",
                [self](SequenceHandle& h, float time, Fn fn) {
                    if (auto* s = h.GetSequence()) s->InsertCallback(time, Callback(fn, "sequence callback"));
                    return self(h);
                },
                {"Calls fn() at a time (seconds); returns the sequence", {"time", "fn"}})
        .Method("AppendInterval",
                [self](SequenceHandle& h, float seconds) {
                    if (auto* s = h.GetSequence()) s->AppendInterval(seconds);
                    return self(h);
                },
                {"Adds a pause at the end; returns the sequence", {"seconds"}})
        .Method("PrependInterval",
                [self](SequenceHandle& h, float seconds) {
                    if (auto* s = h.GetSequence()) s->PrependInterval(seconds);
                    return self(h);
                },
                {"Adds a pause at the start; returns the sequence", {"seconds"}});
}

// Registers an enumeration from its name array, giving names[i] the value i. The array must follow
// the enumerators' order, and these must count up from 0 without gaps: entry 4 of the ease names
// is "InQuad", and Ease::InQuad is 4. The length comes from the array's type, so a new name is
// picked up without a count to adjust.
template <class E, size_t N>
void BindEnum(LuaBinder& bind, const char* name, const char* const (&names)[N], const char* doc) {
    auto e = bind.Enum<E>(name, doc);
    for (size_t i = 0; i < N; ++i) e.Value(names[i], static_cast<E>(i));
}

// The last step of the functions below that create a tween: it turns the engine's tween into the
// script's handle. A tween that is already dead by then comes back as null.
Handle H(Tween& t) {
    return TweenHandle::Of(&t);
}

// Registers the functions that start tweens or kill them in bulk. The starting ones pass their
// arguments to Tweens and return the handle, so a script can chain setters straight onto the call.
// Targets come in as references and are passed on by address.
void BindFacade(LuaBinder& bind) {
    bind.Function("Tween.Float",
                  [](float from, float to, float duration, Fn setter) {
                      // The setter parameter is a reference that need not outlive this call,
                      // whereas the tween hands out values later. The copy is what the lambda
                      // below captures.
                      LuaFunction fn = setter;
                      std::function<void(float)> set;
                      // With a nil setter the std::function stays empty, so the tween is created
                      // without a script function to call.
                      if (fn) set = [fn](float v) { fn.Call(v); };
                      return H(Tweens::Float(from, to, duration, set));
                  },
                  {"A tween of a number from from to to, handing each value to setter(v)",
                   {"from", "to", "duration", "setter"}})
        .Function(
            "Tween.Sequence", [] { return H(Tweens::NewSequence()); }, "A new empty sequence")
        .Function("Tween.Move", [](Transform& t, Vector3 to, float d) { return H(Tweens::Move(&t, to, d)); },
                  {"Moves the transform's world position to to", {"transform", "to", "duration"}})
        .Function("Tween.LocalMove",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalMove(&t, to, d)); },
                  {"Moves the transform's local position to to", {"transform", "to", "duration"}})
        .Function("Tween.LocalScale",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalScale(&t, to, d)); },
                  {"Scales the transform to to", {"transform", "to", "duration"}})
        .Function(
            "Tween.Rotate",
            [](Transform& t, Vector3 e, float d, RotateMode m) { return H(Tweens::Rotate(&t, e, d, m)); },
            LuaOptional(RotateMode::Fast),
            {"Rotates the transform to the world angles (degrees) in the Tween.RotateMode (Fast unless "
             "given)",
             {"transform", "euler", "duration", "mode"}})
        .Function("Tween.LocalRotate",
                  [](Transform& t, Vector3 e, float d, RotateMode m) {
                      // The mode is the only argument a script may leave out; LuaOptional fills in
                      // RotateMode::Fast, as for Tween.Rotate.
                      return H(Tweens::LocalRotate(&t, e, d, m));
                  },
                  LuaOptional(RotateMode::Fast),
                  {"Rotates the transform to the local angles (degrees) in the Tween.RotateMode (Fast unless "
                   "given)",
                   {"transform", "euler", "duration", "mode"}})
        .Function("Tween.LocalJump",
                  [](Transform& t, Vector3 to, float power, int jumps, float d) {
                      return H(Tweens::LocalJump(&t, to, power, jumps, d));
                  },
                  {"Moves the transform to to in jumps of the height power",
                   {"transform", "to", "power", "jumps", "duration"}})
        .Function("Tween.AnchorPos",
                  [](RectTransform& t, Vector2 to, float d) { return H(Tweens::AnchorPos(&t, to, d)); },
                  {"Moves the UI rectangle's anchored position to to", {"rectTransform", "to", "duration"}})
        .Function("Tween.Color", [](Graphic& g, Color to, float d) { return H(Tweens::ColorTo(&g, to, d)); },
                  {"Changes the graphic's colour to to", {"graphic", "to", "duration"}})
        .Function("Tween.Fade", [](Graphic& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); },
                  {"Changes the alpha of a graphic or a canvas group to to", {"graphic", "to", "duration"}})
        .Function("Tween.Fade", [](CanvasGroup& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); },
                  {"", {"group", "to", "duration"}})
        .Function("Tween.KillAll", [](bool complete) { return Tweens::Scheduler().KillAll(complete); },
                  {"Kills every tween (completing each with complete); returns how many", {"complete"}})
        .Function(
            "Tween.Kill",
            [](Object& target, bool complete) { return Tweens::Scheduler().KillTarget(&target, complete); },
            {"Kills the tweens of the object (completing each with complete); returns how many",
             {"target", "complete"}});
}

}  // namespace

// Entry point of the bindings: the namespace first, then the enumerations, the handle classes and
// the functions. The later groups build on the earlier ones, since SetEase takes an Ease,
// Tween.Rotate takes a RotateMode and the starting functions return handles.
void BindTweenScripts(LuaBinder& bind) {
    bind.Namespace("Tween",
                   "The tweening package: tweens of positions, scales, rotations, colours and numbers");
    // Uses the same name array as EnumNames(Ease), so an ease is spelled alike in scripts and
    // wherever that array is used to read or write one.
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

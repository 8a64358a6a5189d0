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
    return [named] { named.Call(); };
}

// The operations every handle has; H is the handle class they are registered on, so chained
// setters hand back the handle as its own class.
template <class H>
void BindCommon(LuaClass<H>& c) {
    auto self = [](H& h) { return std::static_pointer_cast<H>(h.shared_from_this()); };
    auto with = [](H& h, auto&& op) {
        if (Tween* t = h.Get()) op(*t);
    };
    c.Method("Play", [with](H& h) { with(h, [](Tween& t) { t.Play(); }); })
        .Method("Pause", [with](H& h) { with(h, [](Tween& t) { t.Pause(); }); })
        .Method("TogglePause", [with](H& h) { with(h, [](Tween& t) { t.TogglePause(); }); })
        .Method("Kill", [with](H& h, bool complete) { with(h, [complete](Tween& t) { t.Kill(complete); }); })
        .Method(
            "Restart", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Restart(delay); }); },
            LuaOptional(true))
        .Method(
            "Rewind", [with](H& h, bool delay) { with(h, [delay](Tween& t) { t.Rewind(delay); }); },
            LuaOptional(true))
        .Method("Complete", [with](H& h) { with(h, [](Tween& t) { t.Complete(); }); })
        .Method("Goto",
                [with](H& h, float time, bool play) { with(h, [time, play](Tween& t) { t.Goto(time, play); }); })
        .Method("PlayForward", [with](H& h) { with(h, [](Tween& t) { t.PlayForward(); }); })
        .Method("PlayBackwards", [with](H& h) { with(h, [](Tween& t) { t.PlayBackwards(); }); })
        .Method("IsNull", [](H& h) { return h.IsNull(); })
        .Method("IsActive", [](H& h) { return !h.IsNull(); })
        .Method("IsPlaying", [](H& h) { return h.Get() && h.Get()->IsPlaying(); })
        .Method("IsComplete", [](H& h) { return h.Get() && h.Get()->IsComplete(); })
        .Method("IsBackwards", [](H& h) { return h.Get() && h.Get()->IsBackwards(); })
        .Method(
            "Elapsed", [](H& h, bool loops) { return h.Get() ? h.Get()->Elapsed(loops) : 0.0f; }, LuaOptional(true))
        .Method(
            "Duration", [](H& h, bool loops) { return h.Get() ? h.Get()->Duration(loops) : 0.0f; },
            LuaOptional(true))
        .Method("CompletedLoops", [](H& h) { return h.Get() ? h.Get()->CompletedLoops() : 0; })
        .Method("Delay", [](H& h) { return h.Get() ? h.Get()->Delay() : 0.0f; })
        .Method(
            "SetEase",
            [with, self](H& h, Ease e, float overshoot, float period) {
                with(h, [e, overshoot, period](Tween& t) { t.SetEase(e, overshoot, period); });
                return self(h);
            },
            LuaOptional(kDefaultOvershoot, kDefaultPeriod))
        .Method("SetEaseCurve",
                [with, self](H& h, std::vector<std::array<float, 4>> keys) {
                    AnimationCurve curve;
                    for (auto& k : keys) curve.keys.push_back({k[0], k[1], k[2], k[3]});
                    curve.SortKeys();
                    with(h, [&curve](Tween& t) { t.SetEase(curve); });
                    return self(h);
                })
        .Method("SetLoops",
                [with, self](H& h, int count, std::optional<LoopType> type) {
                    with(h, [count, type](Tween& t) {
                        t.SetLoops(count, type ? *type : t.Scheduler()->defaults.loopType);
                    });
                    return self(h);
                })
        .Method("SetDelay",
                [with, self](H& h, float s) {
                    with(h, [s](Tween& t) { t.SetDelay(s); });
                    return self(h);
                })
        .Method(
            "SetUpdate",
            [with, self](H& h, bool unscaled) {
                with(h, [unscaled](Tween& t) { t.SetUpdate(unscaled); });
                return self(h);
            },
            LuaOptional(true))
        .Method(
            "SetAutoKill",
            [with, self](H& h, bool on) {
                with(h, [on](Tween& t) { t.SetAutoKill(on); });
                return self(h);
            },
            LuaOptional(true))
        .Method(
            "SetRelative",
            [with, self](H& h, bool on) {
                with(h, [on](Tween& t) { t.MakeRelative(on); });
                return self(h);
            },
            LuaOptional(true))
        .Method("From", [with, self](H& h, bool relative) {
            with(h, [relative](Tween& t) { t.MakeFrom(relative); });
            return self(h);
        });
    // Callbacks: a script function, or nil to remove it.
    using Setter = Tween& (Tween::*)(TweenCallback);
    const std::pair<const char*, Setter> callbacks[] = {
        {"OnStart", &Tween::OnStart},         {"OnPlay", &Tween::OnPlay},
        {"OnPause", &Tween::OnPause},         {"OnUpdate", &Tween::OnUpdate},
        {"OnStepComplete", &Tween::OnStepComplete}, {"OnComplete", &Tween::OnComplete},
        {"OnKill", &Tween::OnKill},
    };
    for (auto& [name, setter] : callbacks) {
        c.Method(name, [with, self, name = name, setter = setter](H& h, Fn fn) {
            with(h, [&](Tween& t) { (t.*setter)(Callback(fn, name)); });
            return self(h);
        });
    }
}

bool HandleIsNull(const TweenHandle& h) {
    return h.IsNull();
}

void BindHandles(LuaBinder& bind) {
    auto tween = bind.Class<TweenHandle>("Tween.Tween");
    tween.NullWhen<&HandleIsNull>();
    BindCommon(tween);
    auto seq = bind.Class<SequenceHandle, TweenHandle>("Tween.Sequence");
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
               })
        .Method("Join",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Join(part(p));
                    return self(h);
                })
        .Method("Insert",
                [self, part](SequenceHandle& h, float time, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Insert(time, part(p));
                    return self(h);
                })
        .Method("Prepend",
                [self, part](SequenceHandle& h, TweenHandle& p) {
                    if (auto* s = h.GetSequence()) s->Prepend(part(p));
                    return self(h);
                })
        .Method("AppendCallback",
                [self](SequenceHandle& h, Fn fn) {
                    if (auto* s = h.GetSequence()) s->AppendCallback(Callback(fn, "sequence callback"));
                    return self(h);
                })
        .Method("PrependCallback",
                [self](SequenceHandle& h, Fn fn) {
                    if (auto* s = h.GetSequence()) s->PrependCallback(Callback(fn, "sequence callback"));
                    return self(h);
                })
        .Method("InsertCallback",
                [self](SequenceHandle& h, float time, Fn fn) {
                    if (auto* s = h.GetSequence()) s->InsertCallback(time, Callback(fn, "sequence callback"));
                    return self(h);
                })
        .Method("AppendInterval",
                [self](SequenceHandle& h, float seconds) {
                    if (auto* s = h.GetSequence()) s->AppendInterval(seconds);
                    return self(h);
                })
        .Method("PrependInterval", [self](SequenceHandle& h, float seconds) {
            if (auto* s = h.GetSequence()) s->PrependInterval(seconds);
            return self(h);
        });
}

template <class E, size_t N>
void BindEnum(LuaBinder& bind, const char* name, const char* const (&names)[N]) {
    auto e = bind.Enum<E>(name);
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
                  })
        .Function("Tween.Sequence", [] { return H(Tweens::NewSequence()); })
        .Function("Tween.Move",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::Move(&t, to, d)); })
        .Function("Tween.LocalMove",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalMove(&t, to, d)); })
        .Function("Tween.LocalScale",
                  [](Transform& t, Vector3 to, float d) { return H(Tweens::LocalScale(&t, to, d)); })
        .Function(
            "Tween.Rotate",
            [](Transform& t, Vector3 e, float d, RotateMode m) { return H(Tweens::Rotate(&t, e, d, m)); },
            LuaOptional(RotateMode::Fast))
        .Function(
            "Tween.LocalRotate",
            [](Transform& t, Vector3 e, float d, RotateMode m) { return H(Tweens::LocalRotate(&t, e, d, m)); },
            LuaOptional(RotateMode::Fast))
        .Function("Tween.LocalJump",
                  [](Transform& t, Vector3 to, float power, int jumps, float d) {
                      return H(Tweens::LocalJump(&t, to, power, jumps, d));
                  })
        .Function("Tween.AnchorPos",
                  [](RectTransform& t, Vector2 to, float d) { return H(Tweens::AnchorPos(&t, to, d)); })
        .Function("Tween.Color", [](Graphic& g, Color to, float d) { return H(Tweens::ColorTo(&g, to, d)); })
        .Function("Tween.Fade", [](Graphic& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); })
        .Function("Tween.Fade", [](CanvasGroup& g, float to, float d) { return H(Tweens::Fade(&g, to, d)); })
        .Function("Tween.KillAll", [](bool complete) { return Tweens::Scheduler().KillAll(complete); })
        .Function("Tween.Kill", [](Object& target, bool complete) {
            return Tweens::Scheduler().KillTarget(&target, complete);
        });
}

}  // namespace

void BindTweenScripts(LuaBinder& bind) {
    bind.Namespace("Tween");
    BindEnum<Ease>(bind, "Tween.Ease", kEaseNames);
    BindEnum<LoopType>(bind, "Tween.LoopType", kLoopTypeNames);
    BindEnum<RotateMode>(bind, "Tween.RotateMode", kRotateModeNames);
    BindEnum<PathType>(bind, "Tween.PathType", kPathTypeNames);
    BindHandles(bind);
    BindFacade(bind);
}

}  // namespace tw

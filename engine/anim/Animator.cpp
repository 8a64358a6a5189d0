/*
 * Plays one state machine: each Advance fires the events the play head crossed, writes the curves
 * at the new time, then tries the transitions. Entering a state sets its time and binds the clip's
 * curves to live objects, so a frame looks up no paths. Event handlers run in the middle of a step
 * and may switch state or destroy the animator, which is why liveness and the current clip are
 * checked again after them. Parameters are held as floats in one map, rebuilt when the controller
 * changes.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
// What a curve moves.
enum Kind { kNone, kLocalPosition, kLocalScale, kLocalEuler, kAnchored, kActive, kField };
// Loops one frame plays through one by one (more are skipped).
constexpr int kMaxLoopsPerFrame = 64;

// An empty or unknown part gives -1, which Bind refuses for transform vectors; reflected fields go
// by the part's name instead.
int PartIndex(const std::string& p) {
    if (p == "x" || p == "r") return 0;
    if (p == "y" || p == "g") return 1;
    if (p == "z" || p == "b") return 2;
    if (p == "w" || p == "a") return 3;
    return -1;
}
}  // namespace

void Animator::OnEnable() {
    if (Runtime* rt = GetRuntime()) AnimatorSystem::Of(*rt).Add(this);
}

void Animator::OnDisable() {
    if (Runtime* rt = GetRuntime()) AnimatorSystem::Of(*rt).Remove(this);
}

bool Animator::EnsureController() {
    const AnimatorController* c = controller.Get();
    if (c == _bound) return c != nullptr;
    // A new controller: fresh parameters at their defaults, its default state next.
    _bound = c;
    _params.clear();
    _state = -1;
    // The bindings point to curves of the old controller's clips, so they go with it.
    _bindings.clear();
    if (!c) return false;
    for (auto& p : c->Parameters()) _params[p.name] = Value{p.type, p.defaultValue};
    return true;
}

const AnimationClip* Animator::Clip() const {
    const AnimatorController* c = controller.Get();
    if (!c || _state < 0 || _state >= static_cast<int>(c->States().size())) return nullptr;
    return c->FindClip(c->States()[_state].clip);
}

std::string Animator::CurrentStateName() const {
    const AnimatorController* c = controller.Get();
    if (!c || _state < 0 || _state >= static_cast<int>(c->States().size())) return "";
    return c->States()[_state].name;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Clip();
    // A state without a length counts as finished. Otherwise loops add up: 3 seconds into a
    // 2-second clip gives 1.5.
    if (!clip || clip->Length() <= 0) return 1;
    return static_cast<float>(_time / clip->Length());
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!EnsureController()) {
        EngineLog::Error("Animator on '" + (Owner() ? Owner()->Name() : std::string("?")) +
                         "' can't play state '" + stateName + "': it has no controller");
        return false;
    }
    const auto& states = controller->States();
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != stateName) continue;
        const AnimationClip* clip = controller->FindClip(states[i].clip);
        double length = clip ? clip->Length() : 0;
        Enter(static_cast<int>(i), normalizedTime * length);
        ApplyCurves(_time);
        return true;
    }
    EngineLog::Error("Animator on '" + (Owner() ? Owner()->Name() : std::string("?")) + "' has no state '" +
                     stateName + "' in controller '" + controller->Name() + "'");
    return false;
}

// Marks the state fresh so that events lying exactly at the start time still fire in the next
// Advance, then binds, which needs _state already set.
void Animator::Enter(int state, double time) {
    _state = state;
    _time = time;
    _freshState = true;
    Bind();
}

void Animator::Bind() {
    _bindings.clear();
    const AnimationClip* clip = Clip();
    SceneObject* owner = Owner();
    if (!clip || !owner) return;
    for (const ClipCurve& cc : clip->Curves()) {
        Binding b;
        // Kept as a pointer, not a copy, so the clip has to outlive its bindings.
        b.curve = &cc;
        SceneObject* target = cc.path.empty() ? owner : owner->Find(cc.path);
        if (!target) continue;  // a missing child moves nothing (like a renamed one)
        b.object = Ref<SceneObject>(target);
        // "color.a" splits into field "color" and part "a"; "alpha" has no dot, so the head is the
        // whole name and the part is empty.
        auto dot = cc.property.find('.');
        std::string head = cc.property.substr(0, dot);
        std::string part = dot == std::string::npos ? "" : cc.property.substr(dot + 1);
        b.part = PartIndex(part);
        if (cc.component.empty() || cc.component == "Transform" || cc.component == "RectTransform") {
            if (head == "localPosition") b.kind = kLocalPosition;
            else if (head == "localScale") b.kind = kLocalScale;
            else if (head == "localEulerAngles") b.kind = kLocalEuler;
            else if (head == "anchoredPosition") b.kind = kAnchored;
            else if (head == "active" && cc.component.empty()) b.kind = kActive;
            if (b.kind != kNone) {
                b.component = Ref<Component>(target->GetTransform());
                if (b.kind == kAnchored && !dynamic_cast<RectTransform*>(target->GetTransform())) continue;
                // anchoredPosition has parts 0 and 1, the other vectors 0 to 2. A curve outside
                // that is dropped here, because ApplyCurves indexes with part unchecked.
                if (b.kind != kActive && (b.part < 0 || b.part > (b.kind == kAnchored ? 1 : 2))) continue;
                _bindings.push_back(std::move(b));
                continue;
            }
        }
        // Any reflected number, or a part of a reflected vector or colour ("color.a").
        Component* c = cc.component.empty() ? nullptr : target->GetComponentByName(cc.component);
        if (!c) continue;
        const FieldInfo* f = TypeRegistry::Instance().FindField(c->TypeName(), head);
        if (!f) continue;
        b.kind = kField;
        b.field = f;
        b.partName = part;
        b.component = Ref<Component>(c);
        _bindings.push_back(std::move(b));
    }
}

void Animator::ApplyCurves(double local) {
    RefContext ctx;
    for (auto& b : _bindings) {
        float v = b.curve->curve.Evaluate(static_cast<float>(local));
        if (b.kind == kActive) {
            if (SceneObject* o = b.object.Get()) o->SetActive(v > 0.5f);
            continue;
        }
        Component* c = b.component.Get();
        if (!c) continue;
        auto set = [&](Vector3& vec) { (&vec.x)[b.part] = v; };
        switch (b.kind) {
            case kLocalPosition: set(static_cast<Transform*>(c)->localPosition); break;
            case kLocalScale: set(static_cast<Transform*>(c)->localScale); break;
            case kLocalEuler: {
                auto* t = static_cast<Transform*>(c);
                Vector3 e = t->LocalEulerAngles();
                set(e);
                t->SetLocalEulerAngles(e);
                break;
            }
            case kAnchored: {
                auto* r = static_cast<RectTransform*>(c);
                Vector2 p = r->AnchoredPosition();
                (&p.x)[b.part] = v;
                r->SetAnchoredPosition(p);
                break;
            }
            case kField: {
                try {
                    // With a part, the whole field is saved to JSON, one key replaced and all of
                    // it loaded back, so a curve on "color.a" leaves the other channels as they
                    // were.
                    Json j = b.partName.empty() ? Json(v) : b.field->save(*c, ctx);
                    if (!b.partName.empty()) j[b.partName] = v;
                    b.field->load(*c, j, ctx, c->TypeName() + "." + b.curve->property);
                } catch (const std::exception& e) {
                    EngineLog::Error("Animator curve " + b.curve->property + " couldn't be applied: " + e.what());
                    // Clears the reference so that a failing curve is logged once and then
                    // skipped, until its state is entered again and Bind rebuilds it.
                    b.component.Reset();
                }
                break;
            }
            default: break;
        }
    }
}

void Animator::FireEvent(const AnimationEvent& e) {
    SceneObject* owner = Owner();
    if (!owner) return;
    // A handler may add, remove or destroy components, so the walk goes over references taken
    // beforehand and skips those that no longer resolve.
    std::vector<Ref<Component>> receivers;
    for (auto& c : owner->Components()) receivers.emplace_back(c.get());
    bool received = false;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c) continue;
        if (auto* op = TypeRegistry::Instance().FindTextOperation(*c, e.functionName)) {
            received = true;
            try {
                (*op)(*c, e.stringParameter);
            } catch (const std::exception& ex) {
                EngineLog::Exception("Animation event " + e.functionName + " failed: " + ex.what());
            }
        }
    }
    if (!received)
        EngineLog::Error("Animation event '" + e.functionName + "' on '" + owner->Name() + "' has no receiver");
}

// Fires events after from, up to and including to, so two steps that meet at 0.5 fire an event at
// 0.5 once, in the first. includeStart adds from itself, for a state just entered or a loop just
// begun.
void Animator::FireEvents(double from, double to, bool includeStart) {
    const AnimationClip* clip = Clip();
    if (!clip) return;
    // A copy: a handler may add or remove events of this clip.
    std::vector<AnimationEvent> events = clip->Events();
    for (const auto& e : events) {
        double t = e.time;
        if ((t > from || (includeStart && t >= from)) && t <= to) {
            FireEvent(e);
            if (!IsAlive() || Clip() != clip) return;
        }
    }
}

// An unknown parameter makes the condition false in every mode, IfNot and NotEqual included. If
// and IfNot test against zero and ignore the threshold.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Value* v = FindParam(c.parameter);
    if (!v) return false;
    switch (c.mode) {
        case ConditionMode::If: return v->number != 0;
        case ConditionMode::IfNot: return v->number == 0;
        case ConditionMode::Greater: return v->number > c.threshold;
        case ConditionMode::Less: return v->number < c.threshold;
        case ConditionMode::Equals: return v->number == c.threshold;
        case ConditionMode::NotEqual: return v->number != c.threshold;
    }
    return false;
}

// Enters the target of the first transition that passes, so their order is their priority and one
// call switches at most once. previousNormalized is the time before the step, needed to see a loop
// pass its exit time.
bool Animator::CheckTransitions(double previousNormalized) {
    const AnimatorController* c = controller.Get();
    const std::string current = CurrentStateName();
    const AnimationClip* clip = Clip();
    // In double, as the time is kept: rounded to a float, a time just short of the length would
    // read as its end and leave the state before the clip's last events fire.
    double normalized = clip && clip->Length() > 0 ? _time / clip->Length() : 1;
    bool looping = clip && clip->Loop();
    for (const auto& tr : c->Transitions()) {
        if (!tr.from.empty() && tr.from != current) continue;
        // Without this, a transition from any state whose conditions stay true would restart its
        // own target each frame.
        if (tr.from.empty() && tr.to == current) continue;
        if (tr.hasExitTime) {
            // A looping state reaches its exit time once per loop; one that plays once stays there.
            double e = tr.exitTime;
            // With exit time 0.75, a step from 1.6 to 1.8 gives floor(1.05) = 1 against
            // floor(0.85) = 0 and counts; from 1.8 to 1.9 both are 1. The first test keeps an exit
            // time of 1.5 from counting already at 0.5, where the floors change too.
            bool reached = looping ? normalized >= e && std::floor(normalized - e) > std::floor(previousNormalized - e)
                                   : normalized >= e;
            if (!reached) continue;
        }
        bool all = true;
        for (const auto& cond : tr.conditions) all = all && ConditionHolds(cond);
        if (!all) continue;
        // Triggers that let the transition through are used up.
        for (const auto& cond : tr.conditions) {
            auto it = _params.find(cond.parameter);
            if (it != _params.end() && it->second.type == AnimatorParameterType::Trigger) it->second.number = 0;
        }
        const auto& states = c->States();
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == tr.to) {
                // The new state starts at 0 whatever the overshoot; its events and curves begin
                // with the next Advance.
                Enter(static_cast<int>(i), 0);
                return true;
            }
        return false;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    const auto& states = controller->States();
    if (states.empty()) return;
    if (_state < 0) Enter(controller->DefaultState(), 0);
    const AnimationClip* clip = Clip();
    double length = clip ? clip->Length() : 0;
    double rate = static_cast<double>(speed) * states[_state].speed;
    double previousNormalized = length > 0 ? _time / length : 1;
    double from = _time;
    double to = from + dt * rate;
    if (to < 0) to = 0;
    // Cleared before the events fire, so a handler that calls Play can set it again for the state
    // it enters.
    bool fresh = _freshState;
    _freshState = false;
    if (clip && length > 0 && clip->Loop()) {
        // Each loop crossed fires its events, then the next loop starts from 0.
        auto fromLoop = static_cast<int64_t>(std::floor(from / length));
        // With length 2, a step from 1.5 to 4.5 goes from loop 0 to loop 2. It fires the events
        // from 1.5 to 2, then 0 to 2 with the start included, then 0 to 0.5, and sets the curves
        // at 0.5.
        auto toLoop = static_cast<int64_t>(std::floor(to / length));
        // From loop 0 to loop 100 the walk begins at loop 36, which bounds the work of one long
        // frame.
        int64_t loop = std::max(fromLoop, toLoop - kMaxLoopsPerFrame);
        double local = loop == fromLoop ? from - fromLoop * length : 0;
        bool start = fresh;
        const AnimationClip* playing = clip;
        for (; loop < toLoop && Clip() == playing; ++loop) {
            FireEvents(local, length, start);
            local = 0;
            start = true;
        }
        if (!IsAlive()) return;
        if (Clip() == playing) FireEvents(local, to - toLoop * length, start);
        if (!IsAlive()) return;
        _time = to;
        ApplyCurves(to - toLoop * length);
    } else {
        double end = std::min(to, length);
        // Fires nothing once the end was reached in an earlier step; fresh lets a clip of length 0
        // fire its events at time 0 once.
        if (from < length || fresh) FireEvents(from, end, fresh);
        if (!IsAlive()) return;
        // The time runs on past the length while the curves hold at the end, so an exit time above
        // 1 can still be reached.
        _time = to;
        ApplyCurves(end);
    }
    CheckTransitions(previousNormalized);
}

// ---- parameters

const Animator::Value* Animator::FindParam(const std::string& name) const {
    auto it = _params.find(name);
    return it == _params.end() ? nullptr : &it->second;
}

// Finds a parameter for a setter, or logs and returns null so that the setter does nothing.
// EnsureController comes first because a value set before the first frame would otherwise meet an
// empty map. Float and Int stand in for each other; Bool and Trigger must match.
Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* op) {
    EnsureController();
    auto it = _params.find(name);
    if (it == _params.end()) {
        EngineLog::Error(std::string("Animator.") + op + ": parameter '" + name + "' does not exist");
        return nullptr;
    }
    bool numeric = (type == AnimatorParameterType::Float || type == AnimatorParameterType::Int) &&
                   (it->second.type == AnimatorParameterType::Float || it->second.type == AnimatorParameterType::Int);
    if (it->second.type != type && !numeric) {
        EngineLog::Error(std::string("Animator.") + op + ": parameter '" + name + "' is of another type");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* v = Param(name, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (auto* v = Param(name, AnimatorParameterType::Int, "SetInteger")) v->number = static_cast<float>(value);
}
void Animator::SetBool(const std::string& name, bool value) {
    if (auto* v = Param(name, AnimatorParameterType::Bool, "SetBool")) v->number = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
    if (auto* v = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) v->number = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* v = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->number = 0;
}
// The getters neither log nor set up the parameters: an unknown name, or a read before the first
// Advance, Play or setter, gives 0.
float Animator::GetFloat(const std::string& name) const {
    const Value* v = FindParam(name);
    return v ? v->number : 0;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = FindParam(name);
    return v ? static_cast<int>(v->number) : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = FindParam(name);
    return v && v->number != 0;
}

}  // namespace tw

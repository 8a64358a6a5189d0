/*
 * Turns JSON text into a controller and keeps its clips, events and states. Parse reads the clips
 * first, then the parameters, states, default state and transitions, because later parts are
 * checked against names added by earlier ones. The small readers throw Fail with the JSON path of
 * the bad value; Parse catches it, passes the message on and drops the half-built controller.
 * While _implicitStates is on, each added clip also becomes a state of its own name.
 */
#include "engine/assets/AnimatorController.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace tw {

// The event goes after those of the same time, so equal times keep the order in which they were
// added: into 1, 2, 2 a new 2 goes last. Animator fires events in this order.
void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    // Stable, so events of equal time keep their given order, as with AddEvent.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    _events = std::move(events);
}

// With two clips of one name the first is found. The controller keeps ownership.
AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : _clips)
        if (c->Name() == name) return c.get();
    return nullptr;
}

AnimationClip* AnimatorController::AddClip(std::string name, float length) {
    // Copies the name before the next line moves it away. The state plays at speed 1.
    if (_implicitStates) _states.push_back(AnimatorState{name, name, 1});
    _clips.push_back(std::make_unique<AnimationClip>(std::move(name), length));
    // Stays valid as more clips are added, since each clip has its own allocation.
    return _clips.back().get();
}

void AnimatorController::AddState(AnimatorState s) {
    // The first explicit state replaces those made from clips, and the default goes back to index
    // 0 because its old index meant one of them. Clips added later no longer make states.
    if (_implicitStates) {
        _implicitStates = false;
        _states.clear();
        _defaultState = 0;
    }
    _states.push_back(std::move(s));
}

// An unknown name leaves the default as it was.
bool AnimatorController::SetDefaultState(const std::string& name) {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) {
            _defaultState = static_cast<int>(i);
            return true;
        }
    return false;
}

namespace {

using nlohmann::json;

struct Fail {
    std::string message;
};

// The result refers into j, so it is valid only while the document lives. A key holding null
// counts as present and is left for the typed readers to refuse.
const json& Need(const json& j, const char* key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw Fail{path + ": missing \"" + key + "\""};
    return j[key];
}

float Number(const json& j, const std::string& path) {
    float v = 0;
    if (!JsonNumberAs(j, v)) throw Fail{path + (j.is_number() ? ": " + j.dump() + " is out of range" : ": expected a number")};
    return v;
}

// A whole number that fits an int; a larger one would wrap when converted.
int WholeNumber(const json& n, const std::string& path) {
    // A number written as 2.0 is stored as floating point, so it is refused as well.
    if (!n.is_number_integer()) throw Fail{path + ": expected a whole number"};
    // The JSON library can hold a whole number as unsigned or signed, so each is compared in its
    // own 64-bit type: 3000000000 exceeds 2147483647 and fails here.
    bool fits = n.is_number_unsigned() ? n.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                       : n.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                             n.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw Fail{path + ": " + n.dump() + " is out of range"};
    return n.get<int>();
}

std::string Text(const json& j, const std::string& path) {
    if (!j.is_string()) throw Fail{path + ": expected a string"};
    return j.get<std::string>();
}

bool Flag(const json& j, const std::string& path) {
    if (!j.is_boolean()) throw Fail{path + ": expected true or false"};
    return j.get<bool>();
}

// An optional array of at most `limit` entries at j[key].
const json* List(const json& j, const char* key, const std::string& path, size_t limit) {
    // Null stands for a missing key, not for an empty array; ParseClip relies on that to require
    // "keys" while accepting an empty list.
    if (!j.contains(key)) return nullptr;
    const json& a = j[key];
    std::string at = path + "/" + key;
    if (!a.is_array()) throw Fail{at + ": expected an array"};
    if (a.size() > limit)
        throw Fail{at + ": " + std::to_string(a.size()) + " entries, more than the limit of " + std::to_string(limit)};
    return &a;
}

// Gives the enum value whose number is the name's index in the table. Case counts: "float" does
// not match "Float".
template <class E, size_t N>
E Named(const json& j, const std::string& path, const char* const (&names)[N]) {
    std::string s = Text(j, path);
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<E>(i);
    std::string known;
    for (auto* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    throw Fail{path + ": unknown value '" + s + "' (expected one of " + known + ")"};
}

// Named casts the index to the enum, so both tables must keep the order of their enums; a name put
// in the middle would shift those after it.
constexpr const char* kParameterTypes[] = {"Float", "Int", "Bool", "Trigger"};
constexpr const char* kConditionModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

void ParseClip(AnimatorController& controller, const json& c, const std::string& path) {
    float length = Number(Need(c, "length", path), path + "/length");
    // Zero is allowed: Animator counts such a clip as finished from the start.
    if (length < 0) throw Fail{path + "/length: must not be negative"};
    auto* clip = controller.AddClip(Text(Need(c, "name", path), path + "/name"), length);
    if (c.contains("loop")) clip->SetLoop(Flag(c["loop"], path + "/loop"));
    if (const json* list = List(c, "events", path, kMaxClipItems)) {
        std::vector<AnimationEvent> events;
        for (size_t k = 0; k < list->size(); ++k) {
            std::string ep = path + "/events/" + std::to_string(k);
            const auto& e = (*list)[k];
            AnimationEvent ev;
            ev.time = Number(Need(e, "time", ep), ep + "/time");
            ev.functionName = Text(Need(e, "function", ep), ep + "/function");
            if (e.contains("string")) ev.stringParameter = Text(e["string"], ep + "/string");
            if (e.contains("int")) ev.intParameter = WholeNumber(e["int"], ep + "/int");
            if (e.contains("float")) ev.floatParameter = Number(e["float"], ep + "/float");
            events.push_back(std::move(ev));
        }
        // SetEvents sorts by time, so the text may list events in any order.
        clip->SetEvents(std::move(events));
    }
    if (const json* list = List(c, "curves", path, kMaxClipItems)) {
        for (size_t k = 0; k < list->size(); ++k) {
            std::string cp = path + "/curves/" + std::to_string(k);
            const auto& e = (*list)[k];
            ClipCurve curve;
            if (e.contains("path")) curve.path = Text(e["path"], cp + "/path");
            if (e.contains("component")) curve.component = Text(e["component"], cp + "/component");
            curve.property = Text(Need(e, "property", cp), cp + "/property");
            const json* keys = List(e, "keys", cp, kMaxCurveKeys);
            if (!keys) throw Fail{cp + ": missing \"keys\""};
            for (size_t n = 0; n < keys->size(); ++n) {
                std::string kp = cp + "/keys/" + std::to_string(n);
                const auto& key = (*keys)[n];
                Keyframe f;
                f.time = Number(Need(key, "time", kp), kp + "/time");
                f.value = Number(Need(key, "value", kp), kp + "/value");
                if (key.contains("inTangent")) f.inTangent = Number(key["inTangent"], kp + "/inTangent");
                if (key.contains("outTangent")) f.outTangent = Number(key["outTangent"], kp + "/outTangent");
                curve.curve.keys.push_back(f);
            }
            // Keys, too, may be listed in any order.
            curve.curve.SortKeys();
            clip->AddCurve(std::move(curve));
        }
    }
}

void ParseMachine(AnimatorController& controller, const json& j) {
    if (const json* list = List(j, "parameters", "", kMaxControllerItems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string pp = "/parameters/" + std::to_string(i);
            const auto& e = (*list)[i];
            AnimatorParameter p;
            p.name = Text(Need(e, "name", pp), pp + "/name");
            p.type = Named<AnimatorParameterType>(Need(e, "type", pp), pp + "/type", kParameterTypes);
            if (e.contains("default")) {
                const json& d = e["default"];
                // true and false are accepted whatever the type and become 1 and 0, so a Trigger
                // with true starts out set.
                p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : Number(d, pp + "/default");
            }
            controller.AddParameter(std::move(p));
        }
    }
    // Without states in the text, AddState is not called and any states made from the clips
    // remain.
    if (const json* list = List(j, "states", "", kMaxControllerItems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string sp = "/states/" + std::to_string(i);
            const auto& e = (*list)[i];
            AnimatorState s;
            s.name = Text(Need(e, "name", sp), sp + "/name");
            s.clip = Text(Need(e, "clip", sp), sp + "/clip");
            if (!controller.FindClip(s.clip)) throw Fail{sp + "/clip: no clip named '" + s.clip + "'"};
            if (e.contains("speed")) s.speed = Number(e["speed"], sp + "/speed");
            controller.AddState(std::move(s));
        }
    }
    auto hasState = [&](const std::string& name) {
        for (auto& s : controller.States())
            if (s.name == name) return true;
        return false;
    };
    // Read after the states, because the first explicit AddState sets the default back to index 0.
    if (j.contains("defaultState")) {
        std::string name = Text(j["defaultState"], "/defaultState");
        if (!controller.SetDefaultState(name)) throw Fail{"/defaultState: no state named '" + name + "'"};
    }
    if (const json* list = List(j, "transitions", "", kMaxControllerItems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string tp = "/transitions/" + std::to_string(i);
            const auto& e = (*list)[i];
            AnimatorTransition t;
            if (e.contains("from")) t.from = Text(e["from"], tp + "/from");
            t.to = Text(Need(e, "to", tp), tp + "/to");
            // An empty from is let through: Animator takes it as any state.
            if (!t.from.empty() && !hasState(t.from)) throw Fail{tp + "/from: no state named '" + t.from + "'"};
            if (!hasState(t.to)) throw Fail{tp + "/to: no state named '" + t.to + "'"};
            if (e.contains("hasExitTime")) t.hasExitTime = Flag(e["hasExitTime"], tp + "/hasExitTime");
            // Stored even without hasExitTime, but Animator reads it only when that is true.
            if (e.contains("exitTime")) t.exitTime = Number(e["exitTime"], tp + "/exitTime");
            if (const json* conds = List(e, "conditions", tp, kMaxClipItems)) {
                for (size_t k = 0; k < conds->size(); ++k) {
                    std::string cp = tp + "/conditions/" + std::to_string(k);
                    const auto& c = (*conds)[k];
                    AnimatorCondition cond;
                    cond.parameter = Text(Need(c, "parameter", cp), cp + "/parameter");
                    bool known = false;
                    // Catches a misspelt name at load; at run time its condition would just never
                    // hold.
                    for (auto& p : controller.Parameters()) known = known || p.name == cond.parameter;
                    if (!known) throw Fail{cp + "/parameter: no parameter named '" + cond.parameter + "'"};
                    cond.mode = Named<ConditionMode>(Need(c, "mode", cp), cp + "/mode", kConditionModes);
                    if (c.contains("threshold")) cond.threshold = Number(c["threshold"], cp + "/threshold");
                    t.conditions.push_back(std::move(cond));
                }
            }
            controller.AddTransition(std::move(t));
        }
    }
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string name, const std::string& text,
                                                              std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "invalid JSON";
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>(std::move(name));
    try {
        // Called only for its check: it refuses a root that is not an object or has no clips, so
        // List can't return null below.
        Need(j, "clips", "");
        const json* clips = List(j, "clips", "", kMaxControllerItems);
        for (size_t i = 0; i < clips->size(); ++i) ParseClip(*controller, (*clips)[i], "/clips/" + std::to_string(i));
        ParseMachine(*controller, j);
    } catch (const Fail& f) {
        error = f.message;
        return nullptr;
    }
    return controller;
}

}  // namespace tw

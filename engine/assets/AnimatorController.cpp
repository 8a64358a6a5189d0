#include "engine/assets/AnimatorController.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace tw {

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    _events = std::move(events);
}

AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : _clips)
        if (c->Name() == name) return c.get();
    return nullptr;
}

AnimationClip* AnimatorController::AddClip(std::string name, float length) {
    _clips.push_back(std::make_unique<AnimationClip>(std::move(name), length));
    return _clips.back().get();
}

namespace {

struct Fail {
    std::string message;
};

const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw Fail{path + ": missing \"" + key + "\""};
    return j[key];
}

float Number(const nlohmann::json& j, const std::string& path) {
    float v = 0;
    if (!JsonNumberAs(j, v)) throw Fail{path + (j.is_number() ? ": out of range" : ": expected a number")};
    return v;
}

std::string Text(const nlohmann::json& j, const std::string& path) {
    if (!j.is_string()) throw Fail{path + ": expected a string"};
    return j.get<std::string>();
}

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string name, const std::string& text,
                                                              std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "invalid JSON";
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>(std::move(name));
    try {
        const auto& clips = Need(j, "clips", "");
        if (!clips.is_array()) throw Fail{"/clips: expected an array"};
        for (size_t i = 0; i < clips.size(); ++i) {
            std::string path = "/clips/" + std::to_string(i);
            const auto& c = clips[i];
            float length = Number(Need(c, "length", path), path + "/length");
            if (length < 0) throw Fail{path + "/length: must not be negative"};
            auto* clip = controller->AddClip(Text(Need(c, "name", path), path + "/name"), length);
            if (!c.contains("events")) continue;
            if (!c["events"].is_array()) throw Fail{path + "/events: expected an array"};
            std::vector<AnimationEvent> events;
            for (size_t k = 0; k < c["events"].size(); ++k) {
                std::string ep = path + "/events/" + std::to_string(k);
                const auto& e = c["events"][k];
                AnimationEvent ev;
                ev.time = Number(Need(e, "time", ep), ep + "/time");
                ev.functionName = Text(Need(e, "function", ep), ep + "/function");
                if (e.contains("string")) ev.stringParameter = Text(e["string"], ep + "/string");
                if (e.contains("int")) {
                    const auto& n = e["int"];
                    if (!n.is_number_integer()) throw Fail{ep + "/int: expected a whole number"};
                    bool fits = n.is_number_unsigned()
                                    ? n.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                    : n.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                          n.get<int64_t>() <= std::numeric_limits<int>::max();
                    if (!fits) throw Fail{ep + "/int: " + n.dump() + " is out of range"};
                    ev.intParameter = n.get<int>();
                }
                if (e.contains("float")) ev.floatParameter = Number(e["float"], ep + "/float");
                events.push_back(std::move(ev));
            }
            clip->SetEvents(std::move(events));
        }
    } catch (const Fail& f) {
        error = f.message;
        return nullptr;
    }
    return controller;
}

}  // namespace tw

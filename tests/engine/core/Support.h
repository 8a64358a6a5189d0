#pragma once
// Shared pieces of the engine core tests: log capture, a journal of notifications, a probe
// component that writes every notification to it, and a fixture owning a runtime.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Log.h"

namespace twtest {

// Collects log messages while it lives; echo off so expected errors keep the output readable.
class LogCapture {
public:
    explicit LogCapture(bool echo = false) {
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(echo);
        _id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { messages.push_back(m); });
    }
    ~LogCapture() {
        tw::EngineLog::Unsubscribe(_id);
        tw::EngineLog::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Texts(tw::LogKind kind) const {
        std::vector<std::string> out;
        for (auto& m : messages)
            if (m.kind == kind) out.push_back(m.text);
        return out;
    }
    size_t Count(tw::LogKind kind) const { return Texts(kind).size(); }
    bool Has(tw::LogKind kind, const std::string& part) const {
        for (auto& t : Texts(kind))
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<tw::LogMessage> messages;

private:
    int _id = 0;
};

// Ordered record of what happened, as "tag:Hook" lines.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Writes each notification to a journal, then runs an optional reaction for it. Per-frame
// hooks are only written when logFrames is set, so tests of one-off hooks stay short.
class Probe : public tw::Behaviour {
public:
    TW_TYPE_NAME("Test.Probe")

    Journal* journal = nullptr;
    std::string tag;
    bool logFrames = true;
    std::function<void(Probe&, const std::string& hook)> react;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0, destroys = 0;

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedUpdate() override {
        ++fixedUpdates;
        Note("Fixed", true);
    }
    void OnUpdate() override {
        ++updates;
        Note("Update", true);
    }
    void OnLateUpdate() override {
        ++lateUpdates;
        Note("Late", true);
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override {
        ++destroys;
        Note("Destroy");
    }

private:
    void Note(const std::string& hook, bool perFrame = false) {
        if (journal && (!perFrame || logFrames)) journal->Add(tag + ":" + hook);
        if (react) react(*this, hook);
    }
};

// A runtime with its active scene, and helpers that place probes on objects.
class CoreTest : public ::testing::Test {
protected:
    tw::Scene& ActiveScene() { return rt.ActiveScene(); }
    tw::SceneObject* Root(const std::string& name) { return rt.ActiveScene().CreateObject(name); }
    Probe* AddProbe(tw::SceneObject* o, const std::string& tag,
                    std::function<void(Probe&, const std::string&)> react = {}) {
        // Journal and reaction are set through a detached probe so creation hooks are seen.
        auto p = std::make_unique<Probe>();
        p->journal = &journal;
        p->tag = tag;
        p->react = std::move(react);
        return static_cast<Probe*>(o->AddComponent(std::move(p)));
    }
    void Step(int frames = 1, float dt = 0.01f) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    // For tests that expect errors: they are captured, not printed.
    void QuietErrors() { tw::EngineLog::SetEcho(false); }

    // Declared before the runtime: hooks that run while it shuts down still write here.
    LogCapture log{true};
    Journal journal;
    tw::Runtime rt;
};

using Lines = std::vector<std::string>;

}  // namespace twtest

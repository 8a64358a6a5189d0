#pragma once
// Runtime: owns the loaded scenes, time, input and the schedulers, and runs frames.
//
// Frame order of Step(dt): cross-thread work drained -> input -> first-frame hooks of new
// components -> physics steps due (fixed 0.02 s) -> every-frame hooks -> frame services (tweens,
// then animators) -> routines due ->
// late hooks (then late-step subscribers) -> invoke timers -> drawing -> end-of-frame
// routines -> deferred destruction.
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/FrameService.h"
#include "engine/core/HookLists.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSimulator.h"
#include "engine/platform/MainThreadQueue.h"

namespace tw {

class SceneObject;
class Component;

enum class LoadSceneMode { Single, Additive };

class Runtime {
public:
    using SceneFactory = std::function<std::unique_ptr<Scene>()>;
    using Hook = std::function<void()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running on this process (the last one constructed and alive).
    static Runtime* Current();

    // --- frames
    void Step(float dt);
    // Runs frames until maxFrames have run (0: no limit) or Quit; fixedDt > 0 steps by that
    // amount without pacing, otherwise real time paced to the target frame rate.
    int Run(int64_t maxFrames, float fixedDt);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return _quitRequested; }
    int ExitCode() const { return _exitCode; }

    FrameTime& Time() { return _time; }
    const FrameTime& Time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }
    Input& GetInput() { return _input; }
    // Input driven by code, scripts or an input file; fed into GetInput() at each frame start.
    InputSimulator& SimulatedInput() { return _simulated; }
    MainThreadQueue& CrossThread() { return _crossThread; }
    RoutineScheduler& Routines() { return _routines; }
    InvokeScheduler& Invokes() { return _invokes; }

    // Subscribers run after the components' late hooks, in subscription order.
    int AddLateStep(Hook hook);
    void RemoveLateStep(int id);
    // Draws the frame (the render backend installs it).
    void SetDrawer(Hook drawer) { _drawer = std::move(drawer); }
    // Runs before every frame of Run. Fixed-step runs use it to wait for background work (asset
    // reads), so what a frame sees doesn't depend on thread timing.
    void SetFrameGate(Hook gate) { _frameGate = std::move(gate); }

    // --- scenes
    Scene& ActiveScene();
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(const std::string& name) const;
    // Adds a built scene; Single unloads every other scene first (objects kept across loads stay).
    Scene* AddScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadScene(Scene* scene);
    // Build list: scenes that can be loaded by name or index.
    void RegisterScene(const std::string& name, int buildIndex, SceneFactory factory);
    bool HasScene(const std::string& name) const;
    // Loads now; null (and an error logged) when the scene is unknown or fails to build. Names
    // match exactly first, then regardless of letter case.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode);
    // Loads over the next frame; the operation completes once the scene is in.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // Called after every scene load with the scene and the mode.
    int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoaded(int id);
    // The mark that lets a root object survive single loads.
    void KeepAcrossLoads(SceneObject* object);

    // First active object named `path` (or matching a "/" path from a root) in the loaded scenes.
    SceneObject* FindObject(const std::string& path) const;
    // Every object of the loaded scenes, depth first.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;

    // --- services
    // Per-runtime state of an engine module above the core (the audio engine): made on first use
    // with this runtime as its argument, released after the scenes when the runtime ends.
    template <class T>
    T& Service() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    // The service if it was made, else null.
    template <class T>
    T* FindService() const {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // A service with per-frame work names its slot: it is advanced every frame right after the
    // every-frame hooks, in slot order (null removes it).
    void SetFrameService(FrameSlot slot, FrameService* service) { _frameServices[static_cast<int>(slot)] = service; }
    FrameService* GetFrameService(FrameSlot slot) const { return _frameServices[static_cast<int>(slot)]; }

    // --- destruction
    void ScheduleDestroy(Object* object);
    // Keeps destroyed memory until the end of the frame.
    void Bury(std::unique_ptr<Object> object);

    // Called by scene objects and components when what gets per-frame hooks may have changed
    // (internal): the hook lists are rebuilt before the next phase.
    void HooksChanged() { _hooks.MarkDirty(); }

private:
    friend class SceneObject;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneFactory factory;
    };
    // Runs one hook over its list; the start phase runs for components not started yet.
    template <class Visit>
    void EachListed(FrameHook hook, Visit&& visit);
    // Destroys the objects as one batch: each leaves its parent's or scene's list when the batch
    // ends, in one pass per list, so destroying many siblings stays linear.
    template <class T>
    void DestroyBatch(const std::vector<Ref<T>>& objects);
    // Called by a scene object destroyed inside a batch instead of leaving its list at once.
    bool DeferUnlink(SceneObject* parent, Scene* scene);
    void UnlinkDeferred();
    void FinishDestruction();
    void ReleaseGraveyard();
    Scene* LoadFrom(const SceneEntry& entry, LoadSceneMode mode);
    const SceneEntry* FindEntry(const std::string& name) const;

    HookLists _hooks;  // declared first: released components unlist themselves until the end
    FrameTime _time;
    Input _input;
    InputSimulator _simulated;
    MainThreadQueue _crossThread;
    RoutineScheduler _routines;
    InvokeScheduler _invokes;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    std::unique_ptr<Scene> _keptScene;
    std::vector<SceneEntry> _buildList;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> _sceneLoaded;
    std::map<int, Hook> _lateSteps;
    int _nextListenerId = 1;
    Hook _drawer;
    Hook _frameGate;
    double _fixedAccumulator = 0;
    std::vector<Ref<Object>> _pendingDestroy;
    bool _batching = false;
    std::vector<std::pair<Ref<SceneObject>, Ref<Scene>>> _unlinkOwners;  // lists to compact after a batch
    std::unordered_set<const void*> _unlinkSeen;
    std::vector<std::unique_ptr<Object>> _graveyard;
    std::chrono::steady_clock::time_point _start;
    bool _quitRequested = false;
    int _exitCode = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::array<FrameService*, kFrameSlotCount> _frameServices{};
};

}  // namespace tw

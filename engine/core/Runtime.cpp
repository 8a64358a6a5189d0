#include "engine/core/Runtime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/ModuleRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace tw {

namespace {
// Runtimes alive on this process, newest last; Current() is the newest.
std::vector<Runtime*>& Alive() {
    static std::vector<Runtime*> alive;
    return alive;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Runs engine-side work of the frame (late-step subscribers, drawing); an exception is logged.
void Guarded(const char* what, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        EngineLog::Exception(std::string(what) + " failed: " + e.what());
    } catch (...) {
        EngineLog::Exception(std::string(what) + " failed with an unknown exception");
    }
}

}  // namespace

Runtime::Runtime() : _start(std::chrono::steady_clock::now()) {
    // The kinds of every registered module (types, asset decoders) are known from the first frame.
    ModuleRegistry::Instance().RegisterKinds();
    Alive().push_back(this);
    EngineLog::SetMainThread();
}

Runtime::~Runtime() {
    // Scenes go first so their components' destruction hooks still see this runtime; what those
    // hooks destroy in turn is finished here too.
    std::vector<Ref<SceneObject>> roots;
    for (auto& s : _scenes)
        for (auto& root : s->_roots) roots.emplace_back(root.get());
    if (_keptScene)
        for (auto& root : _keptScene->_roots) roots.emplace_back(root.get());
    DestroyBatch(roots);
    FinishDestruction();
    // Services after the objects they serve; frame services stop being advanced first.
    _frameServices.fill(nullptr);
    _services.clear();
    // Routine frames next, while every component they may point to is still in memory.
    _routines.Clear();
    _invokes.Clear();
    _scenes.clear();
    _keptScene.reset();
    ReleaseGraveyard();
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

Runtime* Runtime::Current() {
    return Alive().empty() ? nullptr : Alive().back();
}

template <class Visit>
void Runtime::EachListed(FrameHook hook, Visit&& visit) {
    std::vector<const Scene*> scenes;
    scenes.reserve(_scenes.size() + 1);
    for (auto& s : _scenes) scenes.push_back(s.get());
    if (_keptScene) scenes.push_back(_keptScene.get());
    _hooks.Refresh(scenes);
    HookLists::Iteration iterating(_hooks);
    const auto& list = _hooks.List(hook);
    // Components lie anywhere in memory: asking for the ones a few entries ahead early keeps a
    // long list from waiting on each in turn.
    constexpr size_t kAhead = 16;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n && list[i + kAhead].running) __builtin_prefetch(list[i + kAhead].component);
        if (list[i].component) visit(list[i]);
    }
}

void Runtime::Step(float dt) {
    if (dt < 0) dt = 0;
    _time.frameCount++;
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.unscaledTime += dt;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();

    // Cross-thread notifications.
    EngineLog::DispatchPending();
    _crossThread.Drain();
    // Input: the next simulated step joins what the window fed since the last frame.
    if (auto quit = _simulated.Feed(_input, _time.unscaledTime)) Quit(*quit);
    _input.BeginFrame();
    // First-frame hooks of components created since the last frame.
    EachListed(FrameHook::Start, [](const HookLists::Entry& e) {
        Component* c = e.component;
        if (!c->_started && c->_created && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->SyncHooks();
            c->Notify(&Component::OnStart, "OnStart");
        }
    });
    _hooks.DropStarted();
    // Physics steps due.
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    while (_fixedAccumulator >= _time.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        ++steps;
        EachListed(FrameHook::FixedUpdate, [](const HookLists::Entry& e) {
            if (e.running) e.component->Notify(&Component::OnFixedUpdate, "OnFixedUpdate");
        });
    }
    // A frame too long for the cap drops the whole steps it couldn't run, not the remainder.
    if (_fixedAccumulator >= _time.fixedDeltaTime)
        _fixedAccumulator = std::fmod(_fixedAccumulator, static_cast<double>(_time.fixedDeltaTime));
    // Every-frame hooks.
    EachListed(FrameHook::Update, [](const HookLists::Entry& e) {
        if (e.running) e.component->Notify(&Component::OnUpdate, "OnUpdate");
    });
    // Frame services: tweens, then animators.
    for (FrameService* service : _frameServices)
        if (service) Guarded("Frame service", [&] { service->Advance(_time); });
    // Routines due.
    _routines.ResumeDue(_time, false);
    // Late hooks, then late-step subscribers.
    EachListed(FrameHook::LateUpdate, [](const HookLists::Entry& e) {
        if (e.running) e.component->Notify(&Component::OnLateUpdate, "OnLateUpdate");
    });
    {
        std::vector<int> ids;
        for (auto& [id, h] : _lateSteps) ids.push_back(id);
        for (int id : ids) {
            auto it = _lateSteps.find(id);
            if (it == _lateSteps.end()) continue;
            Hook hook = it->second;
            Guarded("Late step", hook);
        }
    }
    // Invoke timers.
    _invokes.RunDue(_time.time);
    // Drawing.
    if (_drawer) {
        Hook drawer = _drawer;
        Guarded("Drawing", drawer);
    }
    // End-of-frame routines.
    _routines.ResumeDue(_time, true);
    // Deferred destruction.
    FinishDestruction();
}

void Runtime::FinishDestruction() {
    // Destruction hooks may destroy more; bounded so a hook that keeps creating and destroying
    // can't hang the frame.
    for (int round = 0; round < 16 && !_pendingDestroy.empty(); ++round) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        DestroyBatch(batch);
    }
    ReleaseGraveyard();
}

template <class T>
void Runtime::DestroyBatch(const std::vector<Ref<T>>& objects) {
    bool outer = _batching;  // a hook of an outer batch may start one (unloading a scene)
    _batching = true;
    for (auto& ref : objects) DestroyImmediate(ref.Get());
    _batching = outer;
    if (!outer) UnlinkDeferred();
}

bool Runtime::DeferUnlink(SceneObject* parent, Scene* scene) {
    if (!_batching) return false;
    const void* owner = parent ? static_cast<const void*>(parent) : static_cast<const void*>(scene);
    if (_unlinkSeen.insert(owner).second) _unlinkOwners.emplace_back(parent, parent ? nullptr : scene);
    return true;
}

void Runtime::UnlinkDeferred() {
    auto owners = std::move(_unlinkOwners);
    _unlinkOwners.clear();
    _unlinkSeen.clear();
    for (auto& [parent, scene] : owners) {
        // An owner destroyed in the same batch releases its dead children with itself.
        std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
        if (SceneObject* p = parent.Get()) {
            list = &p->_children;
        } else if (Scene* s = scene.Get()) {
            list = &s->_roots;
        }
        if (!list) continue;
        auto kept = list->begin();
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->IsAlive()) {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            } else {
                _graveyard.push_back(std::move(*it));
            }
        }
        list->erase(kept, list->end());
    }
}

void Runtime::ReleaseGraveyard() {
    // A destructor may bury more (a component owning a tree it destroys); release in rounds.
    while (!_graveyard.empty()) {
        auto dead = std::move(_graveyard);
        _graveyard.clear();
        dead.clear();
    }
}

int Runtime::Run(int64_t maxFrames, float fixedDt) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int64_t frame = 0; !_quitRequested && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        auto frameStart = clock::now();
        float dt = fixedDt > 0 ? fixedDt : std::chrono::duration<float>(frameStart - last).count();
        if (frame == 0 && fixedDt <= 0)
            dt = 1.0f / (Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60);
        last = frameStart;
        if (_frameGate) _frameGate();
        Step(dt);
        if (fixedDt <= 0) {
            int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            auto next = frameStart +
                        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
    return _exitCode;
}

void Runtime::Quit(int exitCode) {
    _quitRequested = true;
    _exitCode = exitCode;
}

int Runtime::AddLateStep(Hook hook) {
    int id = _nextListenerId++;
    _lateSteps[id] = std::move(hook);
    return id;
}

void Runtime::RemoveLateStep(int id) {
    _lateSteps.erase(id);
}

Scene& Runtime::ActiveScene() {
    if (!_activeScene) {
        auto scene = std::make_unique<Scene>("Untitled");
        scene->_runtime = this;
        _activeScene = scene.get();
        _scenes.push_back(std::move(scene));
    }
    return *_activeScene;
}

void Runtime::SetActiveScene(Scene* scene) {
    for (auto& s : _scenes)
        if (s.get() == scene) _activeScene = scene;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

Scene* Runtime::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* Runtime::AddScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (!scene) return nullptr;
    if (mode == LoadSceneMode::Single) {
        auto old = LoadedScenes();
        for (auto* s : old) UnloadScene(s);
    }
    Scene* raw = scene.get();
    raw->_runtime = this;
    _scenes.push_back(std::move(scene));
    _hooks.MarkDirty();
    if (mode == LoadSceneMode::Single || !_activeScene) _activeScene = raw;
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : raw->_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (auto* o = r.Get()) o->RefreshActivation();
    std::vector<std::function<void(Scene&, LoadSceneMode)>> listeners;
    for (auto& [id, l] : _sceneLoaded) listeners.push_back(l);
    for (auto& l : listeners)
        if (raw->IsAlive()) l(*raw, mode);
    return raw;
}

void Runtime::UnloadScene(Scene* scene) {
    auto find = [&] {
        return std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
    };
    if (find() == _scenes.end()) return;
    // Destruction hooks may load or unload scenes (the list changes under us) or make new
    // objects here; bounded rounds so a hook that keeps making objects can't hang the unload.
    _hooks.MarkDirty();
    auto anyAlive = [&] {
        for (auto& r : scene->_roots)
            if (r->IsAlive()) return true;
        return false;
    };
    for (int round = 0; round < 16 && anyAlive(); ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& r : scene->_roots) roots.emplace_back(r.get());
        DestroyBatch(roots);
    }
    auto it = find();
    if (it == _scenes.end()) return;  // a hook unloaded it already
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    owned->_runtime = nullptr;
    DestroyImmediate(owned.get());
    if (_activeScene == scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    _graveyard.push_back(std::move(owned));
}

void Runtime::RegisterScene(const std::string& name, int buildIndex, SceneFactory factory) {
    for (auto& e : _buildList)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.factory = std::move(factory);
            return;
        }
    _buildList.push_back({name, buildIndex, std::move(factory)});
}

bool Runtime::HasScene(const std::string& name) const {
    return FindEntry(name) != nullptr;
}

const Runtime::SceneEntry* Runtime::FindEntry(const std::string& name) const {
    for (auto& e : _buildList)
        if (e.name == name) return &e;
    // Scene names are looked up regardless of letter case, as bundles are ("pond" loads "Pond").
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string wanted = lower(name);
    for (auto& e : _buildList)
        if (lower(e.name) == wanted) return &e;
    return nullptr;
}

Scene* Runtime::LoadFrom(const SceneEntry& entry, LoadSceneMode mode) {
    std::unique_ptr<Scene> scene;
    try {
        scene = entry.factory();
    } catch (const std::exception& e) {
        EngineLog::Error("Scene '" + entry.name + "' couldn't be loaded: " + e.what());
        return nullptr;
    }
    if (!scene) {
        EngineLog::Error("Scene '" + entry.name + "' couldn't be loaded");
        return nullptr;
    }
    scene->SetName(entry.name);
    scene->SetBuildIndex(entry.buildIndex);
    return AddScene(std::move(scene), mode);
}

Scene* Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto* entry = FindEntry(name);
    if (!entry) {
        EngineLog::Error("Scene '" + name + "' couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    return LoadFrom(*entry, mode);
}

Scene* Runtime::LoadScene(int buildIndex, LoadSceneMode mode) {
    for (auto& e : _buildList)
        if (e.buildIndex == buildIndex) return LoadFrom(e, mode);
    EngineLog::Error("Scene with build index " + std::to_string(buildIndex) +
                     " couldn't be loaded: not in the build list");
    return nullptr;
}

AsyncOperationPtr Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!FindEntry(name)) {
        EngineLog::Error("Scene '" + name + "' couldn't be loaded: it is not in the build list");
        return nullptr;
    }
    op->SetProgress(0.9f);
    _crossThread.Post([this, name, mode, op] {
        LoadScene(name, mode);
        op->Complete();
    });
    return op;
}

int Runtime::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener) {
    int id = _nextListenerId++;
    _sceneLoaded[id] = std::move(listener);
    return id;
}

void Runtime::RemoveSceneLoaded(int id) {
    _sceneLoaded.erase(id);
}

void Runtime::KeepAcrossLoads(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    SceneObject* root = object;
    while (root->Parent()) root = root->Parent();
    if (!_keptScene) {
        _keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
        _keptScene->_runtime = this;
    }
    if (root->GetScene() == _keptScene.get()) return;
    auto* list = root->OwnerList();
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() != root) continue;
        std::unique_ptr<SceneObject> owned = std::move(*it);
        list->erase(it);
        owned->SetSceneRecursive(_keptScene.get());
        _keptScene->_roots.push_back(std::move(owned));
        _hooks.MarkDirty();
        return;
    }
}

namespace {
SceneObject* FindActive(SceneObject& o, const std::string& name) {
    if (!o.IsAlive() || !o.ActiveSelf()) return nullptr;
    if (o.Name() == name) return &o;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (auto* f = FindActive(*o.Child(i), name)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Runtime::FindObject(const std::string& path) const {
    std::vector<Scene*> scenes = LoadedScenes();
    if (_keptScene) scenes.push_back(_keptScene.get());
    // "/Root/Child" names a root explicitly, like "Root/Child".
    const std::string name = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    auto slash = name.find('/');
    for (auto* s : scenes) {
        for (auto& r : s->_roots) {
            if (slash == std::string::npos) {
                if (auto* f = FindActive(*r, name)) return f;
            } else if (r->IsAlive() && r->Name() == name.substr(0, slash)) {
                auto* f = r->Find(name.substr(slash + 1));
                if (f && f->ActiveInHierarchy()) return f;
            }
        }
    }
    return nullptr;
}

void Runtime::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // A snapshot of the scenes: the visitor may load or unload one (unloaded ones stay in memory
    // until the end of the frame and have no objects left).
    std::vector<Scene*> scenes = LoadedScenes();
    if (_keptScene) scenes.push_back(_keptScene.get());
    for (auto* s : scenes) s->ForEachObject(visit);
}

void Runtime::ScheduleDestroy(Object* object) {
    if (object && object->IsAlive()) _pendingDestroy.emplace_back(object);
}

void Runtime::Bury(std::unique_ptr<Object> object) {
    _graveyard.push_back(std::move(object));
}

}  // namespace tw

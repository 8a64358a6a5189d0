#pragma once
// LuaLooper: the scripts' per-frame functions. Scripts subscribe through the global table Looper:
//
//   Looper.Add("Update", fn [, self])        -- true when added (a repeated (fn, self) is not added twice)
//   Looper.Remove("Update", fn [, self])     -- true when it was subscribed
//   Looper.Count("Update")                   -- number of subscribers
//
// Phases and the arguments subscribers get (after self, when one was given):
//   "Update"       (dt)            LuaLooper::Update(dt), every frame
//   "LateUpdate"   ()              LuaLooper::LateUpdate(), late in the frame
//   "FixedUpdate"  (dt)            LuaLooper::FixedUpdate(dt), every physics step
//   "SceneLoaded"  (index, name)   LuaLooper::OnSceneLoaded(index, name)
// Subscribers run in subscription order. One may remove itself or others while the phase runs (a
// removed one is not called again, not even later in the same pass); one added during a pass first
// runs in the next pass. An error in a subscriber is logged with its traceback and the pass goes on.
//
// The scene-loaded function the client remembered at start ("OnSceneWasLoaded") is set from C++
// with SetSceneLoadedFunction and is called by OnSceneLoaded with the scene's build index, before
// the "SceneLoaded" subscribers.
#include <array>
#include <string>
#include <vector>

#include "engine/lua/LuaRef.h"

namespace tw {

class LuaState;

class LuaLooper {
public:
    enum class Phase { Update, LateUpdate, FixedUpdate, SceneLoaded };
    static constexpr int kPhaseCount = 4;

    // Installs the global Looper table in the state.
    explicit LuaLooper(LuaState& state);

    void Update(float deltaTime);
    void LateUpdate();
    void FixedUpdate(float fixedDeltaTime);
    void OnSceneLoaded(int buildIndex, const std::string& sceneName);

    void SetSceneLoadedFunction(LuaFunction fn);
    const LuaFunction& SceneLoadedFunction() const { return _sceneLoaded; }

    // The C++ side of Looper.Add / Remove.
    bool Add(Phase phase, LuaFunction fn, LuaRef self = {});
    bool Remove(Phase phase, const LuaFunction& fn, const LuaRef& self = {});
    size_t Count(Phase phase) const;

    static const char* PhaseName(Phase phase);
    static bool ParsePhase(std::string_view name, Phase& out);

private:
    struct Subscriber {
        LuaFunction fn;
        LuaRef self;
        bool removed = false;
    };
    struct List {
        std::vector<Subscriber> subscribers;
        int running = 0;  // nesting depth of passes over this list
    };

    template <class... A>
    void Run(Phase phase, const A&... args);
    void Compact(List& list);

    LuaState& _state;
    std::array<List, kPhaseCount> _lists;
    LuaFunction _sceneLoaded;
};

}  // namespace tw

#pragma once
// TweenScheduler: owns every top-level tween and sequence of one runtime and advances them once a
// frame, at the runtime's tween slot (right after the every-frame hooks), each on the scaled or the
// unscaled frame time it asked for. Tweens added during a pass first move in the next frame;
// killed ones are released at the start or end of a pass, never under a running callback.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameService.h"
#include "engine/tween/Tween.h"

namespace tw {

class Runtime;

// Settings every new tween starts with.
struct TweenDefaults {
    bool autoKill = true;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
};

class TweenScheduler : public FrameService {
public:
    // Made by the runtime (Runtime::Service), which it is advanced by.
    explicit TweenScheduler(Runtime& runtime);
    ~TweenScheduler() override;
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    // The runtime's scheduler, made and put in its tween slot on first use.
    static TweenScheduler& Of(Runtime& runtime);
    // The scheduler of Runtime::Current(); null when no runtime runs.
    static TweenScheduler* Current();

    TweenDefaults defaults;

    // Takes a new tween (made with this scheduler) and returns it.
    template <class T>
    T& Add(std::unique_ptr<T> tween) {
        T& ref = *tween;
        _tweens.push_back(std::move(tween));
        return ref;
    }

    void Advance(const FrameTime& time) override;
    // Advances by explicit amounts (tests and tools): scaled and unscaled seconds.
    void Advance(double scaledDt, double unscaledDt);

    // Kills the top-level tweens whose target is `target` (every tween for null); returns how many.
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    // Top-level tweens alive; playing ones.
    int ActiveCount() const;
    int PlayingCount() const;

    // Hands a top-level tween to a sequence (null when it is not top-level here).
    std::unique_ptr<Tween> Release(Tween* tween);
    void NoteKilled() { _dirty = true; }

private:
    void Compact();

    std::vector<std::unique_ptr<Tween>> _tweens;
    int _passes = 0;  // nesting of Advance (a callback that steps the scheduler)
    bool _dirty = false;
};

}  // namespace tw

/*
 * Keeps child tweens, callbacks and gaps on one timeline and moves them as the play head travels.
 * Adding a tween takes it from its scheduler, folds its delay into its start time and sorts it in
 * among the parts; this is possible only before the first move. During play Tween::MoveTo calls
 * Render, which splits a move into single loops, and RenderRange, which eases both ends and moves
 * each child it touches through that child's own MoveTo. A child whose target is gone makes every
 * level return false, up to the top-level tween, which is then killed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenScheduler.h"

namespace tw {

namespace {
// Loops a single frame renders one by one (beyond that the extra whole loops are skipped).
constexpr int kMaxLoopsPerFrame = 64;
}  // namespace

Sequence::Sequence(TweenScheduler& scheduler) : Tween(scheduler) {
    _ease = Ease::Linear;
}

// The child's delay is left out because it already sits in start. Endless loops count once, so a 2
// s loop repeated forever takes 2 s here; a callback takes 0.
double Sequence::Part::Length() const {
    return tween ? tween->LoopDuration() * tween->EffectiveLoops() : 0;
}

bool Sequence::Locked(const char* operation) const {
    if (!IsAlive()) return true;
    // The first MoveTo sets the started flag before it renders, so callbacks can't change _parts
    // while RenderRange walks it.
    if (HasStarted()) {
        EngineLog::Error(std::string("Sequence.") + operation + ": the sequence has started; parts are added before it plays");
        return true;
    }
    return false;
}

std::unique_ptr<Tween> Sequence::Adopt(Tween& tween, const char* operation) {
    if (Locked(operation)) return nullptr;
    std::string where = std::string("Sequence.") + operation + ": ";
    if (!tween.IsAlive()) {
        EngineLog::Error(where + "the tween was killed");
        return nullptr;
    }
    if (tween.IsNested()) {
        EngineLog::Error(where + "the tween is already inside a sequence");
        return nullptr;
    }
    if (tween.HasStarted()) {
        EngineLog::Error(where + "the tween has started; only new tweens can be added");
        return nullptr;
    }
    if (&tween == this) {
        EngineLog::Error(where + "a sequence can't contain itself");
        return nullptr;
    }
    // The outermost sequence has no parent, so the nesting check above lets it through. Only this
    // walk up the chain stops an ownership cycle.
    for (const Sequence* s = _parent; s; s = s->_parent)
        if (s == &tween) {
            EngineLog::Error(where + "a sequence can't contain a sequence it is part of");
            return nullptr;
        }
    // Ownership moves here, so every refusal that can be decided beforehand comes first and leaves
    // the tween untouched.
    std::unique_ptr<Tween> owned = tween.Scheduler()->Release(&tween);
    if (!owned) {
        EngineLog::Error(where + "the tween belongs to another runtime");
        return nullptr;
    }
    owned->_parent = this;
    owned->_playing = false;
    return owned;
}

void Sequence::Place(Part part) {
    double end = part.start + part.Length();
    if (end > _duration) _duration = end;
    // upper_bound lands after equal starts, which keeps order of addition: with starts 0, 1, 1 a
    // new part at 1 goes to index 3.
    auto at = std::upper_bound(_parts.begin(), _parts.end(), part.start,
                               [](double t, const Part& p) { return t < p.start; });
    _parts.insert(at, std::move(part));
}

void Sequence::Shift(double by) {
    for (auto& p : _parts) p.start += by;
    _duration += by;
    _lastStart += by;
}

Sequence& Sequence::Append(Tween& tween) {
    return Insert(static_cast<float>(_duration), tween);
}

Sequence& Sequence::Join(Tween& tween) {
    return Insert(static_cast<float>(_lastStart), tween);
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    auto owned = Adopt(tween, "Insert");
    if (!owned) return *this;
    // With a timeline of 2 s, appending a 1 s tween that has a 0.5 s delay gives start 2.5 and a
    // new duration of 3.5. A following Join begins at 2.5, after the delay.
    double start = (time > 0 ? time : 0) + owned->Delay();
    owned->_delay = 0;
    _lastStart = start;
    Place(Part{start, std::move(owned), nullptr});
    return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
    auto owned = Adopt(tween, "Prepend");
    if (!owned) return *this;
    double delay = owned->Delay();
    owned->_delay = 0;
    Part part{delay, std::move(owned), nullptr};
    // Shift comes before Place, or the new part would be moved as well. Prepending a 1 s tween
    // with a 0.5 s delay moves the others by 1.5 and puts the new one at 0.5.
    Shift(delay + part.Length());
    _lastStart = delay;
    Place(std::move(part));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(static_cast<float>(_duration), std::move(callback));
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    return InsertCallback(0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (Locked("InsertCallback") || !callback) return *this;
    // A callback beyond the end lengthens the timeline to its time. _lastStart stays as it is, so
    // Join still lines up with the last tween.
    Place(Part{time > 0 ? time : 0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Locked("AppendInterval")) return *this;
    // A gap is no part, just extra duration that the next Append starts behind.
    if (seconds > 0) _duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Locked("PrependInterval")) return *this;
    if (seconds > 0) Shift(seconds);
    return *this;
}

void Sequence::MarkKilled() {
    // Parts are marked but stay in _parts, since the kill may come from a callback fired while
    // RenderRange is walking them. Their own OnKill callbacks don't run.
    for (auto& p : _parts)
        if (p.tween && p.tween->IsAlive()) p.tween->MarkKilled();
    Tween::MarkKilled();
}

double Sequence::EaseTime(double local) const {
    double dur = LoopDuration();
    if (dur <= 0) return 0;
    // Returning early avoids the trip through float in EasedFraction, so linear timelines keep
    // double precision.
    if (!_curve && _ease == Ease::Linear) return local;
    return dur * EasedFraction(local);
}

bool Sequence::RenderRange(double a, double b, bool fire) {
    double ea = EaseTime(a), eb = EaseTime(b);
    bool forward = eb >= ea;
    uint32_t generation = _generation;
    bool inclusive = forward && _includeStart;
    // The first forward move uses the flag up, a silent one too, which is why Restart and Rewind
    // set it again through OnRewound after their jump.
    if (forward) _includeStart = false;
    auto visit = [&](Part& p) -> bool {
        if (p.callback) {
            double t = p.start;
            // Forward the range excludes its start and includes its end, so frames 0.9 to 1.0 and
            // 1.0 to 1.1 fire a callback at 1.0 once. Backwards it is the other way round. The
            // inclusive case lets parts at 0 take part in the first move.
            bool hit = forward ? ((t > ea || (inclusive && t >= ea)) && t <= eb) : (t >= eb && t < ea);
            if (hit && fire) Fire(p.callback);
            return true;
        }
        Tween* child = p.tween.get();
        if (!child || !child->IsAlive()) return true;
        double cs = p.start, ce = p.start + p.Length();
        bool touched = forward ? (cs <= eb && (ce > ea || (inclusive && ce >= ea))) : (cs < ea && ce >= eb);
        if (!touched) return true;
        // A child passed over in one frame still reaches its end: for one spanning 1 to 2, a move
        // from 0.5 to 2.5 gives local time 1.
        double local = std::clamp(eb - cs, 0.0, ce - cs);
        // MoveTo also returns false when a callback killed or moved something; only _lost means
        // that the target is gone.
        if (!child->MoveTo(local, fire) && child->_lost) return false;
        return true;
    };
    if (forward) {
        for (size_t i = 0; i < _parts.size(); ++i) {
            if (!visit(_parts[i])) return false;
            // A callback may have killed or moved this sequence. True is returned because no
            // target was lost, and MoveTo then sees the change itself.
            if (!IsAlive() || generation != _generation) return true;
        }
    } else {
        for (size_t i = _parts.size(); i-- > 0;) {
            if (!visit(_parts[i])) return false;
            if (!IsAlive() || generation != _generation) return true;
        }
        if (eb <= 0) _includeStart = true;
    }
    return true;
}

bool Sequence::Render(double from, double to, bool fire) {
    double dur = LoopDuration();
    // Without length every part sits at 0. The range 0 to 0 reaches them while _includeStart is
    // set, once whatever the loop count.
    if (dur <= 0) return RenderRange(0, 0, fire);
    int64_t fromLoop, toLoop;
    double fromLocal, toLocal;
    Locate(from, fromLoop, fromLocal);
    Locate(to, toLoop, toLocal);
    if (!fire) {
        // A jump: straight there within a loop, else back to the start and on to the target.
        if (fromLoop == toLoop) return RenderRange(ShownLocal(fromLoop, fromLocal), ShownLocal(toLoop, toLocal), false);
        if (!RenderRange(ShownLocal(fromLoop, fromLocal), 0, false)) return false;
        return RenderRange(0, ShownLocal(toLoop, toLocal), false);
    }
    bool yoyo = _loopType == LoopType::Yoyo;
    int64_t loop = fromLoop;
    double local = fromLocal;
    // From loop 0 to loop 1000, rendering resumes at loop 936.
    if (toLoop - fromLoop > kMaxLoopsPerFrame) loop = toLoop - kMaxLoopsPerFrame;
    if (fromLoop - toLoop > kMaxLoopsPerFrame) loop = toLoop + kMaxLoopsPerFrame;
    if (to >= from) {
        while (loop < toLoop) {
            // With yoyo loops of 2 s, a move from 1.5 to 2.5 renders 1.5 to 2 here, then 2 back to
            // 1.5 in the last call.
            if (!RenderRange(ShownLocal(loop, local), ShownLocal(loop, dur), true)) return false;
            if (!IsAlive()) return true;
            ++loop;
            local = 0;
            // A restart loop begins from the start again: the parts go back silently. A yoyo
            // turns at the start without firing its parts there twice.
            if (!yoyo && !RenderRange(dur, 0, false)) return false;
            if (yoyo) _includeStart = false;
        }
        return RenderRange(ShownLocal(loop, local), ShownLocal(loop, toLocal), true);
    }
    while (loop > toLoop) {
        if (!RenderRange(ShownLocal(loop, local), ShownLocal(loop, 0), true)) return false;
        if (!IsAlive()) return true;
        --loop;
        local = dur;
        // Entering the previous loop from behind, the parts are first put silently at their ends
        // so that they can run backwards from there.
        if (!yoyo && !RenderRange(0, dur, false)) return false;
    }
    return RenderRange(ShownLocal(loop, local), ShownLocal(loop, toLocal), true);
}

}  // namespace tw

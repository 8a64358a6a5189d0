#pragma once
// Sequence: tweens, nested sequences, callbacks and intervals placed on one timeline, played as one
// tween (delay, loops, ease and callbacks work as for a tween). A tween added to a sequence
// belongs to it from then on: its own delay becomes part of its place on the timeline, it is
// controlled and killed only through the sequence, and its infinite loops count as one.
// Parts are added before the sequence first moves; later additions are refused with an error.
//
// Timeline callbacks fire when the play head crosses their time, in time order, in either
// direction (also several in one long frame and once per loop); a jump (Goto, Restart, Rewind,
// Complete) moves the parts without firing them.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace tw {

class Sequence : public Tween {
public:
    explicit Sequence(TweenScheduler& scheduler);
    std::string TypeName() const override { return "Sequence"; }
    bool IsSequence() const override { return true; }

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the start of the last tween appended, joined, inserted or prepended (0 at first).
    Sequence& Join(Tween& tween);
    Sequence& Insert(float time, Tween& tween);
    // At the start, moving everything else later by its length.
    Sequence& Prepend(Tween& tween);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

    size_t PartCount() const { return _parts.size(); }

protected:
    bool Render(double from, double to, bool fire) override;
    void MarkKilled() override;
    void OnRewound() override { _includeStart = true; }

private:
    struct Part {
        double start = 0;
        std::unique_ptr<Tween> tween;  // or a callback
        TweenCallback callback;
        double Length() const;
    };
    // Checks and adopts a tween for the timeline; null (and an error logged) when it can't be added.
    std::unique_ptr<Tween> Adopt(Tween& tween, const char* operation);
    bool Locked(const char* operation) const;
    void Place(Part part);
    void Shift(double by);
    // Shows the timeline from local time a to b (both within one loop, as shown).
    bool RenderRange(double a, double b, bool fire);
    double EaseTime(double local) const;

    std::vector<Part> _parts;  // ordered by start time, equal starts in order of addition
    double _lastStart = 0;
    bool _includeStart = true;  // parts at the very start still to fire on the next forward move
};

}  // namespace tw

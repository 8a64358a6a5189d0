#pragma once
// Tweener<T>: a value of kind T moved from a start to an end value through a getter and a setter.
// The start value is read when the tween first moves (after its delay), unless From set it.
// Relative: the end value is an offset from the start. Incremental loops add one whole change
// per finished loop.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace tw {

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(TweenScheduler& scheduler, Getter getter, Setter setter, T endValue, float duration)
        : Tween(scheduler), _getter(std::move(getter)), _setter(std::move(setter)), _endArg(endValue) {
        _duration = duration > 0 ? duration : 0;
    }

    // From the end value (relative: the current value plus it) to the current value; the value
    // jumps to the start at once.
    Tweener& From(bool relative = false) {
        if (HasStarted() || !IsAlive()) return *this;
        T current = _getter();
        return FromValue(relative ? TweenValue<T>::Add(current, _endArg) : _endArg, current);
    }
    // From a given value to the end value.
    Tweener& From(const T& fromValue, bool relative = false) {
        if (HasStarted() || !IsAlive()) return *this;
        T current = _getter();
        T end = _relative ? TweenValue<T>::Add(current, _endArg) : _endArg;
        return FromValue(relative ? TweenValue<T>::Add(current, fromValue) : fromValue, end);
    }
    Tweener& SetRelative(bool relative = true) {
        if (!HasStarted()) _relative = relative;
        return *this;
    }
    // Rounds every value written (numeric kinds) to whole numbers.
    Tweener& SetSnapping(std::function<T(const T&)> snap) {
        _snap = std::move(snap);
        return *this;
    }
    // Starts from this value when it first moves (and at every restart); the end stays as given.
    Tweener& StartAt(const T& start) {
        if (HasStarted()) return *this;
        _start = start;
        _end = _relative ? TweenValue<T>::Add(start, _endArg) : _endArg;
        _fixed = true;
        return *this;
    }
    bool MakeFrom(bool relative) override {
        From(relative);
        return true;
    }
    bool MakeRelative(bool relative) override {
        SetRelative(relative);
        return true;
    }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void Startup() override {
        if (_fixed) return;
        _start = _getter();
        _end = _relative ? TweenValue<T>::Add(_start, _endArg) : _endArg;
    }
    bool Render(double, double to, bool) override {
        if (Target().IsDestroyed()) return false;
        int64_t loop;
        double local;
        Locate(to, loop, local);
        float e = EasedFraction(ShownLocal(loop, local));
        T value = TweenValue<T>::Lerp(_start, _end, e);
        if (_loopType == LoopType::Incremental && loop > 0)
            value = TweenValue<T>::Add(value, TweenValue<T>::Scale(TweenValue<T>::Sub(_end, _start),
                                                                   static_cast<float>(loop)));
        _setter(_snap ? _snap(value) : value);
        return true;
    }

private:
    Tweener& FromValue(const T& start, const T& end) {
        _start = start;
        _end = end;
        _fixed = true;
        _setter(_snap ? _snap(_start) : _start);
        return *this;
    }

    Getter _getter;
    Setter _setter;
    std::function<T(const T&)> _snap;
    T _endArg;
    T _start{};
    T _end{};
    bool _relative = false;
    bool _fixed = false;  // From fixed both ends
};

// A tween whose look at each moment is computed by a function of the eased fraction and the
// loop: typed text, jumps, punches and shakes. `startup` runs when it first moves.
class CustomTweener : public Tween {
public:
    using Apply = std::function<void(float eased, int64_t loop)>;
    CustomTweener(TweenScheduler& scheduler, float duration, std::function<void()> startup, Apply apply)
        : Tween(scheduler), _startup(std::move(startup)), _apply(std::move(apply)) {
        _duration = duration > 0 ? duration : 0;
    }

protected:
    void Startup() override {
        if (_startup) _startup();
    }
    bool Render(double, double to, bool) override {
        if (Target().IsDestroyed()) return false;
        int64_t loop;
        double local;
        Locate(to, loop, local);
        _apply(EasedFraction(ShownLocal(loop, local)), loop);
        return true;
    }

private:
    std::function<void()> _startup;
    Apply _apply;
};

}  // namespace tw

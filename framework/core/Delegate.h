#pragma once
// Delegate<A...>: a callback with an identity, so listeners and timers can be found again,
// refused as duplicates and removed. Three forms:
//   Delegate<int> d([](int v) { ... });             // a function object: equal to its own copies
//   Delegate<int> m(box, &Box::OnValue);             // a bound method: equal to every delegate of
//                                                    // the same target and method
//   Delegate<int>::Keyed(fn, luaState, functionRef)  // a wrapped foreign callable (a script
//                                                    // function): equal when target and key match
// Calling an empty delegate does nothing.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

template <class... A>
class Delegate {
public:
    using Function = std::function<void(A...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_v<F&, A...>>>
    Delegate(F&& fn) {
        Function f(std::forward<F>(fn));
        if (f) _fn = std::make_shared<const Function>(std::move(f));
    }
    template <class T>
    Delegate(T* target, void (T::*method)(A...)) {
        static_assert(sizeof(method) <= sizeof(_key), "member pointer too large for the identity key");
        if (!target || !method) return;
        _fn = std::make_shared<const Function>([target, method](A... args) { (target->*method)(args...); });
        _target = target;
        _kind = &typeid(method);
        std::memcpy(_key.data(), &method, sizeof(method));
    }

    static Delegate Keyed(Function fn, const void* target, uint64_t key) {
        Delegate d;
        if (!fn) return d;
        d._fn = std::make_shared<const Function>(std::move(fn));
        d._target = target;
        d._kind = &typeid(Delegate);
        std::memcpy(d._key.data(), &key, sizeof(key));
        return d;
    }

    explicit operator bool() const { return _fn != nullptr; }

    template <class... C>
    void operator()(C&&... args) const {
        if (_fn) (*_fn)(std::forward<C>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (!_fn || !other._fn) return !_fn && !other._fn;
        if (_kind || other._kind)
            return _kind && other._kind && *_kind == *other._kind && _target == other._target &&
                   _key == other._key;
        return _fn == other._fn;
    }
    bool operator==(std::nullptr_t) const { return !_fn; }

private:
    std::shared_ptr<const Function> _fn;
    const void* _target = nullptr;
    const std::type_info* _kind = nullptr;  // method pointer type, or Delegate for keyed callables
    std::array<unsigned char, 16> _key{};
};

#pragma once

namespace M_Core {
// BaseSingleton<T>: one default-constructed T, made when the class is first used.
template <class T>
class BaseSingleton {
public:
    static T& Instance() {
        static T _instance;
        return _instance;
    }

protected:
    BaseSingleton() = default;
};

}  // namespace M_Core

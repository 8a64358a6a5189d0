#pragma once
// _GLayer: the ids of the five UI layers, bottom to top, in the order the driver pushes them.
#include <cstdint>

class _GLayer {
public:
    static inline const int32_t First = 0;
    static inline const int32_t Second = 1;
    static inline const int32_t Third = 2;
    static inline const int32_t Fourth = 3;
    static inline const int32_t Fifth = 4;
};

#pragma once
// Frame timing kept by the runtime.
#include <cstdint>

namespace tw {

struct FrameTime {
    float deltaTime = 0;  // scaled
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled, since start
    double unscaledTime = 0;
    float timeScale = 1;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    int64_t frameCount = 0;
};

}  // namespace tw
